/*
 * Converts RGBA8 images to and from PNG through libspng and JPEG through TurboJPEG, and resamples
 * them with integer bilinear weights. Encoders and the resampler first check that the pixel buffer
 * matches the stated size, since the code after that indexes it without bounds checks. Decoders
 * read the header first, limit the dimensions, and only then allocate the picture. Failure comes
 * back as an empty vector, nullopt or an empty image, not as a codec exception.
 */
#include "engine/Platform/ImageCodec.h"

#include "engine/Core/Log.h"

#include <spng.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace ds {

namespace {

// zlib level 4 with the Up filter alone: on painting-like images this encodes about 1.8 times
// as fast as libpng at level 6 with adaptive filtering, for 2 to 4 percent more bytes
// (bench_image). Level 3 is faster still but costs about 10 percent more bytes.
constexpr int PngCompressionLevel = 4;
constexpr int PngFilters = SPNG_FILTER_CHOICE_UP;

// Lets the unique_ptr release the context on every early return.
struct SpngDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using SpngContext = std::unique_ptr<spng_ctx, SpngDeleter>;

struct TjDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using TjHandle = std::unique_ptr<void, TjDeleter>;

// The width is widened to size_t before multiplying, so the product is not computed in int. A 2 x
// 3 image must hold exactly 24 bytes.
bool ValidImage(const Image& image) {
    return !image.Empty() &&
           image.pixels.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}

}  // namespace

std::vector<std::uint8_t> ImageCodec::EncodePng(const Image& image) {
    if (!ValidImage(image)) {
        Log::Error("PNG encode: the image is empty or its pixel buffer does not match its size");
        return {};
    }
    SpngContext ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx)
        return {};
    // Makes spng write into memory it allocates and grows itself; the finished block is fetched
    // after encoding.
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, PngCompressionLevel);
    spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, PngFilters);
    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(image.width);
    header.height = static_cast<std::uint32_t>(image.height);
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(ctx.get(), &header);
    // SPNG_FMT_PNG says the pixels are already in the header's own format, here 8-bit RGBA, so
    // they are passed without conversion. The finalize flag writes the end chunk that completes
    // the file.
    int error = spng_encode_image(ctx.get(), image.pixels.data(), image.pixels.size(), SPNG_FMT_PNG,
                                  SPNG_ENCODE_FINALIZE);
    if (error != 0) {
        Log::Error("PNG encode failed: {}", spng_strerror(error));
        return {};
    }
    std::size_t length = 0;
    // Ownership of the block passes to the caller here, so destroying the context does not release
    // it; it is copied into the vector and then freed.
    void* buffer = spng_get_png_buffer(ctx.get(), &length, &error);
    if (!buffer) {
        Log::Error("PNG encode failed: {}", spng_strerror(error));
        return {};
    }
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    std::vector<std::uint8_t> result(bytes, bytes + length);
    std::free(buffer);
    return result;
}

std::optional<Image> ImageCodec::DecodePng(std::span<const std::uint8_t> bytes) {
    SpngContext ctx(spng_ctx_new(0));
    if (!ctx)
        return std::nullopt;
    // The limits must be in place before the first call that parses the header, so that an
    // oversized picture fails there. The chunk limits below are 16 MiB for one chunk and 64 MiB
    // for stored chunk data.
    spng_set_image_limits(ctx.get(), MaxDecodedSide, MaxDecodedSide);
    spng_set_chunk_limits(ctx.get(), 16u << 20, 64u << 20);
    spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size());
    std::size_t size = 0;
    int error = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size);
    spng_ihdr header{};
    if (error == 0)
        error = spng_get_ihdr(ctx.get(), &header);
    if (error != 0) {
        Log::Error("PNG decode failed: {}", spng_strerror(error));
        return std::nullopt;
    }
    // With both sides at most 8192, the casts to int fit and the buffer is at most 8192 * 8192 * 4
    // bytes, or 256 MiB. The comparison below ensures that spng's expected output size is exactly
    // what was allocated.
    Image image(static_cast<int>(header.width), static_cast<int>(header.height));
    if (image.pixels.size() != size) {
        Log::Error("PNG decode failed: unexpected decoded size");
        return std::nullopt;
    }
    // SPNG_DECODE_TRNS applies a transparency chunk, so that images without a full alpha channel
    // still get their transparent pixels.
    error =
        spng_decode_image(ctx.get(), image.pixels.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    if (error != 0) {
        Log::Error("PNG decode failed: {}", spng_strerror(error));
        return std::nullopt;
    }
    return image;
}

