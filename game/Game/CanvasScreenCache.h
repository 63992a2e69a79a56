#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

#include <memory>

namespace ds {
class MeshRenderer;
class ScreenCache;
}  // namespace ds

namespace game {

class DrawableObject;

// Draws the flat canvas through a screen cache: the one-pass canvas shader (three samples,
// one of a large minified texture) runs only where paint reached the GPU since the last drawn
// frame; elsewhere a pixel costs one fetch from the cached picture.
class CanvasScreenCache : public ds::Component {
public:
    CanvasScreenCache();
    ~CanvasScreenCache() override;

    // The canvas plane (a flat quad) and the paint it shows.
    ds::Ref<ds::MeshRenderer> plane;
    ds::Ref<DrawableObject> paint;
    // The cache to draw through, made for the plane's shader (set before start).
    std::unique_ptr<ds::ScreenCache> cache;

    // Benchmarks only: off draws the canvas with its own shader every frame, to compare.
    static void SetEnabled(bool enabled);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void MarkShownChanges(ds::ScreenCache& target);
};

}  // namespace game
