#pragma once

#include "engine/Platform/Image.h"
#include "engine/Platform/TaskHandle.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ds {

enum class ImageFormat { Png, Jpeg };

// Encodes images on a worker thread. The caller pays only for the pixel copy (none when the
// image is moved in); the bytes arrive on the main thread through the MainThreadQueue.
class AsyncImageEncoder {
public:
    // Receives the encoded file, empty when encoding failed.
    using Callback = std::function<void(std::vector<std::uint8_t> bytes)>;

    AsyncImageEncoder();
    // Finishes nothing still queued: pending encodes are dropped without a completion.
    ~AsyncImageEncoder();
    AsyncImageEncoder(const AsyncImageEncoder&) = delete;
    AsyncImageEncoder& operator=(const AsyncImageEncoder&) = delete;

    // The process-wide encoder, started on first use.
    static AsyncImageEncoder& Instance();

    TaskHandle Encode(const Image& image, ImageFormat format, Callback onEncoded);
    TaskHandle Encode(Image&& image, ImageFormat format, Callback onEncoded);

private:
    struct State;
    struct Job {
        Image image;
        ImageFormat format = ImageFormat::Png;
        std::shared_ptr<State> state;
    };

    void Run();

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool stopping = false;
    // The pixel buffer of the last finished encode, kept for the next copy.
    std::vector<std::uint8_t> spare;
    std::thread worker;
};

}  // namespace ds
