/*
 * Builds a step marker from two centred images, a ring and a smaller fill, and recolours the fill
 * as its step is done or undone. Create wires both images into the component, which SetDone relies
 * on.
 */
#include "game/UI/ChooserMenu/ProgressDot.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/UI/RoundedSprite.h"

namespace game {

ProgressDot& ProgressDot::Create(ds::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                 float size, glm::vec2 position) {
    ds::GameObject& o =
        ds::UIFactory::CreateRect(parent, name, anchor, {size, size}, position).gameObject();
    auto& dot = o.AddComponent<ProgressDot>();
    ds::UIImage& ring =
        ds::UIFactory::CreateImage(o, "Ring", {0.5f, 0.5f}, {size, size}, {1.0f, 1.0f, 1.0f, 1.0f});
    LazySprite::Rounded(ring, {size, size}, size / 2);
    // A size of 50 gives a fill 32 across with radius 16, half its side, so it is round and leaves
    // 9 of ring showing around it.
    ds::UIImage& fill = ds::UIFactory::CreateImage(
        o, "Fill", {0.5f, 0.5f}, {size * 0.64f, size * 0.64f}, {0.85f, 0.86f, 0.90f, 1.0f});
    LazySprite::Rounded(fill, {size * 0.64f, size * 0.64f}, size * 0.32f);
    ring.raycastTarget = false;
    fill.raycastTarget = false;
    dot.ring = &ring;
    dot.fill = &fill;
    return dot;
}

void ProgressDot::SetDone(bool done) {
    isDone = done;
    // The flag is kept even without a fill image. The undone colour repeats the one in Create, so
    // SetDone(false) brings back the starting look.
    if (ds::UIImage* f = fill.get())
        f->color = done ? doneColor : ds::Color{0.85f, 0.86f, 0.90f, 1.0f};
}

}  // namespace game
