/*
 * Points a mesh renderer at a shared screen cache on start and takes the pointer back on
 * destruction, unless another cache has replaced it.
 */
#include "engine/Render/ScreenCachedRenderer.h"

#include "engine/Core/GameObject.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ScreenCache.h"

namespace ds {

namespace {
bool gEnabled = true;
}

void ScreenCachedRenderer::SetEnabled(bool enabled) {
    gEnabled = enabled;
}

ScreenCachedRenderer::ScreenCachedRenderer() = default;

ScreenCachedRenderer::~ScreenCachedRenderer() {
    // Named with its class because virtual dispatch stops here; a repeated call does nothing, as
    // Attached is then false.
    ScreenCachedRenderer::OnDestroy();
}

void ScreenCachedRenderer::Start() {
    if (!renderer)
        renderer = gameObject().GetComponent<MeshRenderer>();
    if (MeshRenderer* r = renderer.get(); r && cache && gEnabled)
        r->screenCache = cache.get();
}

bool ScreenCachedRenderer::Attached() const {
    const MeshRenderer* r = renderer.get();
    return r != nullptr && cache && r->screenCache == cache.get();
}

void ScreenCachedRenderer::OnDestroy() {
    if (Attached())
        renderer.get()->screenCache = nullptr;
}

}  // namespace ds
