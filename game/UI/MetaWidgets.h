#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Platform/Image.h"

namespace ds {
class UIImage;
}

namespace game {

class CoinsBadge;

// Widgets shared by the wheel and the store: pictures painted in code, the coin counter and
// short-lived message popups.
class MetaWidgets {
public:
    // An image showing a picture made by `make` (once per key), or a plain colour headless.
    static ds::UIImage& Art(ds::GameObject& parent, const std::string& name, const std::string& key,
                            std::function<ds::Image()> make, glm::vec2 anchor, glm::vec2 size,
                            glm::vec2 position = glm::vec2(0.0f));
    // A pill with a coin and the balance; the counter follows the balance.
    static CoinsBadge& CoinCounter(ds::GameObject& parent, glm::vec2 anchor, glm::vec2 position);
    // A popup template: a dimmed card with the localized text that closes itself after two
    // seconds or on a tap.
    static ds::Template Toast(const std::string& textKey);
};

}  // namespace game
