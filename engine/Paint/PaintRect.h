#pragma once

#include <algorithm>

namespace ds {

// An integer pixel rectangle [x, x + width) × [y, y + height); empty when either side is 0.
struct PaintRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    int Right() const { return x + width; }
    int Top() const { return y + height; }

    // The smallest rectangle holding both; an empty side does not count.
    PaintRect Union(const PaintRect& other) const {
        if (other.Empty())
            return *this;
        if (Empty())
            return other;
        const int x0 = std::min(x, other.x);
        const int y0 = std::min(y, other.y);
        return {x0, y0, std::max(Right(), other.Right()) - x0, std::max(Top(), other.Top()) - y0};
    }

    PaintRect Intersect(const PaintRect& other) const {
        const int x0 = std::max(x, other.x);
        const int y0 = std::max(y, other.y);
        const int x1 = std::min(Right(), other.Right());
        const int y1 = std::min(Top(), other.Top());
        if (x1 <= x0 || y1 <= y0)
            return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }

    bool operator==(const PaintRect&) const = default;
};

}  // namespace ds
