#pragma once

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Particles/Particle.h"

namespace ds {
class ParticleSystem;
}

namespace game {

// Hands a particle system's live drops to a particle renderer on the same object each frame.
class ParticleRendererLink : public ds::Component {
public:
    // Further systems whose drops the same renderer draws, in one call, before the object's
    // own: list the ones farther from the camera first, as separate draws would be sorted.
    std::vector<ds::Ref<ds::ParticleSystem>> before;

protected:
    void LateUpdate() override;

private:
    std::vector<ds::Particle> drops;
};

}  // namespace game
