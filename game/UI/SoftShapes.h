#pragma once

#include "engine/Core/Color.h"

#include <glm/vec2.hpp>

#include <string>

namespace ds {
class Button;
class GameObject;
class RectTransform;
class UIImage;
}  // namespace ds

namespace game {

// Friendly shapes for screens built in code: panels with softened corners, raised buttons and
// the flat bars that icons are drawn from.
class SoftShapes {
public:
    // A panel whose corners are cut back by `corner`, so it reads as rounded. Its rectangle has no
    // graphic of its own; the pieces are children that do not catch the pointer.
    static ds::RectTransform& Panel(ds::GameObject& parent, const std::string& name,
                                    glm::vec2 anchor, glm::vec2 size, ds::Color color, float corner,
                                    glm::vec2 position = glm::vec2(0.0f));
    // A button sitting on a darker lip `depth` units deep; its face catches the pointer and its
    // label is the face's child "Text".
    static ds::Button& RaisedButton(ds::GameObject& parent, const std::string& name,
                                    const std::string& label, glm::vec2 anchor, glm::vec2 size,
                                    ds::Color color, glm::vec2 position = glm::vec2(0.0f),
                                    float depth = 12.0f);
    // A flat bar centred at `position` of its parent, turned by `degrees`; it does not catch
    // the pointer.
    static ds::UIImage& Bar(ds::GameObject& parent, const std::string& name, glm::vec2 size,
                            ds::Color color, glm::vec2 position, float degrees = 0.0f);

    // The colour scaled toward black by `amount` (0..1), alpha kept.
    static ds::Color Darker(ds::Color color, float amount);
};

}  // namespace game
