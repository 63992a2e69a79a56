/*
 * Positions the active children of an object in a row, a column or a grid. Each Arrange measures
 * the block its children form, aligns that block inside the padded rectangle, then gives every
 * child its place through PlaceChild. Only anchors, size and anchored position are written; the
 * children's rectangles follow when they are laid out afterwards.
 */
#include "engine/UI/LayoutGroup.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace ds {

std::vector<RectTransform*> LayoutGroup::ActiveChildren() const {
    std::vector<RectTransform*> result;
    for (GameObject* child : gameObject().children()) {
        if (!child->activeSelf())
            continue;
        if (auto* rt = child->GetComponent<RectTransform>())
            result.push_back(rt);
    }
    return result;
}

glm::vec2 LayoutGroup::AlignedOrigin(const Rect& rect, glm::vec2 size) const {
    const glm::vec2 innerMin = rect.min + glm::vec2(paddingLeft, paddingBottom);
    const glm::vec2 innerSize =
        rect.Size() - glm::vec2(paddingLeft + paddingRight, paddingBottom + paddingTop);
    // The alignment value counts row by row in threes: 5 gives column 2 and row 1, so fx is 1
    // (right) and fy is 0.5 (middle). Y grows upwards, which is why the upper row has fraction 1.
    const int a = static_cast<int>(childAlignment);
    const float fx = (a % 3) * 0.5f;         // left, centre, right
    const float fy = 1.0f - (a / 3) * 0.5f;  // upper, middle, lower
    // The fraction shares out the free space. A block larger than the inner area makes it
    // negative, and the block then sticks out of the padding.
    return innerMin + (innerSize - size) * glm::vec2(fx, fy);
}

void LayoutGroup::PlaceChild(RectTransform& child, const Rect& parentRect, glm::vec2 min,
                             glm::vec2 size) {
    // With both anchors on the parent's minimum corner, sizeDelta is the child's full size and the
    // position is an offset from that corner to the pivot: a minimum 10 units in, size 100 and
    // pivot 0.5 give 60.
    child.anchorMin = child.anchorMax = glm::vec2(0.0f);
    child.sizeDelta = size;
    child.SetAnchoredPosition(min + size * child.pivot - parentRect.min);
}

void LinearLayoutGroup::Arrange(const Rect& rect) {
    const auto children = ActiveChildren();
    if (children.empty())
        return;
    const int axis = horizontal ? 0 : 1;
    const int cross = 1 - axis;
    const float innerCross = horizontal ? rect.Size().y - paddingTop - paddingBottom
                                        : rect.Size().x - paddingLeft - paddingRight;
    glm::vec2 block(0.0f);
    for (RectTransform* c : children) {
        block[axis] += c->sizeDelta[axis];
        block[cross] = std::max(block[cross], controlCrossSize ? innerCross : c->sizeDelta[cross]);
    }
    // There is one gap fewer than there are children; the early return above keeps this from being
    // -1.
    block[axis] += spacing * static_cast<float>(children.size() - 1);
    const glm::vec2 origin = AlignedOrigin(rect, block);
    // Horizontal runs left to right; vertical runs top to bottom.
    float cursor = horizontal ? origin.x : origin.y + block.y;
    const int a = static_cast<int>(childAlignment);
    // Aligns each child across the block too, so a child smaller than the largest one follows the
    // same alignment.
    const float crossFraction = horizontal ? 1.0f - (a / 3) * 0.5f : (a % 3) * 0.5f;
    for (RectTransform* c : children) {
        glm::vec2 size = c->sizeDelta;
        if (controlCrossSize)
            size[cross] = innerCross;
        glm::vec2 min;
        if (horizontal) {
            min.x = cursor;
            cursor += size.x + spacing;
        } else {
            // The cursor marks the top edge of the next child, and PlaceChild wants the bottom
            // one, so the height comes off first.
            cursor -= size.y;
            min.y = cursor;
            cursor -= spacing;
        }
        min[cross] = origin[cross] + (block[cross] - size[cross]) * crossFraction;
        PlaceChild(*c, rect, min, size);
    }
}

void GridLayoutGroup::Arrange(const Rect& rect) {
    const auto children = ActiveChildren();
    if (children.empty())
        return;
    const float innerWidth = rect.Size().x - paddingLeft - paddingRight;
    int columns = columnCount;
    if (columns <= 0) {
        // One spacing is added to the width because the last column has no gap after it: width
        // 320, cells of 100 and spacing 10 give 330 / 110 = 3 columns. At least one column is
        // kept, as the row count divides by it.
        columns = std::max(
            1, static_cast<int>(std::floor((innerWidth + spacing.x) / (cellSize.x + spacing.x))));
    }
    const int count = static_cast<int>(children.size());
    // With fewer children than columns the block shrinks to the cells in use, so alignment centres
    // those and not empty columns.
    columns = std::min(columns, count);
    // Rounds up: 7 children in 3 columns give 9 / 3 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    const glm::vec2 block(columns * cellSize.x + (columns - 1) * spacing.x,
                          rows * cellSize.y + (rows - 1) * spacing.y);
    const glm::vec2 origin = AlignedOrigin(rect, block);
    for (int i = 0; i < count; ++i) {
        const int col = i % columns;
        const int row = i / columns;
        // Rows fill from the top down: row 0 has its bottom edge one cell height below the top of
        // the block.
        const glm::vec2 min(origin.x + col * (cellSize.x + spacing.x),
                            origin.y + block.y - (row + 1) * cellSize.y - row * spacing.y);
        PlaceChild(*children[i], rect, min, cellSize);
    }
}

}  // namespace ds
