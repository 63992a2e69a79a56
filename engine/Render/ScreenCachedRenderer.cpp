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
    OnDestroy();
}

void ScreenCachedRenderer::Start() {
    MeshRenderer* renderer = gameObject().GetComponent<MeshRenderer>();
    if (renderer == nullptr || !gEnabled)
        return;
    cache_ = ScreenCache::Create(vertexSource);
    if (!cache_)
        return;
    // Nothing marks changes here: any property change, a texture included, redraws it all.
    cache_->changingTexture.clear();
    renderer_ = renderer;
    renderer->screenCache = cache_.get();
}

void ScreenCachedRenderer::OnDestroy() {
    if (MeshRenderer* renderer = renderer_.get(); renderer && renderer->screenCache == cache_.get())
        renderer->screenCache = nullptr;
}

}  // namespace ds
