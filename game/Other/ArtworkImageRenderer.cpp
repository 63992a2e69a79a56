#include "game/Other/ArtworkImageRenderer.h"

#include "engine/Platform/ImageCodec.h"
#include "game/Other/OutlineShapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace game {

namespace {

ds::Image Crop(const ds::Image& image, const ArtworkImageRenderer::Region& r) {
    ds::Image out(r.width, r.height);
    for (int y = 0; y < r.height; ++y) {
        std::memcpy(out.Row(y), image.Row(r.y + y) + static_cast<std::size_t>(r.x) * 4,
                    static_cast<std::size_t>(r.width) * 4);
    }
    return out;
}

// The paint at the frame's size, or an empty image when there is no paint.
ds::Image FitPaint(const ds::Image& artwork) {
    if (artwork.Empty())
        return {};
    const ArtworkImageRenderer::Region region =
        ArtworkImageRenderer::FrameRegion(artwork.width, artwork.height);
    ds::Image cropped = (region.width == artwork.width && region.height == artwork.height)
                            ? artwork
                            : Crop(artwork, region);
    if (cropped.width == ArtworkImageRenderer::kWidth &&
        cropped.height == ArtworkImageRenderer::kHeight)
        return cropped;
    return ds::ImageCodec::Resize(cropped, ArtworkImageRenderer::kWidth,
                                  ArtworkImageRenderer::kHeight);
}

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

ArtworkImageRenderer::Region ArtworkImageRenderer::FrameRegion(int width, int height) {
    // Compare width / height with kWidth / kHeight without rounding.
    const long long wide = static_cast<long long>(width) * kHeight;
    const long long tall = static_cast<long long>(height) * kWidth;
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
                                                       CanvasShape canvasShape) {
    const ds::Image paint = FitPaint(artworkTexture);
    const OutlinePair pair =
        OutlineShapes::Make(OutlineShapes::PairFor(canvasShape), kWidth, kHeight);
    ds::Image out(kWidth, kHeight);
    const float bg[3] = {backgroundColor.r, backgroundColor.g, backgroundColor.b};
    const float bgAlpha = std::clamp(backgroundColor.a, 0.0f, 1.0f);
    for (std::size_t i = 0; i < pair.outline.alpha.size(); ++i) {
        // The outline in the canvas colour, then the paint through its mask, over nothing.
        const float a1 = bgAlpha * static_cast<float>(pair.outline.alpha[i]) / 255.0f;
        const std::uint8_t* p = paint.Empty() ? nullptr : paint.pixels.data() + i * 4;
        const float a2 =
            p ? static_cast<float>(p[3]) / 255.0f * static_cast<float>(pair.mask.alpha[i]) / 255.0f
              : 0.0f;
        const float a = a2 + a1 * (1.0f - a2);
        std::uint8_t* o = out.pixels.data() + i * 4;
        if (a <= 0.0f)
            continue;
        for (int c = 0; c < 3; ++c) {
            const float paintColour = p ? static_cast<float>(p[c]) / 255.0f : 0.0f;
            o[c] = ToByte((paintColour * a2 + bg[c] * a1 * (1.0f - a2)) / a);
        }
        o[3] = ToByte(a);
    }
    return out;
}

}  // namespace game
