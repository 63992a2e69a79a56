/*
 * Fills, resamples and stamps an RGBA8 pixel buffer on the CPU and records which rectangle
 * changed. The stamp calls all end in StampWith, which clips the mask to the canvas, packs a
 * StampJob and passes it to the SIMD or the scalar kernel. Clear, SetPicture and the stamps grow
 * dirty_, and TakeDirtyRect hands that rectangle over and empties it. Clear also sets uniform_ and
 * fill_, and later changes drop uniform_ again.
 */
#include "engine/Paint/PaintCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Paint/Brush.h"
#include "engine/Paint/StampKernel.h"

namespace ds {

namespace {

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

PaintCanvas::PaintCanvas(int width, int height) : PaintCanvas(width, height, glm::vec4(0.0f)) {}

// Sides below 1 are raised to 1. The allocation size reads width_ and height_, so both must stay
// declared ahead of pixels_.
PaintCanvas::PaintCanvas(int width, int height, const glm::vec4& colour)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(new std::uint8_t[static_cast<std::size_t>(width_) * height_ * 4 + kPadding]) {
    // Clear writes only the rows, and new[] leaves the bytes uninitialised, so the padding is
    // zeroed here.
    std::memset(pixels_.get() + static_cast<std::size_t>(width_) * height_ * 4, 0, kPadding);
    Clear(colour);
    // Clear has just marked the whole canvas; the mark is dropped, while fill_ and uniform_ stay
    // as Clear set them.
    dirty_ = {};
}

void PaintCanvas::Clear(const glm::vec4& colour) {
    const std::uint8_t px[4] = {ToByte(colour.r), ToByte(colour.g), ToByte(colour.b),
                                ToByte(colour.a)};
    std::uint32_t word = 0;
    // Copying the bytes keeps R, G, B, A in memory order whatever the machine's byte order.
    std::memcpy(&word, px, 4);
    // One row of whole words, copied down the canvas.
    const std::vector<std::uint32_t> row(static_cast<std::size_t>(width_), word);
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::memcpy(pixels_.get() + static_cast<std::size_t>(y) * rowBytes, row.data(), rowBytes);
    dirty_ = Bounds();
    // Keeps the rounded bytes, not the floats, so UniformColour matches the stored pixels exactly.
    std::copy(std::begin(px), std::end(px), fill_.begin());
    uniform_ = true;
}

void PaintCanvas::SetPicture(const Image& image) {
    // An empty picture leaves the pixels, dirty_ and uniform_ as they were.
    if (image.Empty())
        return;
    if (image.width == width_ && image.height == height_) {
        for (int y = 0; y < height_; ++y) {
            std::memcpy(pixels_.get() + static_cast<std::size_t>(y) * width_ * 4,
                        image.Row(height_ - 1 - y), static_cast<std::size_t>(width_) * 4);
        }
    } else {
        // Bilinear, sampling pixel centres.
        const float sx = static_cast<float>(image.width) / width_;
        const float sy = static_cast<float>(image.height) / height_;
        for (int y = 0; y < height_; ++y) {
            // Two picture rows on a canvas of four give sy = 0.5: y = 0 yields -0.25, clamped to
            // 0, y = 1 yields 0.25, and y = 3 yields 1.25, clamped to 1. With no negative values
            // left, the cast below rounds down.
            const float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.0f, image.height - 1.0f);
            const int y0 = static_cast<int>(fy);
            const int y1 = std::min(y0 + 1, image.height - 1);
            const float ty = fy - y0;
            // Image rows run top to bottom.
            const std::uint8_t* r0 = image.Row(image.height - 1 - y0);
            const std::uint8_t* r1 = image.Row(image.height - 1 - y1);
            std::uint8_t* dst = pixels_.get() + static_cast<std::size_t>(y) * width_ * 4;
            for (int x = 0; x < width_; ++x) {
                const float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.0f, image.width - 1.0f);
                const int x0 = static_cast<int>(fx);
                const int x1 = std::min(x0 + 1, image.width - 1);
                const float tx = fx - x0;
                for (int c = 0; c < 4; ++c) {
                    const float top = r0[x0 * 4 + c] + (r0[x1 * 4 + c] - r0[x0 * 4 + c]) * tx;
                    const float bottom = r1[x0 * 4 + c] + (r1[x1 * 4 + c] - r1[x0 * 4 + c]) * tx;
                    // Blending bytes with weights from 0 to 1 stays within 0..255, so the cast
                    // needs no clamp.
                    dst[x * 4 + c] =
                        static_cast<std::uint8_t>(std::lround(top + (bottom - top) * ty));
                }
            }
        }
    }
    dirty_ = Bounds();
    uniform_ = false;
}

