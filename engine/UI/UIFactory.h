#pragma once

#include "engine/Core/Color.h"
#include "engine/UI/UIDrawList.h"

#include <glm/vec2.hpp>

#include <string>

namespace ds {

class Button;
class Canvas;
class GameObject;
class RectTransform;
class Text;
class UIImage;

// Short ways to build widget trees in code (screens are written as factory functions).
class UIFactory {
public:
    // A screen-space canvas with a rectangle covering the screen.
    static Canvas& CreateCanvas(const std::string& name, int sortingOrder = 0,
                                GameObject* parent = nullptr);
    // An object with a rectangle placed at an anchor of its parent.
    static RectTransform& CreateRect(GameObject& parent, const std::string& name, glm::vec2 anchor,
                                     glm::vec2 size, glm::vec2 position = glm::vec2(0.0f));
    // A rectangle that fills its parent.
    static RectTransform& CreateStretched(GameObject& parent, const std::string& name);
    static UIImage& CreateImage(GameObject& parent, const std::string& name, glm::vec2 anchor,
                                glm::vec2 size, Color color = Color::White(),
                                glm::vec2 position = glm::vec2(0.0f));
    static Text& CreateText(GameObject& parent, const std::string& name, const std::string& text,
                            float fontSize, glm::vec2 anchor, glm::vec2 size,
                            Color color = Color::White(), glm::vec2 position = glm::vec2(0.0f));
    // A coloured button with a centred label child named "Text".
    static Button& CreateButton(GameObject& parent, const std::string& name,
                                const std::string& label, glm::vec2 anchor, glm::vec2 size,
                                Color color, glm::vec2 position = glm::vec2(0.0f));
};

}  // namespace ds
