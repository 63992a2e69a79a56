#include "engine/Render/MeshRenderer.h"

#include "engine/Core/Engine.h"

#include <algorithm>

namespace ds {

namespace {
// The engine's list of enabled MeshRenderer components.
std::vector<MeshRenderer*>& Registry() {
    return Engine::Instance().Components().Of<MeshRenderer>();
}
}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::All() {
    return Registry();
}
void MeshRenderer::OnEnable() {
    Registry().push_back(this);
}
void MeshRenderer::OnDisable() {
    std::erase(Registry(), this);
}

}  // namespace ds
