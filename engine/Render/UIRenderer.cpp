/*
 * Replays an interface draw list into one quad batch, in list order, between a single Begin and
 * End. Quads go in directly; text runs are first turned into a TextStyle and then laid out by the
 * text renderer, which adds its glyphs to the same batch.
 */
#include "engine/Render/UIRenderer.h"

#include "engine/Core/ColorVec.h"
#include "engine/Render/QuadBatch.h"
#include "engine/Render/TextRenderer.h"

namespace ds {

namespace {

TextStyle StyleOf(const UITextCommand& t) {
    TextStyle style;
    style.size = t.fontSize;
    style.bold = t.bold;
    style.color = ToVec4(t.color);
    // Alignment counts row by row through a 3 by 3 grid: 5 % 3 is 2 for right, and 5 / 3 is 1 for
    // middle.
    const int a = static_cast<int>(t.alignment);
    style.align = a % 3 == 0 ? TextAlign::Left : a % 3 == 1 ? TextAlign::Center : TextAlign::Right;
    style.verticalAlign = a / 3 == 0   ? TextVerticalAlign::Top
                          : a / 3 == 1 ? TextVerticalAlign::Middle
                                       : TextVerticalAlign::Bottom;
    style.wrapWidth = t.wrap ? t.rect.Size().x : 0.0f;
    style.lineSpacing = t.lineSpacing;
    style.shrinkToFit = t.shrinkToFit;
    return style;
}

}  // namespace

void UIRenderer::Draw(const UIDrawList& list, int width, int height) {
    quads.Begin(QuadBatch::PixelMatrix(width, height), false, QuadBatch::Order::Regroup);
    for (const UIDrawCommand& command : list.commands) {
        if (const auto* q = std::get_if<UIQuadCommand>(&command)) {
            quads.SetClipRect(q->clip);
            const std::array<glm::vec3, 4> corners = {
                glm::vec3(q->corners[0], 0.0f), glm::vec3(q->corners[1], 0.0f),
                glm::vec3(q->corners[2], 0.0f), glm::vec3(q->corners[3], 0.0f)};
            quads.DrawQuad(q->texture, corners, ToVec4(q->color),
                           Rect::FromCorners(q->uvMin, q->uvMax));
        } else if (const auto* t = std::get_if<UITextCommand>(&command)) {
            quads.SetClipRect(t->clip);
            text.Draw(quads, t->text, StyleOf(*t), t->rect);
        }
    }
    // The clip set for a command stays in the batch, so the last one is removed before the batch
    // ends.
    quads.SetClipRect(std::nullopt);
    quads.End();
}

}  // namespace ds