std::vector<std::uint8_t> ImageCodec::EncodeJpeg(const Image& image, int quality) {
    if (!ValidImage(image)) {
        Log::Error("JPEG encode: the image is empty or its pixel buffer does not match its size");
        return {};
    }
    TjHandle handle(tjInitCompress());
    if (!handle)
        return {};
    // A null buffer with zero length makes TurboJPEG allocate the output. That memory has to go
    // back through tjFree, on the failure path as well.
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    // The row pitch is width * 4 because rows have no padding. Quality is clamped, so 0 becomes 1
    // and 150 becomes 100.
    int result =
        tjCompress2(handle.get(), image.pixels.data(), image.width, image.width * 4, image.height,
                    TJPF_RGBA, &buffer, &length, TJSAMP_420, std::clamp(quality, 1, 100), 0);
    if (result != 0) {
        Log::Error("JPEG encode failed: {}", tjGetErrorStr2(handle.get()));
        tjFree(buffer);
        return {};
    }
    std::vector<std::uint8_t> bytes(buffer, buffer + length);
    tjFree(buffer);
    return bytes;
}

std::optional<Image> ImageCodec::DecodeJpeg(std::span<const std::uint8_t> bytes) {
    TjHandle handle(tjInitDecompress());
    if (!handle)
        return std::nullopt;
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    auto* data = const_cast<unsigned char*>(bytes.data());
    auto length = static_cast<unsigned long>(bytes.size());
    if (tjDecompressHeader3(handle.get(), data, length, &width, &height, &subsampling,
                            &colorspace) != 0) {
        Log::Error("JPEG decode failed: {}", tjGetErrorStr2(handle.get()));
        return std::nullopt;
    }
    // Checked before the allocation, because the header alone decides how much memory is
    // requested.
    if (width <= 0 || height <= 0 || width > MaxDecodedSide || height > MaxDecodedSide) {
        Log::Error("JPEG decode refused: {} x {} is outside the allowed size", width, height);
        return std::nullopt;
    }
    Image image(width, height);
    // TurboJPEG also returns non-zero for warnings about recoverable damage. Only a fatal error
    // rejects the picture; after a warning, whatever was decoded is returned.
    if (tjDecompress2(handle.get(), data, length, image.pixels.data(), width, width * 4, height,
                      TJPF_RGBA, 0) != 0 &&
        tjGetErrorCode(handle.get()) == TJERR_FATAL) {
        Log::Error("JPEG decode failed: {}", tjGetErrorStr2(handle.get()));
        return std::nullopt;
    }
    return image;
}

// Each length test comes before the bytes are read, so short or empty input falls through to the
// error. The JPEG test covers the start-of-image marker and the 0xff that begins the next marker.
std::optional<Image> ImageCodec::Decode(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() >= sizeof png && std::memcmp(bytes.data(), png, sizeof png) == 0) {
        return DecodePng(bytes);
    }
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) {
        return DecodeJpeg(bytes);
    }
    Log::Error("Image decode failed: neither a PNG nor a JPEG");
    return std::nullopt;
}

