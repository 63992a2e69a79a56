#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace ds {

// An axis-aligned rectangle between two corners: pixels, layout units or texture coordinates,
// y up. Edge rule, for every rectangle in the engine: it holds the points p with
// min <= p < max on both axes, so its lower and left edges are inside and its upper and right
// edges are not. Two rectangles that share an edge never both hold a point, and a rectangle
// whose max is not above its min on either axis is empty and holds nothing.
template <typename T>
struct BasicRect {
    using Vec = glm::vec<2, T>;

    Vec min{T(0)};
    Vec max{T(0)};

    constexpr BasicRect() = default;
    // The rectangle with its lower-left corner at (x, y) and the given size.
    constexpr BasicRect(T x, T y, T width, T height) : min(x, y), max(x + width, y + height) {}
    // The rectangle between two corners.
    static constexpr BasicRect FromCorners(Vec lower, Vec upper) {
        BasicRect r;
        r.min = lower;
        r.max = upper;
        return r;
    }

    T X() const { return min.x; }
    T Y() const { return min.y; }
    T Right() const { return max.x; }
    T Top() const { return max.y; }
    T Width() const { return max.x - min.x; }
    T Height() const { return max.y - min.y; }
    Vec Size() const { return max - min; }
    Vec Center() const { return (min + max) / T(2); }

    bool Empty() const { return !(min.x < max.x && min.y < max.y); }
    bool Contains(Vec p) const {
        return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y;
    }

    // The part both hold; the empty rectangle {} when they do not overlap.
    BasicRect Intersect(const BasicRect& other) const {
        const BasicRect r = FromCorners(glm::max(min, other.min), glm::min(max, other.max));
        return r.Empty() ? BasicRect{} : r;
    }
    // The smallest rectangle holding both; an empty one does not count.
    BasicRect Union(const BasicRect& other) const {
        if (other.Empty())
            return *this;
        if (Empty())
            return other;
        return FromCorners(glm::min(min, other.min), glm::max(max, other.max));
    }
    // The same rectangle moved by offset.
    BasicRect Translated(Vec offset) const { return FromCorners(min + offset, max + offset); }

    bool operator==(const BasicRect&) const = default;
};

using Rect = BasicRect<float>;
using IntRect = BasicRect<int>;

}  // namespace ds
