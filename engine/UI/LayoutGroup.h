#pragma once

#include "engine/Core/Component.h"
#include "engine/UI/UIDrawList.h"

#include <glm/vec2.hpp>

#include <vector>

namespace ds {

class RectTransform;

// Arranges the active child widgets of its object; the canvas calls Arrange before laying out
// the children.
class LayoutGroup : public Component {
public:
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void Arrange(const Rect& rect) = 0;

protected:
    std::vector<RectTransform*> ActiveChildren() const;
    // Where a block of `size` sits inside the padded rectangle for the child alignment.
    glm::vec2 AlignedOrigin(const Rect& rect, glm::vec2 size) const;
    // Puts a child's rectangle at `min` (parent-frame coordinates) with `size`.
    static void PlaceChild(RectTransform& child, const Rect& parentRect, glm::vec2 min,
                           glm::vec2 size);
};

// Children side by side (horizontal) or stacked top to bottom (vertical).
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    // Stretch each child across the group's other axis.
    bool controlCrossSize = false;
    void Arrange(const Rect& rect) override;

protected:
    explicit LinearLayoutGroup(bool horizontalAxis) : horizontal(horizontalAxis) {}

private:
    bool horizontal;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(true) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(false) {}
};

// Children in cells of a fixed size, row by row from the top left.
class GridLayoutGroup : public LayoutGroup {
public:
    glm::vec2 cellSize{100.0f};
    glm::vec2 spacing{0.0f};
    // Columns per row; 0 fits as many as the width allows.
    int columnCount = 0;
    void Arrange(const Rect& rect) override;
};

}  // namespace ds
