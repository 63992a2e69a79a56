/*
 * Adds one text command to the draw list, with the widget's style copied and its box and font size
 * converted to screen pixels. Empty or fully transparent text adds nothing.
 */
#include "engine/UI/Text.h"

#include "engine/UI/RectTransform.h"

#include <algorithm>

namespace ds {

void Text::Populate(UIDrawList& list, const RectTransform& rt, float alpha,
                    const std::optional<Rect>& clip) const {
    const Color c = EffectiveColor(alpha);
    if (text.empty() || c.a <= 0.0f)
        return;
    const auto corners = rt.ScreenCorners();
    // Text is drawn upright in the screen box of its rectangle; its size follows the scale.
    UITextCommand t;
    t.rect.min = glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3]));
    t.rect.max = glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3]));
    // Measuring the bottom edge leaves rotation out of the scale: 200 units drawn over 400 pixels
    // give 2, so font size 48 becomes 96.
    const float scale = glm::length(corners[1] - corners[0]) / std::max(rt.rect().Size().x, 1e-6f);
    t.text = text;
    t.fontSize = fontSize * scale;
    t.bold = bold;
    t.color = c;
    t.alignment = alignment;
    t.wrap = wrap;
    t.shrinkToFit = shrinkToFit;
    t.lineSpacing = lineSpacing;
    t.clip = clip;
    list.commands.emplace_back(std::move(t));
}

}  // namespace ds
