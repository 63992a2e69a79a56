#pragma once

#include <cstdint>
#include <vector>

#include "engine/Core/Rect.h"
#include "engine/Platform/Image.h"

namespace ds {

// An 8-bit alpha picture (a brush), rows bottom to top like the canvas. Each row knows the
// span of its non-zero pixels so the stamping kernel can skip transparent rows and margins.
// The buffer carries zero padding after the last row so vector loads may read past a row end.
class AlphaMask {
public:
    // Columns [first, last) of a row hold every non-zero pixel; first == last for an empty row.
    struct Span {
        int first = 0;
        int last = 0;
    };

    // Extra zero bytes after the last row.
    static constexpr int kPadding = 64;

    AlphaMask() = default;
    AlphaMask(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }

    std::uint8_t* Row(int y) { return alpha_.data() + static_cast<std::size_t>(y) * width_; }
    const std::uint8_t* Row(int y) const {
        return alpha_.data() + static_cast<std::size_t>(y) * width_;
    }
    std::uint8_t At(int x, int y) const { return Row(y)[x]; }
    void Set(int x, int y, std::uint8_t value) { Row(y)[x] = value; }

    // Recomputes the row spans; call after writing pixels through Row or Set.
    void UpdateSpans();
    const Span& RowSpan(int y) const { return spans_[static_cast<std::size_t>(y)]; }
    const Span* Spans() const { return spans_.data(); }
    // The bounding box of the non-zero pixels (empty for an all-zero mask), from UpdateSpans.
    const IntRect& Content() const { return content_; }

    // The alpha channel of a picture (rows top to bottom), e.g. a brush texture asset.
    static AlphaMask FromImageAlpha(const Image& image);

    // A copy at another size, each target pixel the area average of the source pixels it covers.
    AlphaMask Resampled(int width, int height) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> alpha_;
    std::vector<Span> spans_;
    IntRect content_;
};

}  // namespace ds
