#include "engine/Render/MeshRenderer.h"

#include <algorithm>

namespace ds {

namespace {
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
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
