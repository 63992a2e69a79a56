#pragma once

#include "engine/Core/Color.h"
#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/UI/UIDrawList.h"
#include "game/UI/HudStyle.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <vector>

namespace ds {
class Button;
class GameObject;
class Text;
class UIImage;
}  // namespace ds

namespace game {

// Keeps click subscriptions alive as long as their widget.
class SubscriptionHolder : public ds::Component {
public:
    std::vector<ds::Subscription> subscriptions;
};

// The building blocks of the game's screens: soft-shadowed rounded panels, bold labels with a
// drop shadow and pill buttons.
class HudWidgets {
public:
    // A rounded panel with a soft shadow below it; returns the panel object.
    static ds::GameObject& Panel(ds::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                 glm::vec2 size, ds::Color color, glm::vec2 position, float radius);
    // A bold label, with a shadow sibling unless `shadow` is false.
    static ds::Text& Label(ds::GameObject& parent, const std::string& name, const std::string& text,
                           float fontSize, glm::vec2 anchor, glm::vec2 size, ds::Color color,
                           glm::vec2 position, bool shadow = true);
    // A rounded button with a white bold label child named "Text".
    static ds::Button& PillButton(ds::GameObject& parent, const std::string& name,
                                  const std::string& label, glm::vec2 anchor, glm::vec2 size,
                                  ds::Color color, glm::vec2 position);
    // An image showing a procedural icon tinted `color`.
    static ds::UIImage& Icon(ds::GameObject& parent, const std::string& name,
                             const std::string& iconName, glm::vec2 anchor, glm::vec2 size,
                             ds::Color color, glm::vec2 position);
    // The named icon as a sprite, or nothing while no renderer runs.
    static std::optional<ds::Sprite> IconSprite(const std::string& iconName);
    static void KeepSubscription(ds::Component& owner, ds::Subscription subscription);
};

}  // namespace game
