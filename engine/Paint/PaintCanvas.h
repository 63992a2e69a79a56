#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/Core/Rect.h"
#include "engine/Paint/AlphaMask.h"
#include "engine/Platform/Image.h"

namespace ds {

class Brush;

// The CPU paint canvas: RGBA8, 4 bytes a pixel, no row padding. Rows run bottom to top, so
// pixel (x, y) sits at texture coordinate ((x + 0.5) / width, (y + 0.5) / height) with (0, 0)
// the lower-left corner, and the rows upload to a GPU texture as they are (a GPU texture's
// first row is its bottom row). Images (rows top to bottom) are flipped on the way in and out.
class PaintCanvas {
public:
    static constexpr int kDefaultSize = 2000;
    // Zero bytes after the last row, so vector stores of a row's tail stay inside the buffer.
    static constexpr int kPadding = 256;

    // A canvas of transparent black, with no changes marked.
    explicit PaintCanvas(int width = kDefaultSize, int height = kDefaultSize);
    // A canvas filled with one colour (RGBA 0..1), written once.
    PaintCanvas(int width, int height, const glm::vec4& colour);
    PaintCanvas(const PaintCanvas&) = delete;
    PaintCanvas& operator=(const PaintCanvas&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    IntRect Bounds() const { return {0, 0, width_, height_}; }

    // Writable pixels: the canvas no longer counts as one colour (see UniformColour).
    std::uint8_t* Pixels() {
        uniform_ = false;
        return pixels_.get();
    }
    const std::uint8_t* Pixels() const { return pixels_.get(); }
    // Row y counted from the bottom.
    const std::uint8_t* Row(int y) const {
        return pixels_.get() + static_cast<std::size_t>(y) * width_ * 4;
    }
    const std::uint8_t* PixelAt(int x, int y) const { return Row(y) + x * 4; }

    // Fills the whole canvas with one colour (RGBA 0..1) and marks it all dirty.
    void Clear(const glm::vec4& colour);
    // The RGBA bytes every pixel holds while nothing has touched the canvas since it was
    // filled with one colour; none once a stamp, a picture or a write through Pixels() came.
    std::optional<std::array<std::uint8_t, 4>> UniformColour() const {
        return uniform_ ? std::optional(fill_) : std::nullopt;
    }
    // Makes the picture the starting canvas, resampled bilinearly when the sizes differ.
    void SetPicture(const Image& image);
    // The canvas as an image, rows top to bottom.
    // `storage` (emptied first) holds the pixels when it has the room: a recycled buffer
    // spares the copy its page faults.
    Image ToImage(std::vector<std::uint8_t> storage = {}) const;

    // Blends the mask in the brush colour with its lower-left corner at pixel (x, y),
    // clipped to the canvas.
    void Stamp(const AlphaMask& mask, int x, int y, const glm::vec4& colour);
    // The same with the brush resampled to width × height (cached per size in the brush).
    void StampScaled(Brush& brush, int x, int y, int width, int height, const glm::vec4& colour);
    // A brush stamp at a fractional pixel position and size, as strokes compute them: the
    // lower-left corner goes to the pixel holding it, the size rounds to whole pixels (at
    // least 1).
    void StampBrush(Brush& brush, const glm::vec2& lowerLeft, float size, const glm::vec4& colour);
    // The scalar reference blend, for tests and benchmarks.
    void StampReference(const AlphaMask& mask, int x, int y, const glm::vec4& colour);

    // The union of all changes since the last call; empty when nothing changed.
    IntRect TakeDirtyRect();
    const IntRect& DirtyRect() const { return dirty_; }

private:
    template <typename Kernel>
    void StampWith(const AlphaMask& mask, int x, int y, const glm::vec4& colour, Kernel kernel);

    int width_;
    int height_;
    // Not zero-filled on allocation: every constructor writes each byte once.
    std::unique_ptr<std::uint8_t[]> pixels_;
    IntRect dirty_;
    std::array<std::uint8_t, 4> fill_{};
    bool uniform_ = false;
};

}  // namespace ds
