#include "engine/Render/ScreenCachedRenderer.h"

#include "engine/Core/GameObject.h"
#include "engine/Render/KeptScreenCaches.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ScreenCache.h"
#include "engine/Render/SpareTextures.h"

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
    if (!keptAs.empty())
        cache_ = KeptScreenCaches::Take(keptAs + '\n' + vertexSource, renderer->mesh.get());
    if (!cache_)
        cache_ = ScreenCache::Create(vertexSource);
    if (!cache_)
        return;
    owner_ = SpareTextures::CurrentRenderer();
    // Nothing marks changes here: any property change, a texture included, redraws it all.
    cache_->changingTexture.clear();
    renderer_ = renderer;
    renderer->screenCache = cache_.get();
}

void ScreenCachedRenderer::OnDestroy() {
    MeshRenderer* renderer = renderer_.get();
    if (renderer && renderer->screenCache == cache_.get())
        renderer->screenCache = nullptr;
    if (cache_ && !keptAs.empty())
        KeptScreenCaches::Give(keptAs + '\n' + vertexSource, std::move(cache_),
                               renderer ? renderer->mesh : nullptr, owner_);
}

}  // namespace ds
