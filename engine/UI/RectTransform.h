#pragma once

#include "engine/Core/Component.h"
#include "engine/UI/UIDrawList.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include <array>

namespace ds {

// A widget's rectangle inside its parent's: anchors (fractions of the parent), pivot, anchored
// position (the transform's local x and y, so transform tweens move widgets) and size delta.
// Rotation about z and scale come from the transform, applied about the pivot.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};

    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 p);
    // Stretches to fill the parent, with the given insets.
    void Stretch(float left = 0, float right = 0, float bottom = 0, float top = 0);
    // Anchors at one point of the parent with a fixed size.
    void Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = glm::vec2(0.0f),
               glm::vec2 pivotAt = glm::vec2(0.5f));

    // The rectangle in the parent's frame (reference units), as of the last layout.
    const Rect& rect() const { return localRect; }
    // From this widget's frame to screen pixels.
    const glm::mat3& ToScreen() const { return toScreen; }
    std::array<glm::vec2, 4> ScreenCorners() const;
    glm::vec2 ScreenCenter() const;
    // Whether a screen point lies inside the (possibly rotated) rectangle.
    bool ContainsScreenPoint(glm::vec2 screen) const;
    // Screen point to this widget's frame (the same units as rect()).
    glm::vec2 ScreenToLocal(glm::vec2 screen) const;

    // Computes this rectangle inside a parent rectangle and frame; the canvas calls it. False
    // when nothing it depends on changed since the last call, which leaves the result as it was.
    bool Layout(const Rect& parentRect, const glm::mat3& parentToScreen);

private:
    // Everything a layout result depends on.
    struct LayoutInputs {
        glm::vec2 parentMin{0.0f}, parentMax{0.0f};
        glm::mat3 parentToScreen{1.0f};
        glm::vec2 anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f}, sizeDelta{0.0f};
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        bool operator==(const LayoutInputs&) const = default;
    };

    Rect localRect;
    glm::mat3 toScreen{1.0f};
    LayoutInputs lastInputs;
    bool laidOut = false;
};

}  // namespace ds
