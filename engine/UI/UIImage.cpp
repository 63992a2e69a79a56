/*
 * Turns an image widget into quad commands. The rectangle is first shrunk to the sprite's aspect
 * when asked, then drawn as one whole quad, one cut quad or a radial fan. Positions and texture
 * coordinates are both worked out on the unrotated rectangle, and only the corners go through the
 * widget's matrix to the screen. Without a sprite the quads carry colour alone.
 */
#include "engine/UI/UIImage.h"

#include "engine/UI/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ds {

namespace {
glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) {
    return glm::vec2(m * glm::vec3(p, 1.0f));
}
}  // namespace

// Shrinks one axis and keeps the centre. For a square sprite in a rectangle 200 wide and 100 high,
// the ratio 2 exceeds the aspect 1, so the width becomes 100 and 50 units stay empty on either
// side. A missing sprite or a size that is not positive leaves the rectangle unchanged.
Rect UIImage::DrawRect(const Rect& r) const {
    if (!preserveAspect || !sprite || sprite->size.x <= 0 || sprite->size.y <= 0)
        return r;
    const glm::vec2 size = r.Size();
    const float aspect = sprite->size.x / sprite->size.y;
    glm::vec2 fit = size;
    if (size.x / std::max(size.y, 1e-6f) > aspect) {
        fit.x = size.y * aspect;
    } else {
        fit.y = size.x / aspect;
    }
    const glm::vec2 c = r.Center();
    return Rect::FromCorners(c - fit * 0.5f, c + fit * 0.5f);
}

void UIImage::Populate(UIDrawList& list, const RectTransform& rt, float alpha,
                       const std::optional<Rect>& clip) const {
    const Color c = EffectiveColor(alpha);
    if (c.a <= 0.0f)
        return;
    const Rect r = DrawRect(rt.rect());
    const glm::mat3& m = rt.ToScreen();
    const glm::vec2 uv0 = sprite ? sprite->uvMin : glm::vec2(0.0f);
    const glm::vec2 uv1 = sprite ? sprite->uvMax : glm::vec2(1.0f);
    // The command holds a plain pointer that does not keep the texture alive, so the texture must
    // outlast the use of the draw list.
    const Texture* tex = sprite ? sprite->texture.get() : nullptr;

    // Emits the part of the rectangle between fractions f0 and f1 (0..1 in each axis).
    const auto emitPart = [&](glm::vec2 f0, glm::vec2 f1) {
        UIQuadCommand q;
        const glm::vec2 p0 = r.min + r.Size() * f0;
        const glm::vec2 p1 = r.min + r.Size() * f1;
        q.corners = {Apply(m, p0), Apply(m, {p1.x, p0.y}), Apply(m, p1), Apply(m, {p0.x, p1.y})};
        q.color = c;
        q.texture = tex;
        // Cutting the texture coordinates by the same fractions crops the picture instead of
        // squeezing it: a horizontal fill of 0.25 shows its left quarter.
        q.uvMin = uv0 + (uv1 - uv0) * f0;
        q.uvMax = uv0 + (uv1 - uv0) * f1;
        q.clip = clip;
        list.commands.emplace_back(q);
    };

    // fillAmount counts only when filled is set; otherwise the whole rectangle is drawn.
    const float amount = std::clamp(filled ? fillAmount : 1.0f, 0.0f, 1.0f);
    if (amount <= 0.0f)
        return;
    if (!filled || amount >= 1.0f) {
        emitPart({0, 0}, {1, 1});
        return;
    }
    switch (fillMethod) {
        case FillMethod::Horizontal:
            fillFromEnd ? emitPart({1 - amount, 0}, {1, 1}) : emitPart({0, 0}, {amount, 1});
            return;
        case FillMethod::Vertical:
            fillFromEnd ? emitPart({0, 1 - amount}, {1, 1}) : emitPart({0, 0}, {1, amount});
            return;
        case FillMethod::Radial360:
            break;
    }
    // Radial: a fan of thin triangles (quads with a repeated corner) from the centre.
    const int segments = std::max(2, static_cast<int>(std::ceil(amount * 48)));
    const glm::vec2 center = r.Center();
    const glm::vec2 half = r.Size() * 0.5f;
    const auto edgePoint = [&](float t) {
        // Angle measured clockwise from the top (counter-clockwise when filling from the end).
        const float angle = 2.0f * std::numbers::pi_v<float> * t;
        glm::vec2 dir(std::sin(angle), std::cos(angle));
        if (fillFromEnd)
            dir.x = -dir.x;
        // Dividing by the larger component pushes the direction out to the edge of a square, which
        // half then stretches to the rectangle. At t = 0.125 the angle is 45 degrees, the
        // direction becomes (1, 1), and the point is the upper-right corner.
        const float scale = 1.0f / std::max(std::abs(dir.x), std::abs(dir.y));
        return center + dir * scale * half;
    };
    const auto uvOf = [&](glm::vec2 p) { return uv0 + (uv1 - uv0) * ((p - r.min) / r.Size()); };
    // Neighbouring pieces share an edge point, so the fan has no gaps. An amount of 0.5 gives 24
    // pieces of 7.5 degrees.
    for (int i = 0; i < segments; ++i) {
        const glm::vec2 a = edgePoint(amount * i / segments);
        const glm::vec2 b = edgePoint(amount * (i + 1) / segments);
        UIQuadCommand q;
        q.corners = {Apply(m, center), Apply(m, a), Apply(m, b), Apply(m, center)};
        q.color = c;
        q.texture = tex;
        // A fan piece samples the picture at its own corners only roughly; fine for flat fills.
        q.uvMin = uvOf(center);
        q.uvMax = uvOf(b);
        q.clip = clip;
        list.commands.emplace_back(q);
    }
}

}  // namespace ds
