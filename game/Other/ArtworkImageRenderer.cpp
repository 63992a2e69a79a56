/*
 * Composites a painting and a canvas outline into one framed picture, pixel by pixel on the CPU.
 * The paint is first cropped to the frame's proportions and resized to the output size, so paint,
 * outline masks and output have the same dimensions and one index addresses the same pixel in each
 * of them. The blend then works in integer bytes and writes colours that are not premultiplied by
 * their alpha.
 */
#include "game/Other/ArtworkImageRenderer.h"

#include "engine/Platform/ImageCodec.h"
#include "game/Other/OutlineShapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace game {

namespace {

// The region must lie inside the image, since nothing is clamped before the rows are copied at
// four bytes a pixel.
ds::Image Crop(const ds::Image& image, const ArtworkImageRenderer::Region& r) {
    ds::Image out(r.width, r.height);
    for (int y = 0; y < r.height; ++y) {
        std::memcpy(out.Row(y), image.Row(r.y + y) + static_cast<std::size_t>(r.x) * 4,
                    static_cast<std::size_t>(r.width) * 4);
    }
    return out;
}

// The paint at the frame's size, or an empty image when there is no paint.
ds::Image FitPaint(const ds::Image& artwork, int width, int height) {
    if (artwork.Empty())
        return {};
    const ArtworkImageRenderer::Region region =
        ArtworkImageRenderer::FrameRegion(artwork.width, artwork.height);
    ds::Image cropped = (region.width == artwork.width && region.height == artwork.height)
                            ? artwork
                            : Crop(artwork, region);
    if (cropped.width == width && cropped.height == height)
        return cropped;
    return ds::ImageCodec::Resize(cropped, width, height);
}

// Clamping before scaling keeps a colour component outside 0 to 1 from wrapping around in the
// byte; 0.5 becomes 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// x / 255 rounded to the nearest, exact for every x up to 65535 · 255.
std::uint32_t Div255(std::uint32_t x) {
    // For 255 · 128 = 32640 the sum is 32768, its high part 128 is added, and the shift gives 128.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

}  // namespace

ArtworkImageRenderer::Region ArtworkImageRenderer::FrameRegion(int width, int height) {
    // Compare width / height with kWidth / kHeight without rounding.
    const long long wide = static_cast<long long>(width) * kHeight;
    const long long tall = static_cast<long long>(height) * kWidth;
    // A 2048 × 2048 canvas is too wide: the width becomes 1415 and x is 633 / 2 = 316, so the odd
    // spare column falls on the right.
    if (wide > tall) {
        const int w = std::max(
            1, static_cast<int>(std::lround(static_cast<double>(height) * kWidth / kHeight)));
        return {(width - w) / 2, 0, w, height};
    }
    const int h =
        std::max(1, static_cast<int>(std::lround(static_cast<double>(width) * kHeight / kWidth)));
    return {0, (height - h) / 2, width, h};
}

ds::Image ArtworkImageRenderer::GenerateArtworkTexture(const ds::Image& artworkTexture,
                                                       ds::Color backgroundColor,
                                                       CanvasShape canvasShape, int scale) {
    const int width = kWidth * std::max(scale, 1);
    const int height = kHeight * std::max(scale, 1);
    const ds::Image paint = FitPaint(artworkTexture, width, height);
    const std::shared_ptr<const OutlinePair> pair =
        OutlineShapes::Shared(OutlineShapes::PairFor(canvasShape), width, height);
    ds::Image out(width, height);
    const std::uint32_t bg[3] = {ToByte(backgroundColor.r), ToByte(backgroundColor.g),
                                 ToByte(backgroundColor.b)};
    const std::uint32_t bgAlpha = ToByte(backgroundColor.a);
    const std::uint8_t* outline = pair->outline.alpha.data();
    const std::uint8_t* mask = pair->mask.alpha.data();
    const std::size_t count = pair->outline.alpha.size();
    // The outline in the canvas colour, then the paint through its mask, over nothing; in
    // bytes, weights scaled by 255 · 255.
    for (std::size_t i = 0; i < count; ++i) {
        // Both alphas are coverage times opacity: a1 for the canvas colour within the outline, a2
        // for the paint within the narrower mask.
        const std::uint32_t a1 = Div255(bgAlpha * outline[i]);
        const std::uint8_t* p = paint.Empty() ? nullptr : paint.pixels.data() + i * 4;
        const std::uint32_t a2 = p ? Div255(p[3] * std::uint32_t{mask[i]}) : 0;
        std::uint8_t* o = out.pixels.data() + i * 4;
        if (a2 == 255) {
            o[0] = p[0];
            o[1] = p[1];
            o[2] = p[2];
            o[3] = 255;
        } else if (a2 == 0) {
            // The pixel stays as the new image made it, so the transparent surround relies on
            // ds::Image starting out cleared.
            if (a1 == 0)
                continue;
            o[0] = static_cast<std::uint8_t>(bg[0]);
            o[1] = static_cast<std::uint8_t>(bg[1]);
            o[2] = static_cast<std::uint8_t>(bg[2]);
            o[3] = static_cast<std::uint8_t>(a1);
        } else {
            // Paint over canvas: the canvas shows through by what the paint leaves uncovered. With
            // a2 = 128 and a1 = 255 the weights are 32640 and 32385, so a paint value of 200 over
            // 100 gives 150 and the alpha is 255. The total cannot be zero, because a2 is at least
            // 1 here.
            const std::uint32_t paintWeight = a2 * 255;
            const std::uint32_t canvasWeight = a1 * (255 - a2);
            const std::uint32_t total = paintWeight + canvasWeight;
            for (int c = 0; c < 3; ++c) {
                o[c] = static_cast<std::uint8_t>(
                    (p[c] * paintWeight + bg[c] * canvasWeight + total / 2) / total);
            }
            o[3] = static_cast<std::uint8_t>(Div255(total));
        }
    }
    return out;
}

}  // namespace game
