/*
 * Feeds a particle renderer once per late update, from the object's own system alone or from
 * several systems merged into one list.
 */
#include "game/Scenes/ParticleRendererLink.h"

#include "engine/Core/GameObject.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/Render/ParticleRenderer.h"

namespace game {

void ParticleRendererLink::LateUpdate() {
    auto* system = gameObject().GetComponent<ds::ParticleSystem>();
    auto* renderer = gameObject().GetComponent<ds::ParticleRenderer>();
    if (system == nullptr || renderer == nullptr)
        return;
    // With no further systems the emitter's own particles are handed over without filling the
    // merge buffer.
    if (before.empty()) {
        renderer->SetParticles(system->Emitter().Particles());
        return;
    }
    // Kept as a member because clearing a vector leaves its capacity, so steady frames need no new
    // allocation.
    drops.clear();
    for (const ds::Ref<ds::ParticleSystem>& other : before)
        if (other)
            drops.insert(drops.end(), other->Emitter().Particles().begin(),
                         other->Emitter().Particles().end());
    drops.insert(drops.end(), system->Emitter().Particles().begin(),
                 system->Emitter().Particles().end());
    renderer->SetParticles(drops);
}

}  // namespace game
