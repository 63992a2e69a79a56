/*
 * Mirrors a model's parts onto mesh renderers and a particle system's drops onto a particle
 * renderer, looking up the sibling components afresh on each call and doing nothing when one is
 * absent.
 */
#include "game/Scenes/ModelRendererLink.h"

#include "engine/Core/GameObject.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleRenderer.h"
#include "game/Game/ModelRenderer.h"

namespace game {

void ModelRendererLink::Sync() {
    ModelRenderer* model = gameObject().GetComponent<ModelRenderer>();
    if (model == nullptr)
        return;
    // The list only grows; renderers beyond the current part count stay attached for reuse.
    while (renderers.size() < model->parts.size())
        renderers.push_back(&gameObject().AddComponent<ds::MeshRenderer>());
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        ds::MeshRenderer* r = renderers[i];
        if (i < model->parts.size()) {
            r->mesh = model->parts[i].mesh;
            r->material = model->parts[i].material;
        } else {
            // With three renderers and two parts, index 2 lands here and loses its mesh but keeps
            // its material.
            r->mesh = nullptr;
        }
    }
}

void ParticleRendererLink::LateUpdate() {
    auto* system = gameObject().GetComponent<ds::ParticleSystem>();
    auto* renderer = gameObject().GetComponent<ds::ParticleRenderer>();
    if (system != nullptr && renderer != nullptr)
        renderer->SetParticles(system->Emitter().Particles());
}

}  // namespace game
