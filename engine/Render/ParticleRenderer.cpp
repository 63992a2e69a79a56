/*
 * Keeps the enabled particle components in the engine's shared list for their type: enabling
 * appends, disabling removes, so All() returns a live list that changes as components come and go.
 */
#include "engine/Render/ParticleRenderer.h"

#include "engine/Core/Engine.h"

#include <algorithm>

namespace ds {

namespace {
// The engine's list of enabled ParticleRenderer components.
std::vector<ParticleRenderer*>& Registry() {
    return Engine::Instance().Components().Of<ParticleRenderer>();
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
