#pragma once

#include "engine/Core/Color.h"
#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/UI/UIDrawList.h"
#include "game/Managers/FastForwardControl.h"

#include <glm/vec3.hpp>

#include <optional>

namespace ds {
class GameObject;
class Transform;
class UIImage;
}  // namespace ds

namespace game {

// The fast-forward button: switches between the level's normal speed and fast speed and shows
// which one is on by its scale, colours and pictures.
class FFWToggle : public ds::Component, public FastForwardControl {
public:
    ds::Ref<ds::GameObject> ffwContainer;
    ds::Ref<ds::UIImage> buttonImage;
    ds::Ref<ds::UIImage> ffwImage;
    ds::Color ffwColorOn = ds::Color::White();
    ds::Color ffwColorOff = ds::Color::White();
    // Pictures for the two states; unset ones leave the image's own picture in place.
    std::optional<ds::Sprite> ffwSpriteOn, ffwSpriteOff;
    std::optional<ds::Sprite> buttonSpriteOn, buttonSpriteOff;
    ds::Color buttonColorOn = ds::Color::White();
    ds::Color buttonColorOff = ds::Color::White();
    glm::vec3 toggleOnScale{0.92f, 0.92f, 1.0f};
    glm::vec3 toggleOffScale{1.0f, 1.0f, 1.0f};
    bool IsOn = false;

    // Raised with the button's object when the player switches fast speed off / on.
    ds::Event<ds::GameObject&> NormalSpeed;
    ds::Event<ds::GameObject&> DoubleSpeed;

    // The button's click.
    void Toggle();
    void UpdateButton();

    // FastForwardControl.
    ds::Subscription SubscribeDoubleSpeed(std::function<void()> handler) override;
    ds::Subscription SubscribeNormalSpeed(std::function<void()> handler) override;
    void SetNormalSpeed() override;
    bool IsToggleEnabled() const override { return enabled(); }

protected:
    void Start() override;
};

}  // namespace game
