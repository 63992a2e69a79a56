#pragma once

#include "engine/Core/Component.h"

namespace ds {
class Canvas;
class RectTransform;
}  // namespace ds

namespace game {

// Draws the local banner ad: a strip "Ad" along the bottom of the screen, as tall as the
// banner height in screen pixels; hidden while the height is 0.
class LocalBannerView : public ds::Component {
public:
    static constexpr int kSortingOrder = 999;

    void SetHeight(int pixels);
    int height() const { return heightPixels; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    ds::Canvas* canvas = nullptr;
    ds::RectTransform* strip = nullptr;
    int heightPixels = 0;
};

}  // namespace game
