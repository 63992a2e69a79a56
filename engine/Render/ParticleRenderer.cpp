#include "engine/Render/ParticleRenderer.h"

#include <algorithm>

namespace ds {

namespace {
std::vector<ParticleRenderer*>& Registry() {
    static std::vector<ParticleRenderer*> renderers;
    return renderers;
}
}  // namespace

const std::vector<ParticleRenderer*>& ParticleRenderer::All() {
    return Registry();
}
void ParticleRenderer::OnEnable() {
    Registry().push_back(this);
}
void ParticleRenderer::OnDisable() {
    std::erase(Registry(), this);
}

}  // namespace ds
