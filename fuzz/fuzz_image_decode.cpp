// Image bytes from outside (web responses, gallery files) through the PNG and JPEG decoders.
#include "engine/Core/Log.h"
#include "engine/Platform/ImageCodec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        ds::Log::SetEnabled(false);
        return true;
    }();
    (void)quiet;
    std::span<const std::uint8_t> bytes(data, size);
    if (auto image = ds::ImageCodec::Decode(bytes)) {
        // A decoded image must be whole and resizable.
        if (image->pixels.size() != static_cast<std::size_t>(image->width) * image->height * 4) {
            __builtin_trap();
        }
        ds::ImageCodec::ResizeToWidth(*image, 16);
    }
    ds::ImageCodec::DecodePng(bytes);
    ds::ImageCodec::DecodeJpeg(bytes);
    return 0;
}
