/*
 * Draws white interface shapes from signed distances and turns them into sprites when the renderer
 * is available. The shape methods hand a distance function to Shape, which writes the pixels.
 * Sprite caches the finished result by key, and LazySprite connects that cache to a UIImage:
 * Rounded and Icon only record a key, a maker and a size, and TryApply asks for the sprite on
 * later frames until it gets one with a texture. Because the cache looks at the key alone,
 * everything that changes a picture has to be part of its key.
 */
#include "game/UI/RoundedSprite.h"

#include "game/UI/UITextures.h"

#include "engine/Core/GameObject.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SpriteAtlas.h"
#include "engine/UI/UIImage.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace game {

namespace {

// Fills a white picture whose alpha comes from a signed distance (negative inside), with a
// one-and-a-half pixel soft edge.
template <typename Distance>
ds::Image Shape(int w, int h, Distance distance) {
    ds::Image image(w, h);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = image.Row(y);
        for (int x = 0; x < w; ++x) {
            const glm::vec2 p(x + 0.5f, y + 0.5f);
            // The edge is spread over 1.5 pixels: a distance of -0.75 gives full alpha, 0 gives
            // half and 0.75 gives none.
            const float a = std::clamp(0.5f - distance(p) / 1.5f, 0.0f, 1.0f);
            // Pixels outside the shape are white as well, so filtering at the edge doesn't mix in
            // a dark fringe.
            row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
            row[x * 4 + 3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
        }
    }
    return image;
}

float BoxDistance(glm::vec2 p, glm::vec2 center, glm::vec2 half, float r) {
    // Measures against a box shrunk by r. The length covers points outside it, the min term covers
    // points inside, and subtracting r restores the size: at the centre of a 10 by 10 half-size
    // with r 4 this gives -6 - 4 = -10.
    const glm::vec2 q = glm::abs(p - center) - half + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Distance to a triangle (a, b, c), negative inside.
float TriangleDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const auto edge = [&](glm::vec2 e0, glm::vec2 e1) {
        const glm::vec2 e = e1 - e0;
        const glm::vec2 v = p - e0;
        // The clamp keeps the nearest point on the edge itself, not on its extension. The corners
        // must differ, as an edge of no length would divide by zero.
        const glm::vec2 d = v - e * std::clamp(glm::dot(v, e) / glm::dot(e, e), 0.0f, 1.0f);
        const float side = e.x * v.y - e.y * v.x;
        return std::pair<float, float>(glm::dot(d, d), side);
    };
    const auto [d0, s0] = edge(a, b);
    const auto [d1, s1] = edge(b, c);
    const auto [d2, s2] = edge(c, a);
    // Squared distances are compared first, so one square root is enough.
    const float d = std::sqrt(std::min({d0, d1, d2}));
    // A point is inside when it lies on the same side of all three edges. Testing both signs lets
    // the corners be given in either winding.
    const bool inside = (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
    return inside ? -d : d;
}

}  // namespace

ds::Image ProceduralSprites::RoundedRect(int w, int h, int r) {
    // The one-pixel margin holds the soft edge, which reaches 0.75 pixels past the outline.
    const glm::vec2 half(w * 0.5f - 1.0f, h * 0.5f - 1.0f);
    // The radius can't exceed the shorter half side: a 100 by 20 picture asked for r 30 gets 9.
    const float radius = std::min<float>(static_cast<float>(r), std::min(half.x, half.y));
    return Shape(w, h,
                 [&](glm::vec2 p) { return BoxDistance(p, glm::vec2(w, h) * 0.5f, half, radius); });
}

ds::Image ProceduralSprites::Circle(int size) {
    const float c = size * 0.5f;
    return Shape(size, size, [&](glm::vec2 p) { return glm::length(p - glm::vec2(c)) - (c - 1); });
}

ds::Image ProceduralSprites::FastForwardIcon(int size) {
    const float s = static_cast<float>(size);
    return Shape(size, size, [&](glm::vec2 p) {
        const float left = TriangleDistance(p, {s * 0.08f, s * 0.18f}, {s * 0.50f, s * 0.5f},
                                            {s * 0.08f, s * 0.82f});
        const float right = TriangleDistance(p, {s * 0.48f, s * 0.18f}, {s * 0.92f, s * 0.5f},
                                             {s * 0.48f, s * 0.82f});
        // The smaller distance joins the two triangles, and subtracting a constant grows them
        // slightly and rounds their corners.
        return std::min(left, right) - s * 0.03f;
    });
}

ds::Image ProceduralSprites::PlayIcon(int size) {
    const float s = static_cast<float>(size);
    return Shape(size, size, [&](glm::vec2 p) {
        return TriangleDistance(p, {s * 0.25f, s * 0.15f}, {s * 0.85f, s * 0.5f},
                                {s * 0.25f, s * 0.85f}) -
               s * 0.03f;
    });
}

ds::Image ProceduralSprites::PauseIcon(int size) {
    const float s = static_cast<float>(size);
    return Shape(size, size, [&](glm::vec2 p) {
        const glm::vec2 half(s * 0.11f, s * 0.34f);
        return std::min(BoxDistance(p, {s * 0.32f, s * 0.5f}, half, s * 0.06f),
                        BoxDistance(p, {s * 0.68f, s * 0.5f}, half, s * 0.06f));
    });
}

ds::Image ProceduralSprites::ArrowDown(int size) {
    const float s = static_cast<float>(size);
    return Shape(size, size, [&](glm::vec2 p) {
        // Picture rows run top to bottom, so the point is at the largest y.
        const float shaft =
            BoxDistance(p, {s * 0.5f, s * 0.32f}, {s * 0.12f, s * 0.26f}, s * 0.05f);
        // The head starts at 0.52 s while the shaft runs on to 0.58 s, so the two overlap and join
        // without a seam.
        const float head = TriangleDistance(p, {s * 0.14f, s * 0.52f}, {s * 0.86f, s * 0.52f},
                                            {s * 0.5f, s * 0.92f}) -
                           s * 0.03f;
        return std::min(shaft, head);
    });
}

ds::Image ProceduralSprites::Cross(int size) {
    const float s = static_cast<float>(size);
    return Shape(size, size, [&](glm::vec2 p) {
        const glm::vec2 q = p - glm::vec2(s * 0.5f);
        const float k = 0.70710678f;
        // Turns the point by 45 degrees so that a diagonal bar can be measured as an upright box.
        // Swapping the coordinates below gives the second bar.
        const glm::vec2 a(k * (q.x + q.y), k * (q.y - q.x));
        const glm::vec2 half(s * 0.36f, s * 0.07f);
        return std::min(BoxDistance(a, {0, 0}, half, s * 0.05f),
                        BoxDistance({a.y, a.x}, {0, 0}, half, s * 0.05f));
    });
}

ds::Sprite ProceduralSprites::Sprite(const std::string& key,
                                     const std::function<ds::Image()>& make) {
    if (!make)
        return {};
    ds::RenderSystem* render = ds::RenderSystem::Current();
    if (render == nullptr) {
        // A context without the running render system (a test's own) gets an uncached one.
        return UITextures::FromImage(make());
    }
    ds::Renderer& renderer = render->renderer();
    // Kept for the life of the graphics context: screens opened again reuse them. Pictures
    // share the atlas's pages, so the interface draws them in few calls.
    return *renderer.Cache().Get<ds::Sprite>("sprite:" + key, [&] {
        const ds::Image image = make();
        if (std::optional<ds::Sprite> placed = renderer.Atlas().Add(image))
            return std::make_shared<ds::Sprite>(*placed);
        return std::make_shared<ds::Sprite>(UITextures::FromImage(image));
    });
}

LazySprite& LazySprite::Rounded(ds::UIImage& image, glm::vec2 size, float radius) {
    // Half the reference size is plenty of pixels for a soft edge; the radius keeps its share.
    const int w = std::clamp(static_cast<int>(size.x * 0.5f), 8, 512);
    const int h = std::clamp(static_cast<int>(size.y * 0.5f), 8, 512);
    // The radius is scaled by the width actually used, since w may have been clamped: 400 wide
    // with radius 40 gives w 200 and r 20, while 2000 wide gives w 512 and r 10. The max avoids
    // dividing by zero for an empty width.
    const int r = std::max(1, static_cast<int>(radius * w / std::max(size.x, 1.0f)));
    LazySprite& lazy = image.gameObject().AddComponent<LazySprite>();
    // The key holds all three values the maker uses, so widgets that come out at the same pixel
    // size and radius share one sprite.
    lazy.key = "rounded:" + std::to_string(w) + "x" + std::to_string(h) + "r" + std::to_string(r);
    lazy.make = [w, h, r] { return ProceduralSprites::RoundedRect(w, h, r); };
    lazy.pixelSize = {static_cast<float>(w), static_cast<float>(h)};
    return lazy;
}

LazySprite& LazySprite::Icon(ds::UIImage& image, const std::string& name,
                             std::function<ds::Image()> make) {
    LazySprite& lazy = image.gameObject().AddComponent<LazySprite>();
    lazy.key = "icon:" + name;
    lazy.make = std::move(make);
    // A nominal size that TryApply puts on the sprite, whatever resolution the maker paints at.
    lazy.pixelSize = {128.0f, 128.0f};
    return lazy;
}

void LazySprite::TryApply() {
    if (applied)
        return;
    auto* image = gameObject().GetComponent<ds::UIImage>();
    // An image that already has a sprite keeps it. Without a render system nothing is marked as
    // done, so the next LateUpdate tries again.
    if (image == nullptr || image->sprite || !ds::RenderSystem::Current())
        return;
    ds::Sprite sprite = ProceduralSprites::Sprite(key, make);
    if (!sprite.texture)
        return;
    // Sprite returns by value, so setting the size here leaves the cached sprite unchanged for
    // other users.
    sprite.size = pixelSize;
    image->sprite = sprite;
    applied = true;
}

}  // namespace game
