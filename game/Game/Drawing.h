#pragma once

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Particles/ParticleCollisionEvent.h"

namespace ds {
class ParticleSystem;
}

namespace game {

// A simple drop marker: where its emitter's particles hit an object, it leaves a brush object
// lying at height 0.2.
class Drawing : public ds::Component {
public:
    ds::Template brush;
    ds::Ref<ds::GameObject> brushesParent;
    ds::Ref<ds::ParticleSystem> part;
    // Collision reports received, with or without events.
    int counter = 0;

protected:
    void Start() override;

private:
    ds::Subscription subscription;
    std::vector<ds::ParticleCollisionEvent> collisionEvents;
};

}  // namespace game
