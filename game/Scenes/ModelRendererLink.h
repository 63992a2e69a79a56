#pragma once

#include <vector>

#include "engine/Core/Component.h"

namespace ds {
class MeshRenderer;
}

namespace game {

// Draws a ModelRenderer's parts through the engine's mesh renderers: one per part on the same
// object, following the part's mesh and material every frame (skins and tints swap materials).
class ModelRendererLink : public ds::Component {
protected:
    void Start() override { Sync(); }
    void LateUpdate() override { Sync(); }

private:
    void Sync();
    std::vector<ds::MeshRenderer*> renderers;
};

// Hands a particle system's live drops to a particle renderer on the same object each frame.
class ParticleRendererLink : public ds::Component {
protected:
    void LateUpdate() override;
};

}  // namespace game
