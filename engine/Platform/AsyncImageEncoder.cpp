#include "engine/Platform/AsyncImageEncoder.h"

#include "engine/Platform/ImageCodec.h"

namespace ds {

AsyncImageEncoder& AsyncImageEncoder::Instance() {
    static AsyncImageEncoder encoder;
    return encoder;
}

TaskHandle AsyncImageEncoder::Encode(const Image& image, ImageFormat format, Callback onEncoded) {
    // Copy into a buffer an earlier encode gave back: its pages are already mapped, which
    // saves the page faults of a fresh allocation of this size.
    Image copy;
    {
        std::lock_guard lock(spareMutex);
        copy.pixels.swap(spare);
    }
    copy.width = image.width;
    copy.height = image.height;
    copy.pixels.assign(image.pixels.begin(), image.pixels.end());
    return Encode(std::move(copy), format, std::move(onEncoded));
}

TaskHandle AsyncImageEncoder::Encode(Image&& image, ImageFormat format, Callback onEncoded) {
    return worker.Run<std::vector<std::uint8_t>>(
        [this, image = std::move(image), format]() mutable {
            std::vector<std::uint8_t> bytes = format == ImageFormat::Png
                                                  ? ImageCodec::EncodePng(image)
                                                  : ImageCodec::EncodeJpeg(image);
            std::lock_guard lock(spareMutex);
            if (image.pixels.capacity() > spare.capacity())
                spare.swap(image.pixels);
            return bytes;
        },
        std::move(onEncoded));
}

}  // namespace ds
