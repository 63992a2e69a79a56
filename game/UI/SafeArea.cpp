/*
 * Stretches its widget to the uncovered part of the canvas, turning the notice and banner heights
 * into insets through ds::CoveredEdges.
 */
#include "game/UI/SafeArea.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "game/Support/BackgroundController.h"
#include "game/UI/StorageNotice.h"

namespace game {

SafeArea::Insets SafeArea::Covered(float canvasScale, bool notice, bool banner) {
    return ds::CoveredEdges(
        canvasScale, notice ? StorageNotice::CoveredTopPixels() : 0.0f,
        banner ? static_cast<float>(BackgroundController::backgroundLastHeight) : 0.0f);
}

void SafeArea::Awake() {
    Apply();
}

void SafeArea::LateUpdate() {
    // Repeated each frame because the banner height, the notice or the canvas scale can change
    // while the widget is shown.
    Apply();
}

void SafeArea::Apply() {
    auto* rect = gameObject().GetComponent<ds::RectTransform>();
    const ds::Canvas* canvas = gameObject().GetComponentInParent<ds::Canvas>();
    // The rectangle stays as it is until both are found.
    if (rect == nullptr || canvas == nullptr)
        return;
    const Insets in = Covered(canvas->ScaleFactor(), clearNotice, clearBanner);
    rect->Stretch(in.left, in.right, in.bottom, in.top);
}

}  // namespace game
