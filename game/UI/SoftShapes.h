#pragma once

#include "engine/Core/Color.h"

#include <glm/vec2.hpp>

#include <functional>
#include <string>

namespace ds {
class Button;
class GameObject;
class RectTransform;
class UIImage;
}  // namespace ds

namespace game {

// Friendly shapes for screens built in code: opaque panels with bevelled corners that read as
// rounded, raised cards and buttons on a darker lip, and the flat bars icons are drawn from.
class SoftShapes {
public:
    // A panel whose corners are cut back by `corner`. Its rectangle has no graphic of its own;
    // the pieces are children, which overlap (so the colour should be opaque) and catch the
    // pointer only when `catchesPointer` is set.
    static ds::RectTransform& Panel(ds::GameObject& parent, const std::string& name,
                                    glm::vec2 anchor, glm::vec2 size, ds::Color color, float corner,
                                    glm::vec2 position = glm::vec2(0.0f),
                                    bool catchesPointer = false);
    // A container holding a darker "Lip" panel `depth` units down and the "Face" panel above it;
    // content added to the container draws over the face.
    static ds::RectTransform& Raised(ds::GameObject& parent, const std::string& name,
                                     glm::vec2 anchor, glm::vec2 size, ds::Color color,
                                     float corner, glm::vec2 position, float depth,
                                     bool catchesPointer = false);
    // A raised button whose face catches the pointer and whose pieces darken together when
    // pressed; a non-empty label becomes its child "Text".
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
    // The coral top-right close button (a white cross) of the preparation screens; it clicks
    // and calls `onClose` when set.
    static ds::Button& CloseButton(ds::GameObject& parent, glm::vec2 position,
                                   std::function<void()> onClose);
};

}  // namespace game
