#pragma once

#include "engine/Platform/Image.h"
#include "engine/Platform/TaskHandle.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace ds {

// Reads and decodes image files (PNG or JPEG) on a worker thread, in the order asked; each
// picture arrives on the main thread through the MainThreadQueue, so a list screen can show
// its pictures as they come without holding up a frame.
class AsyncImageDecoder {
public:
    // Receives the picture, or nullopt when the file is missing or not an image.
    using Callback = std::function<void(std::optional<Image> image)>;

    AsyncImageDecoder();
    // Pending decodes are dropped without a completion.
    ~AsyncImageDecoder();
    AsyncImageDecoder(const AsyncImageDecoder&) = delete;
    AsyncImageDecoder& operator=(const AsyncImageDecoder&) = delete;

    // The process-wide decoder, started on first use.
    static AsyncImageDecoder& Instance();

    // Dropping or cancelling the handle skips the decode if it has not run yet, and the
    // callback never runs.
    TaskHandle Decode(std::filesystem::path file, Callback onDecoded);

private:
    struct State;
    struct Job {
        std::filesystem::path file;
        std::shared_ptr<State> state;
    };

    void Run();

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool stopping = false;
    std::thread worker;
};

}  // namespace ds
