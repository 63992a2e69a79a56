/*
 * Lists enabled projector components with the engine and copies the transform into the projector
 * on request.
 */
#include "engine/Render/ProjectorComponent.h"

#include "engine/Core/Engine.h"

#include "engine/Core/Transform.h"

#include <algorithm>

namespace ds {

namespace {
// The engine's list of enabled ProjectorComponent components.
std::vector<ProjectorComponent*>& Registry() {
    return Engine::Instance().Components().Of<ProjectorComponent>();
}
}  // namespace

const Projector& ProjectorComponent::Synced() {
    // The matrix is only as fresh as the last call here, so drawing code should go through
    // Synced() instead of reading the field.
    projector.world = transform().LocalToWorldMatrix();
    return projector;
}

const std::vector<ProjectorComponent*>& ProjectorComponent::All() {
    return Registry();
}
void ProjectorComponent::OnEnable() {
    Registry().push_back(this);
}
void ProjectorComponent::OnDisable() {
    std::erase(Registry(), this);
}

}  // namespace ds
