#include "game/UI/SafeArea.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Screen.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "game/Support/BackgroundController.h"
#include "game/UI/StorageNotice.h"

namespace game {

SafeArea::Insets SafeArea::Covered(float canvasScale, bool notice, bool banner) {
    const ds::ScreenInsets device = ds::Screen::SafeInsets();
    float top = static_cast<float>(device.top);
    float bottom = static_cast<float>(device.bottom);
    // The notice strip and the banner lie along the screen's edges, over any notch margin.
    if (notice)
        top = std::max(top, StorageNotice::CoveredTopPixels());
    if (banner)
        bottom = std::max(bottom, static_cast<float>(BackgroundController::backgroundLastHeight));
    const float s = canvasScale > 0.0f ? canvasScale : 1.0f;
    return {static_cast<float>(device.left) / s, top / s, static_cast<float>(device.right) / s,
            bottom / s};
}

void SafeArea::Awake() {
    Apply();
}

void SafeArea::LateUpdate() {
    Apply();
}

void SafeArea::Apply() {
    auto* rect = gameObject().GetComponent<ds::RectTransform>();
    const ds::Canvas* canvas = gameObject().GetComponentInParent<ds::Canvas>();
    if (rect == nullptr || canvas == nullptr)
        return;
    const Insets in = Covered(canvas->ScaleFactor(), clearNotice, clearBanner);
    rect->Stretch(in.left, in.right, in.bottom, in.top);
}

}  // namespace game
