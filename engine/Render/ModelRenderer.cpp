#include "engine/Render/ModelRenderer.h"

#include <algorithm>

namespace ds {

namespace {
std::vector<ModelRenderer*>& Registry() {
    static std::vector<ModelRenderer*> renderers;
    return renderers;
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
