#include "game/Scenes/ParticleRendererLink.h"

#include "engine/Core/GameObject.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/Render/ParticleRenderer.h"

namespace game {

void ParticleRendererLink::LateUpdate() {
    auto* system = gameObject().GetComponent<ds::ParticleSystem>();
    auto* renderer = gameObject().GetComponent<ds::ParticleRenderer>();
    if (system != nullptr && renderer != nullptr)
        renderer->SetParticles(system->Emitter().Particles());
}

}  // namespace game
