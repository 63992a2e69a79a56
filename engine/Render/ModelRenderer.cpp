#include "engine/Render/ModelRenderer.h"

#include "engine/Core/Engine.h"

#include <algorithm>

namespace ds {

namespace {
// The engine's list of enabled ModelRenderer components.
std::vector<ModelRenderer*>& Registry() {
    return Engine::Instance().Components().Of<ModelRenderer>();
}
}  // namespace

const std::vector<ModelRenderer*>& ModelRenderer::All() {
    return Registry();
}
void ModelRenderer::OnEnable() {
    Registry().push_back(this);
}
void ModelRenderer::OnDisable() {
    std::erase(Registry(), this);
}

}  // namespace ds
