/*
 * Places registered rectangles every frame from two stored arrangements, picked by a single
 * landscape test. Add and Reshape read the portrait values off the rectangle when called, so call
 * them once that layout is final and before the dock has moved it. Each frame writes absolute
 * values, so nothing drifts and other changes to these properties are overwritten.
 */
#include "game/UI/SideColumnDock.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "game/Utils/AspectRatio.h"

namespace game {

void SideColumnDock::Add(ds::RectTransform& rect, Side side, bool top, float fromEdge) {
    Entry e;
    e.rect = &rect;
    e.side = side;
    e.top = top;
    e.fromEdge = fromEdge;
    e.anchor = rect.anchorMin;
    e.position = rect.anchoredPosition();
    // Only x is kept and later written to both x and y, so a group must be scaled evenly.
    e.scale = rect.transform().localScale().x;
    entries.push_back(e);
}

void SideColumnDock::Reshape(ds::RectTransform& rect, glm::vec2 sizeDelta, glm::vec2 position) {
    boxes.push_back({&rect, {rect.sizeDelta, sizeDelta}, {rect.anchoredPosition(), position}});
}

bool SideColumnDock::Landscape(float parentWidth, float aspect) const {
    // With the defaults the parent must be at least 1320 + 2 * 480 = 2280 units wide; 2400 gives
    // columns of 540.
    return aspect > 1.0f && (parentWidth - middleBand) * 0.5f >= minColumn;
}

void SideColumnDock::LateUpdate() {
    // The canvas's width at this frame's screen size, so a resize shows the new arrangement
    // in its first frame.
    const ds::Canvas* canvas = gameObject().GetComponentInParent<ds::Canvas>();
    const float width = canvas != nullptr ? canvas->Size().x : 0.0f;
    const bool landscape = Landscape(width, AspectRatio::GetAspectRatio());
    const float column = (width - middleBand) * 0.5f;
    for (const Entry& e : entries) {
        ds::RectTransform* rect = e.rect.get();
        if (rect == nullptr)
            continue;
        if (!landscape) {
            rect->anchorMin = rect->anchorMax = e.anchor;
            rect->SetAnchoredPosition(e.position);
            rect->transform().SetLocalScale({e.scale, e.scale, 1.0f});
            continue;
        }
        // A column of 540 and a group 400 wide give (540 - 60) / 400 = 1.2. The inner max prevents
        // division by zero, and the clamp never shrinks a group below 1.
        const float scale =
            std::clamp((column - margin) / std::max(rect->sizeDelta.x, 1.0f), 1.0f, maxScale);
        const bool left = e.side == Side::Left;
        rect->anchorMin = rect->anchorMax = {left ? 0.0f : 1.0f, e.top ? 1.0f : 0.0f};
        // Half a column inward from the screen edge puts the pivot on the column's centre line;
        // inward is negative on the right and at the top.
        rect->SetAnchoredPosition(
            {(left ? 1.0f : -1.0f) * column * 0.5f, e.top ? -e.fromEdge : e.fromEdge});
        rect->transform().SetLocalScale({scale, scale, 1.0f});
    }
    for (const Box& box : boxes) {
        if (ds::RectTransform* rect = box.rect.get()) {
            rect->sizeDelta = box.size[landscape ? 1 : 0];
            rect->SetAnchoredPosition(box.position[landscape ? 1 : 0]);
        }
    }
}

}  // namespace game
