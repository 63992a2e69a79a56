#pragma once

#include "engine/Platform/Image.h"
#include "engine/Platform/SerialWorker.h"
#include "engine/Platform/TaskHandle.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace ds {

// Reads and decodes image files (PNG or JPEG) on a worker thread, in the order asked; each
// picture arrives on the main thread through the MainThreadQueue, so a list screen can show
// its pictures as they come without holding up a frame.
class AsyncImageDecoder {
public:
    // Receives the picture, or nullopt when the file is missing or not an image.
    using Callback = std::function<void(std::optional<Image> image)>;

    // Pending decodes are dropped without a completion when the decoder goes.
    AsyncImageDecoder() = default;
    AsyncImageDecoder(const AsyncImageDecoder&) = delete;
    AsyncImageDecoder& operator=(const AsyncImageDecoder&) = delete;

    // The process-wide decoder, started on first use.
    static AsyncImageDecoder& Instance();

    // Dropping or cancelling the handle skips the decode if it has not run yet, and the
    // callback never runs.
    TaskHandle Decode(std::filesystem::path file, Callback onDecoded);

private:
    SerialWorker worker;
};

}  // namespace ds
