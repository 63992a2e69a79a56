/*
 * Keeps an on/off flag for fast-forward, announces the player's switches through two events and
 * redraws the button from the flag. Toggle flips the flag and raises an event; SetNormalSpeed
 * switches off without raising one, so code that resets the speed gets no callback.
 */
#include "game/UI/FFWToggle.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/UIImage.h"

namespace game {

void FFWToggle::Start() {
    IsOn = false;
    UpdateButton();
}

void FFWToggle::Toggle() {
    if (!enabled())
        return;
    const bool wasOn = IsOn;
    IsOn = !IsOn;
    // Handlers run after IsOn has flipped but before the redraw. If one of them calls
    // SetNormalSpeed, the closing UpdateButton still draws the latest flag.
    if (wasOn)
        NormalSpeed.Invoke(gameObject());
    else
        DoubleSpeed.Invoke(gameObject());
    UpdateButton();
}

void FFWToggle::SetNormalSpeed() {
    if (!enabled())
        return;
    IsOn = false;
    UpdateButton();
}

void FFWToggle::UpdateButton() {
    if (ffwContainer)
        ffwContainer->transform().SetLocalScale(IsOn ? toggleOnScale : toggleOffScale);
    if (ds::UIImage* icon = ffwImage.get()) {
        icon->color = IsOn ? ffwColorOn : ffwColorOff;
        if (const auto& sprite = IsOn ? ffwSpriteOn : ffwSpriteOff)
            icon->sprite = sprite;
    }
    if (ds::UIImage* background = buttonImage.get()) {
        if (const auto& sprite = IsOn ? buttonSpriteOn : buttonSpriteOff)
            background->sprite = sprite;
        background->color = IsOn ? buttonColorOn : buttonColorOff;
    }
}

ds::Subscription FFWToggle::SubscribeDoubleSpeed(std::function<void()> handler) {
    return DoubleSpeed.Subscribe([h = std::move(handler)](ds::GameObject&) { h(); });
}

ds::Subscription FFWToggle::SubscribeNormalSpeed(std::function<void()> handler) {
    return NormalSpeed.Subscribe([h = std::move(handler)](ds::GameObject&) { h(); });
}

}  // namespace game
