#pragma once

#include "engine/Platform/Image.h"
#include "engine/Platform/SerialWorker.h"
#include "engine/Platform/TaskHandle.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace ds {

enum class ImageFormat { Png, Jpeg };

// Encodes images on a worker thread. The caller pays only for the pixel copy (none when the
// image is moved in); the bytes arrive on the main thread through the MainThreadQueue.
class AsyncImageEncoder {
public:
    // Receives the encoded file, empty when encoding failed.
    using Callback = std::function<void(std::vector<std::uint8_t> bytes)>;

    // Finishes nothing still queued: pending encodes are dropped without a completion.
    AsyncImageEncoder() = default;
    AsyncImageEncoder(const AsyncImageEncoder&) = delete;
    AsyncImageEncoder& operator=(const AsyncImageEncoder&) = delete;

    // The process-wide encoder, started on first use.
    static AsyncImageEncoder& Instance();

    TaskHandle Encode(const Image& image, ImageFormat format, Callback onEncoded);
    TaskHandle Encode(Image&& image, ImageFormat format, Callback onEncoded);

private:
    std::mutex spareMutex;
    // The pixel buffer of the last finished encode, kept for the next copy.
    std::vector<std::uint8_t> spare;
    // Declared last: it stops before the spare buffer its tasks touch goes away.
    SerialWorker worker;
};

}  // namespace ds