Image PaintCanvas::ToImage(std::vector<std::uint8_t> storage) const {
    // Rows appended top row first, so the 16 MB are written once rather than zeroed first.
    Image image;
    // Emptying the vector keeps its capacity, so the reserve below allocates only when the buffer
    // is too small.
    storage.clear();
    image.pixels = std::move(storage);
    image.width = width_;
    image.height = height_;
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
    image.pixels.reserve(rowBytes * static_cast<std::size_t>(height_));
    for (int y = height_ - 1; y >= 0; --y)
        image.pixels.insert(image.pixels.end(), Row(y), Row(y) + rowBytes);
    return image;
}

template <typename Kernel>
void PaintCanvas::StampWith(const AlphaMask& mask, int x, int y, const glm::vec4& colour,
                            Kernel kernel) {
    const IntRect area = mask.Content().Translated({x, y}).Intersect(Bounds());
    if (area.Empty())
        return;
    StampJob job;
    // Tested after rounding: an alpha of 0.001 becomes 0 and returns before dirty_ or uniform_
    // changes.
    job.a = ToByte(colour.a);
    if (job.a == 0)
        return;
    job.canvas = pixels_.get();
    job.canvasWidth = width_;
    job.mask = &mask;
    job.x = x;
    job.y = y;
    // Back from canvas to mask coordinates. Content covering columns 0 to 9, stamped at x = -3,
    // lands on canvas columns 0 to 6, so colBegin is 0 + 3 = 3 and colEnd is 7 + 3 = 10.
    job.rowBegin = area.Y() - y;
    job.rowEnd = area.Top() - y;
    job.colBegin = area.X() - x;
    job.colEnd = area.Right() - x;
    job.r = ToByte(colour.r);
    job.g = ToByte(colour.g);
    job.b = ToByte(colour.b);
    kernel(job);
    dirty_ = dirty_.Union(area);
    uniform_ = false;
}

void PaintCanvas::Stamp(const AlphaMask& mask, int x, int y, const glm::vec4& colour) {
    StampWith(mask, x, y, colour, StampSimd);
}

void PaintCanvas::StampScaled(Brush& brush, int x, int y, int width, int height,
                              const glm::vec4& colour) {
    if (width <= 0 || height <= 0)
        return;
    // Tested before AtSize, so a stamp wholly off the canvas never asks the brush for a resampled
    // mask.
    if (!IntRect{x, y, width, height}.Intersect(Bounds()).Empty()) {
        Stamp(brush.AtSize(width, height), x, y, colour);
    }
}

void PaintCanvas::StampBrush(Brush& brush, const glm::vec2& lowerLeft, float size,
                             const glm::vec4& colour) {
    // Written as a negated comparison so that a NaN size is rejected too. An infinite size passes
    // and is capped below.
    if (!(size > 0.0f) || !std::isfinite(lowerLeft.x) || !std::isfinite(lowerLeft.y))
        return;
    // Far-off positions are clamped before the conversion so it cannot overflow.
    const float limit = 1e8f;
    // Floor rather than a plain cast, which rounds towards zero: -0.5 must land in pixel -1, not
    // 0.
    const int x = static_cast<int>(std::floor(std::clamp(lowerLeft.x, -limit, limit)));
    const int y = static_cast<int>(std::floor(std::clamp(lowerLeft.y, -limit, limit)));
    const int pixels = static_cast<int>(std::max(1L, std::lround(std::min(size, 1e5f))));
    StampScaled(brush, x, y, pixels, pixels, colour);
}

// Shares clipping and colour rounding with Stamp, so the two differ only in the kernel.
void PaintCanvas::StampReference(const AlphaMask& mask, int x, int y, const glm::vec4& colour) {
    StampWith(mask, x, y, colour, StampScalar);
}

// A second call straight after returns an empty rectangle, so one consumer should own this call.
// CanvasPool::Take uses it to drop the mark left by Clear.
IntRect PaintCanvas::TakeDirtyRect() {
    const IntRect taken = dirty_;
    dirty_ = {};
    return taken;
}

}  // namespace ds