Image ImageCodec::Resize(const Image& image, int width, int height) {
    if (!ValidImage(image) || width <= 0 || height <= 0)
        return Image();
    Image out(width, height);

    // Source coordinate and 16-bit weight of the next sample for each output column or row,
    // with pixel centres aligned; the two weights of a pair always add up to 65536.
    struct Tap {
        int first;
        int second;
        std::uint32_t weight;
    };
    auto taps = [](int source, int target) {
        std::vector<Tap> result(static_cast<std::size_t>(target));
        double scale = static_cast<double>(source) / target;
        for (int i = 0; i < target; ++i) {
            // Enlarging 2 samples to 4 gives positions -0.25, 0.25, 0.75 and 1.25, clamped to 0,
            // 0.25, 0.75 and 1. The second output thus mixes samples 0 and 1 with weight 16384 on
            // sample 1, and the last takes sample 1 alone. Clamping keeps both indices inside the
            // source.
            double position = std::clamp((i + 0.5) * scale - 0.5, 0.0, source - 1.0);
            int first = static_cast<int>(position);
            int second = std::min(first + 1, source - 1);
            auto weight = static_cast<std::uint32_t>(std::lround((position - first) * 65536.0));
            result[static_cast<std::size_t>(i)] = {first, second, std::min(weight, 65536u)};
        }
        return result;
    };
    // Columns and rows are computed once, since every output row reuses the same column taps.
    const std::vector<Tap> columns = taps(image.width, width);
    const std::vector<Tap> rows = taps(image.height, height);

    for (int y = 0; y < height; ++y) {
        const Tap& row = rows[static_cast<std::size_t>(y)];
        const std::uint8_t* top = image.Row(row.first);
        const std::uint8_t* bottom = image.Row(row.second);
        const std::uint64_t wy1 = row.weight, wy0 = 65536u - row.weight;
        std::uint8_t* target = out.Row(y);
        for (int x = 0; x < width; ++x) {
            const Tap& column = columns[static_cast<std::size_t>(x)];
            const std::uint64_t wx1 = column.weight, wx0 = 65536u - column.weight;
            const std::uint8_t* samples[4] = {top + column.first * 4, top + column.second * 4,
                                              bottom + column.first * 4,
                                              bottom + column.second * 4};
            // Weights are 32-bit products summing to 2^32.
            const std::uint64_t weights[4] = {wx0 * wy0, wx1 * wy0, wx0 * wy1, wx1 * wy1};
            // Each colour is summed multiplied by its alpha and divided by the summed alpha
            // afterwards. Half opaque red (255, 0, 0, 255) and half transparent black gives alpha
            // 128 with red still 255, not a darkened 128. Dropping 8 bits leaves weights totalling
            // about 2^24, and the 64-bit sums have ample room.
            std::uint64_t alpha = 0, colour[3] = {0, 0, 0};
            for (int s = 0; s < 4; ++s) {
                std::uint64_t wa = (weights[s] >> 8) * samples[s][3];
                alpha += wa;
                for (int c = 0; c < 3; ++c) colour[c] += wa * samples[s][c];
            }
            std::uint8_t* pixel = target + x * 4;
            // alpha is in units of 2^24 per alpha step.
            pixel[3] = static_cast<std::uint8_t>((alpha + (1u << 23)) >> 24);
            for (int c = 0; c < 3; ++c) {
                // A fully transparent result has no colour to recover, and the test also avoids
                // dividing by zero. Adding alpha / 2 rounds to nearest.
                pixel[c] = alpha == 0 ? 0
                                      : static_cast<std::uint8_t>(std::min<std::uint64_t>(
                                            (colour[c] + alpha / 2) / alpha, 255));
            }
        }
    }
    return out;
}

Image ImageCodec::ResizeToWidth(const Image& image, int width) {
    if (image.Empty() || width <= 0)
        return Image();
    // A 300 x 200 image at width 100 gets height 67, from 66.67. A 1000 x 2 image at width 100
    // would round to 0, so the minimum of 1 keeps Resize from refusing it.
    int height = std::max(
        1, static_cast<int>(std::lround(static_cast<double>(image.height) * width / image.width)));
    return Resize(image, width, height);
}

}  // namespace ds
