#pragma once

#include "engine/Platform/Image.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ds {

// PNG and JPEG encoding and decoding of RGBA8 images, and bilinear resampling.
// Decoders take outside bytes: they check sizes and return nullopt (with a logged error).
class ImageCodec {
public:
    // libjpeg's own default quality.
    static constexpr int DefaultJpegQuality = 75;
    // Larger sides are refused by the decoders.
    static constexpr int MaxDecodedSide = 8192;

    // An 8-bit RGBA PNG; empty on failure or for an empty image.
    static std::vector<std::uint8_t> EncodePng(const Image& image);
    static std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes);

    // A baseline 4:2:0 JPEG; alpha is dropped. Empty on failure.
    static std::vector<std::uint8_t> EncodeJpeg(const Image& image,
                                                int quality = DefaultJpegQuality);
    // Decodes to RGBA with opaque alpha.
    static std::optional<Image> DecodeJpeg(std::span<const std::uint8_t> bytes);

    // Picks the decoder from the file signature.
    static std::optional<Image> Decode(std::span<const std::uint8_t> bytes);

    // Bilinear resampling to width x height, interpolating premultiplied colour so that
    // transparent pixels do not bleed their colour into the edges.
    static Image Resize(const Image& image, int width, int height);
    // Resizes to the given width, keeping the aspect ratio (height rounded).
    static Image ResizeToWidth(const Image& image, int width);
};

}  // namespace ds
