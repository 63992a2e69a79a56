/*
 * Insets a widget from the covered screen edges and shrinks its content to fit what is left. Awake
 * and LateUpdate both run Apply, which reads the canvas scale and banner height anew, so a change
 * needs no event.
 */
#include "game/Services/LocalSafeFrame.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScreenEdges.h"
#include "game/Services/LocalBannerView.h"

namespace game {

void LocalSafeFrame::Awake() {
    Apply();
}

void LocalSafeFrame::LateUpdate() {
    Apply();
}

void LocalSafeFrame::Apply() {
    auto* rect = gameObject().GetComponent<ds::RectTransform>();
    const ds::Canvas* canvas = gameObject().GetComponentInParent<ds::Canvas>();
    if (rect == nullptr || canvas == nullptr)
        return;
    const float scale = canvas->ScaleFactor();
    if (scale <= 0.0f)
        return;
    // The banner lies along the bottom edge, over the device's own bottom margin.
    const LocalBannerView* banner = gameObject().GetComponentInParent<LocalBannerView>();
    const ds::CanvasInsets in =
        ds::CoveredEdges(scale, 0.0f, banner ? static_cast<float>(banner->height()) : 0.0f);
    rect->Stretch(in.left, in.right, in.bottom, in.top);

    ds::RectTransform* fit = content.get();
    if (fit == nullptr)
        return;
    const glm::vec2 open = canvas->Size() - glm::vec2(in.left + in.right, in.bottom + in.top);
    // Uses the unscaled size, so repeated runs don't shrink the content further.
    const glm::vec2 need = fit->sizeDelta + glm::vec2(2.0f * margin);
    // The 1.0 cap stops enlarging. With margin 30, content of 600 by 400 needs 660 by 460; in an
    // open 500 by 600 the scale is 500 / 660, about 0.76.
    const float s =
        std::min({1.0f, open.x / std::max(need.x, 1.0f), open.y / std::max(need.y, 1.0f)});
    fit->transform().SetLocalScale({s, s, 1.0f});
}

}  // namespace game
