#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace ds {
class Rigidbody;
}

namespace game {

class ParticlePainter;

// The painter's aim point: each frame it casts a ray from the painter along the painter's
// forward axis and, on a hit, moves towards the hit point with a velocity proportional to the
// distance, so it trails the point under the hole with a spring-like lag.
class PaintObjectFollower : public ds::Component {
public:
    ds::Ref<ParticlePainter> EmissionObject;
    float FollowForce = 1.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    ds::Rigidbody* rigidbody = nullptr;
};

}  // namespace game
