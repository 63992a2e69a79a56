/*
 * Scales the widget while it is pressed, then passes the event to an enclosing handler before
 * invoking its own event.
 */
#include "game/UI/ScaleButton.h"

#include "engine/Core/GameObject.h"

namespace game {

void ScaleButton::Awake() {
    defaultScale = transform().localScale();
}

void ScaleButton::OnPointerDown(const ds::PointerEventData& data) {
    // Read again at each press, as the scale may have changed since Awake; a resting 1.0 becomes
    // 1.1 with the default pressScale.
    defaultScale = transform().localScale();
    transform().SetLocalScale(defaultScale * pressScale);
    if (ds::PointerHandler* above = ParentPressHandler())
        above->OnPointerDown(data);
    PointerDown.Invoke(*this);
}

void ScaleButton::OnPointerUp(const ds::PointerEventData& data) {
    transform().SetLocalScale(defaultScale);
    if (ds::PointerHandler* above = ParentPressHandler())
        above->OnPointerUp(data);
    PointerUp.Invoke(*this);
}

void ScaleButton::OnDisable() {
    // A button hidden while pressed must not come back enlarged.
    if (defaultScale != glm::vec3(0.0f))
        transform().SetLocalScale(defaultScale);
}

ds::PointerHandler* ScaleButton::ParentPressHandler() const {
    for (ds::GameObject* o = gameObject().parent(); o; o = o->parent()) {
        for (ds::Component* c : o->GetComponents<ds::Component>()) {
            auto* handler = dynamic_cast<ds::PointerHandler*>(c);
            // Disabled handlers and those that decline presses are passed over, so the search
            // continues further up.
            if (handler && c->IsActiveAndEnabled() && handler->TakesPress())
                return handler;
        }
    }
    return nullptr;
}

}  // namespace game
