#pragma once

#include "engine/Core/Component.h"

namespace game {

// Hands a particle system's live drops to a particle renderer on the same object each frame.
class ParticleRendererLink : public ds::Component {
protected:
    void LateUpdate() override;
};

}  // namespace game
