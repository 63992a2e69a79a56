#pragma once

#include "engine/Core/Ref.h"
#include "engine/Render/ScreenCachedRenderer.h"

namespace ds {
class ScreenCache;
}  // namespace ds

namespace game {

class DrawableObject;

// Draws the flat canvas into its floor's screen cache: the one-pass canvas shader (three
// samples, one of a large minified texture) runs only where paint reached the GPU since the
// last drawn frame; elsewhere a pixel costs one fetch from the cached picture.
class CanvasScreenCache : public ds::ScreenCachedRenderer {
public:
    CanvasScreenCache();
    ~CanvasScreenCache() override;

    // The paint the canvas plane (the renderer) shows.
    ds::Ref<DrawableObject> paint;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void MarkShownChanges(ds::ScreenCache& target);

    int callback_ = -1;
};

}  // namespace game
