#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

#include <memory>

namespace ds {

class MeshRenderer;
class ScreenCache;

// Draws a mesh renderer through a screen cache, which it may share with others (see
// ScreenCache): a floor and what lies on it, kept as one picture while the view stays put.
class ScreenCachedRenderer : public Component {
public:
    ScreenCachedRenderer();
    ~ScreenCachedRenderer() override;

    // The renderer to draw through the cache; its own object's when unset (set before start).
    Ref<MeshRenderer> renderer;
    // The cache to draw through (set before start).
    std::shared_ptr<ScreenCache> cache;

    // Benchmarks only: off leaves renderers that start later drawing directly, to compare.
    static void SetEnabled(bool enabled);

protected:
    void Start() override;
    void OnDestroy() override;
    // Whether Start attached the renderer to the cache.
    bool Attached() const;
};

}  // namespace ds
