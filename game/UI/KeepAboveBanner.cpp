#include "game/UI/KeepAboveBanner.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScreenEdges.h"
#include "game/Support/BackgroundController.h"
#include "game/UI/SafeArea.h"

namespace game {

void KeepAboveBanner::SetBase(glm::vec2 position) {
    basePosition = position;
    baseSet = true;
    LateUpdate();
}

void KeepAboveBanner::Awake() {
    // Lifted from the first frame, so nothing is ever laid out under the banner.
    if (!baseSet) {
        if (auto* rect = gameObject().GetComponent<ds::RectTransform>())
            basePosition = rect->anchoredPosition();
    }
    LateUpdate();
}

void KeepAboveBanner::LateUpdate() {
    auto* rect = gameObject().GetComponent<ds::RectTransform>();
    const ds::Canvas* canvas = gameObject().GetComponentInParent<ds::Canvas>();
    if (rect == nullptr || canvas == nullptr)
        return;
    const float scale = canvas->ScaleFactor();
    glm::vec2 position = basePosition;
    if (scale > 0.0f) {
        // The banner's height is in screen pixels and its backdrop shows a strip above it; the
        // element's bottom edge stays a few pixels clear of that (or of the device's bottom margin,
        // in pixels at a scale of 1), and never drops below its base.
        const int banner = BackgroundController::backgroundLastHeight;
        float covered =
            ds::CoveredEdges(1.0f, 0.0f, banner > 0 ? static_cast<float>(banner) + 26.0f : 0.0f)
                .bottom;
        const ds::GameObject* parent = gameObject().parent();
        if (const SafeArea* area = parent ? parent->GetComponentInParent<SafeArea>() : nullptr)
            covered -=
                SafeArea::Covered(scale, area->clearNotice, area->clearBanner).bottom * scale;
        // Where the element's anchor lies above the parent's bottom edge (0 when it is
        // anchored to that edge), as of the last layout.
        const auto* parentRect = parent ? parent->GetComponent<ds::RectTransform>() : nullptr;
        float parentHeight = parentRect ? parentRect->rect().Size().y : 0.0f;
        // Before the first layout the parent is taken to fill the canvas.
        if (parentHeight <= 0.0f)
            parentHeight = canvas->Size().y;
        const float anchor = rect->anchorMin.y * parentHeight;
        if (covered > 0.0f)
            position.y = std::max(position.y, covered / scale + stackBelow +
                                                  rect->pivot.y * rect->sizeDelta.y - anchor);
    }
    rect->SetAnchoredPosition(position);
}

}  // namespace game
