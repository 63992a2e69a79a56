/*
 * Tells the screen cache which part of the flat canvas to draw again. Start registers a callback
 * with the cache; each call takes the canvas rectangle that changed on the GPU, maps it through
 * the quad's corners into world space and marks the four resulting points. Where that mapping
 * cannot be made, the whole cache is invalidated instead.
 */
#include "game/Game/CanvasScreenCache.h"

#include "engine/Core/GameObject.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ScreenCache.h"
#include "game/Game/DrawableObject.h"

#include <array>
#include <optional>

namespace game {

namespace {

// The quad's corners in mesh space by texture corner: (0,0), (1,0), (0,1), (1,1); none when
// the mesh is not such a quad.
std::optional<std::array<glm::vec3, 4>> QuadCorners(const ds::Mesh& mesh) {
    if (mesh.positions.size() != 4 || mesh.uvs.size() != 4)
        return std::nullopt;
    std::array<glm::vec3, 4> corners{};
    std::array<bool, 4> found{};
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec2 uv = mesh.uvs[i];
        const bool u = uv.x > 0.5f, v = uv.y > 0.5f;
        // u adds 1 and v adds 2, so texture corner (0,1) goes to slot 2. Two vertices in one slot
        // leave another slot unfound, and the mesh is refused.
        const std::size_t k = (u ? 1u : 0u) + (v ? 2u : 0u);
        corners[k] = mesh.positions[i];
        found[k] = true;
    }
    for (bool f : found)
        if (!f)
            return std::nullopt;
    return corners;
}

}  // namespace

CanvasScreenCache::CanvasScreenCache() = default;
CanvasScreenCache::~CanvasScreenCache() {
    CanvasScreenCache::OnDestroy();
}

void CanvasScreenCache::Start() {
    ScreenCachedRenderer::Start();
    if (!Attached() || !paint) {
        CanvasScreenCache::OnDestroy();
        return;
    }
    callback_ =
        cache->AddBeforeUpdate([this](ds::ScreenCache& target) { MarkShownChanges(target); });
}

void CanvasScreenCache::OnDestroy() {
    if (cache && callback_ >= 0)
        cache->RemoveBeforeUpdate(callback_);
    // Back to -1, so a second call, such as the destructor's after an earlier teardown, does not
    // remove the callback again.
    callback_ = -1;
    ScreenCachedRenderer::OnDestroy();
}

void CanvasScreenCache::MarkShownChanges(ds::ScreenCache& target) {
    DrawableObject* drawable = paint.get();
    ds::MeshRenderer* plane = renderer.get();
    if (drawable == nullptr || plane == nullptr || !plane->mesh || !plane->material ||
        drawable->Canvas() == nullptr) {
        target.Invalidate();
        return;
    }
    // The plane's material may be swapped; its paint texture changes in place either way.
    target.SetChangingTexture(*plane->material, "_MainTex");
    // Taking the rectangle also empties it, so a change is marked once; it is taken only after the
    // checks above have passed.
    const ds::IntRect changed = drawable->TakeShownChanges();
    if (changed.Empty())
        return;
    const auto corners = QuadCorners(*plane->mesh);
    if (!corners) {
        target.Invalidate();
        return;
    }
    // The changed texels and the one beyond each side, which linear samples reach into.
    const glm::vec2 size(drawable->Canvas()->Width(), drawable->Canvas()->Height());
    // On a canvas 2000 wide, a change from x 100 to 300 spans 99 / 2000 = 0.0495 to 301 / 2000 =
    // 0.1505. At the canvas border the values pass slightly below 0 or above 1, and the mix below
    // then extends past the quad.
    const glm::vec2 lo = (glm::vec2(changed.min) - 1.0f) / size;
    const glm::vec2 hi = (glm::vec2(changed.max) + 1.0f) / size;
    const glm::mat4 world = plane->transform().LocalToWorldMatrix();
    const auto at = [&](glm::vec2 uv) {
        const glm::vec3 bottom = glm::mix((*corners)[0], (*corners)[1], uv.x);
        const glm::vec3 top = glm::mix((*corners)[2], (*corners)[3], uv.x);
        return glm::vec3(world * glm::vec4(glm::mix(bottom, top, uv.y), 1.0f));
    };
    const std::array<glm::vec3, 4> points = {at(lo), at({hi.x, lo.y}), at({lo.x, hi.y}), at(hi)};
    target.MarkChanged(points);
}

}  // namespace game
