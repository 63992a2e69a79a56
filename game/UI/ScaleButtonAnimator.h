#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/UI/PointerHandler.h"

namespace ds {
class Animator;
}

namespace game {

// Press feedback through the object's animator: its bool "Tap" is true while held.
class ScaleButtonAnimator : public ds::Component, public ds::PointerHandler {
public:
    // Declared for screens that listen; the animator variant never raises them.
    ds::Event<ds::Component&> PointerDown;
    ds::Event<ds::Component&> PointerUp;
    ds::Ref<ds::Animator> anim;

    bool TakesPress() const override { return true; }
    void OnPointerDown(const ds::PointerEventData& data) override;
    void OnPointerUp(const ds::PointerEventData& data) override;

protected:
    void Awake() override;
};

// The special-level button: the same "Tap" feedback that also stops its idle animation.
class VipButtonStopAnimationWhenClicked : public ScaleButtonAnimator {};

}  // namespace game
