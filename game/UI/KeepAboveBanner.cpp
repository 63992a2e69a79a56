#include "game/UI/KeepAboveBanner.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "game/Support/BackgroundController.h"

namespace game {

void KeepAboveBanner::Start() {
    if (auto* rect = gameObject().GetComponent<ds::RectTransform>())
        basePosition = rect->anchoredPosition();
}

void KeepAboveBanner::LateUpdate() {
    auto* rect = gameObject().GetComponent<ds::RectTransform>();
    const ds::Canvas* canvas = gameObject().GetComponentInParent<ds::Canvas>();
    if (rect == nullptr || canvas == nullptr)
        return;
    // The banner's height is in screen pixels and its backdrop reaches 20 pixels above it; the
    // element's bottom edge stays a few pixels clear of that, and never drops below its base.
    const int banner = BackgroundController::backgroundLastHeight;
    const float scale = canvas->ScaleFactor();
    glm::vec2 position = basePosition;
    if (banner > 0 && scale > 0.0f) {
        const float clear = (static_cast<float>(banner) + 26.0f) / scale;
        position.y = std::max(position.y, clear + rect->pivot.y * rect->sizeDelta.y);
    }
    rect->SetAnchoredPosition(position);
}

}  // namespace game
