#include "engine/Render/UIRenderer.h"

#include "engine/Render/QuadBatch.h"
#include "engine/Render/TextRenderer.h"

namespace ds {

namespace {

glm::vec4 ToVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

std::optional<FloatRect> ToFloatRect(const std::optional<UIRect>& r) {
    if (!r)
        return std::nullopt;
    return FloatRect{r->min.x, r->min.y, r->Size().x, r->Size().y};
}

TextStyle StyleOf(const UITextCommand& t) {
    TextStyle style;
    style.size = t.fontSize;
    style.bold = t.bold;
    style.color = ToVec4(t.color);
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
    quads.Begin(QuadBatch::PixelMatrix(width, height));
    for (const UIDrawCommand& command : list.commands) {
        if (const auto* q = std::get_if<UIQuadCommand>(&command)) {
            quads.SetClipRect(ToFloatRect(q->clip));
            const std::array<glm::vec3, 4> corners = {
                glm::vec3(q->corners[0], 0.0f), glm::vec3(q->corners[1], 0.0f),
                glm::vec3(q->corners[2], 0.0f), glm::vec3(q->corners[3], 0.0f)};
            const FloatRect uv{q->uvMin.x, q->uvMin.y, q->uvMax.x - q->uvMin.x,
                               q->uvMax.y - q->uvMin.y};
            quads.DrawQuad(q->texture, corners, ToVec4(q->color), uv);
        } else if (const auto* t = std::get_if<UITextCommand>(&command)) {
            quads.SetClipRect(ToFloatRect(t->clip));
            const FloatRect box{t->rect.min.x, t->rect.min.y, t->rect.Size().x, t->rect.Size().y};
            text.Draw(quads, t->text, StyleOf(*t), box);
        }
    }
    quads.SetClipRect(std::nullopt);
    quads.End();
}

}  // namespace ds
