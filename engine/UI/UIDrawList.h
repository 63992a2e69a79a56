#pragma once

#include "engine/Core/Color.h"
#include "engine/Core/Rect.h"

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ds {

class Texture;

// A picture and the part of it a widget shows.
struct Sprite {
    std::shared_ptr<Texture> texture;
    // Texture coordinates of the shown part (lower-left origin).
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
    // Natural size in pixels, for preserving aspect.
    glm::vec2 size{1.0f};
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// One textured or plain quad: corners lower-left, lower-right, upper-right, upper-left.
struct UIQuadCommand {
    std::array<glm::vec2, 4> corners;
    Color color;
    const Texture* texture = nullptr;
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
    std::optional<Rect> clip;
};

// A run of text laid out in a screen rectangle.
struct UITextCommand {
    std::string text;
    Rect rect;
    float fontSize = 32.0f;  // pixels on screen
    bool bold = false;
    Color color;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool shrinkToFit = true;
    float lineSpacing = 1.0f;
    std::optional<Rect> clip;
};

using UIDrawCommand = std::variant<UIQuadCommand, UITextCommand>;

// Everything the interface draws this frame, back to front.
struct UIDrawList {
    std::vector<UIDrawCommand> commands;
    void Clear() { commands.clear(); }
};

}  // namespace ds
