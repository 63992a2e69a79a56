/*
 * Turns pointer events into click events and keeps the target graphic's tint in step with the
 * button's state. Each state change here ends in ApplyLook, which derives the tint afresh from the
 * interactable check and the pressed flag.
 */
#include "engine/UI/Button.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Graphic.h"

namespace ds {

void Button::Awake() {
    if (!targetGraphic)
        targetGraphic = gameObject().GetComponent<Graphic>();
    ApplyLook();
}

void Button::OnDisable() {
    pressed = false;
    ApplyLook();
}

void Button::SetInteractable(bool value) {
    isInteractable = value;
    if (!value)
        pressed = false;
    ApplyLook();
}

bool Button::IsInteractable() const {
    if (!isInteractable)
        return false;
    // The walk starts at the button's own object, so a CanvasGroup beside the button counts too.
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        if (auto* group = o->GetComponent<CanvasGroup>(); group && !group->interactable) {
            return false;
        }
    }
    return true;
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable())
        return;
    pressed = true;
    ApplyLook();
}

void Button::OnPointerUp(const PointerEventData&) {
    pressed = false;
    ApplyLook();
}

void Button::OnPointerClick(const PointerEventData&) {
    // Checked again at the click, since the button may have been switched off after the press.
    if (!IsInteractable() || !IsActiveAndEnabled())
        return;
    onClick.Invoke();
    OnAnyClick.Invoke(*this);
}

void Button::ApplyLook() {
    if (!targetGraphic)
        return;
    targetGraphic->tint = !IsInteractable() ? disabledTint : pressed ? pressedTint : Color::White();
}

}  // namespace ds
