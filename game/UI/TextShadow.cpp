/*
 * Makes the text on its own object mirror a source text on each late update: wording and style
 * first, then rectangle, position, scale and rotation.
 */
#include "game/UI/TextShadow.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace game {

void TextShadow::LateUpdate() {
    auto* self = gameObject().GetComponent<ds::Text>();
    if (self == nullptr)
        return;
    ds::Text* from = source.get();
    if (from == nullptr || !from->IsActiveAndEnabled()) {
        // Hiding works through alpha alone: the object stays active, so this method keeps running
        // and the copy below can bring the shadow back.
        self->color.a = 0.0f;
        return;
    }
    self->text = from->text;
    self->fontSize = from->fontSize;
    self->bold = from->bold;
    self->alignment = from->alignment;
    self->wrap = from->wrap;
    self->lineSpacing = from->lineSpacing;
    // Red, green and blue stay the shadow's own. A source faded to 0.5 with opacity 0.30 gives
    // 0.15.
    self->color.a = from->color.a * opacity;
    auto* to = gameObject().GetComponent<ds::RectTransform>();
    auto* at = from->gameObject().GetComponent<ds::RectTransform>();
    if (to && at) {
        to->anchorMin = at->anchorMin;
        to->anchorMax = at->anchorMax;
        to->pivot = at->pivot;
        to->sizeDelta = at->sizeDelta;
    }
    const glm::vec3 p = from->transform().localPosition();
    // These are local coordinates, so the offset is right only while both objects share a parent.
    transform().SetLocalPosition({p.x + offset.x, p.y + offset.y, p.z});
    transform().SetLocalScale(from->transform().localScale());
    transform().SetLocalRotation(from->transform().localRotation());
}

}  // namespace game
