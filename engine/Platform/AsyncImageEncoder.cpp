#include "engine/Platform/AsyncImageEncoder.h"

#include "engine/Core/MainThreadQueue.h"
#include "engine/Platform/ImageCodec.h"

#include <atomic>

namespace ds {

struct AsyncImageEncoder::State {
    std::atomic<bool> cancelled{false};
    // Touched on the main thread only.
    Callback callback;
};

AsyncImageEncoder::AsyncImageEncoder() : worker([this] { Run(); }) {}

AsyncImageEncoder::~AsyncImageEncoder() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    worker.join();
}

AsyncImageEncoder& AsyncImageEncoder::Instance() {
    static AsyncImageEncoder encoder;
    return encoder;
}

TaskHandle AsyncImageEncoder::Encode(const Image& image, ImageFormat format, Callback onEncoded) {
    // Copy into a buffer an earlier encode gave back: its pages are already mapped, which
    // saves the page faults of a fresh allocation of this size.
    Image copy;
    {
        std::lock_guard lock(mutex);
        copy.pixels.swap(spare);
    }
    copy.width = image.width;
    copy.height = image.height;
    copy.pixels.assign(image.pixels.begin(), image.pixels.end());
    return Encode(std::move(copy), format, std::move(onEncoded));
}

TaskHandle AsyncImageEncoder::Encode(Image&& image, ImageFormat format, Callback onEncoded) {
    auto state = std::make_shared<State>();
    state->callback = std::move(onEncoded);
    {
        std::lock_guard lock(mutex);
        jobs.push_back(Job{std::move(image), format, state});
    }
    wake.notify_one();
    return TaskHandle([state] {
        state->cancelled = true;
        state->callback = nullptr;
    });
}

void AsyncImageEncoder::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (stopping)
                return;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        if (job.state->cancelled.load())
            continue;
        std::vector<std::uint8_t> bytes = job.format == ImageFormat::Png
                                              ? ImageCodec::EncodePng(job.image)
                                              : ImageCodec::EncodeJpeg(job.image);
        {
            std::lock_guard lock(mutex);
            if (job.image.pixels.capacity() > spare.capacity())
                spare.swap(job.image.pixels);
        }
        job.image = Image();
        MainThreadQueue::Instance().Post(
            [state = std::move(job.state), bytes = std::move(bytes)]() mutable {
                if (state->cancelled.load())
                    return;
                Callback callback = std::move(state->callback);
                state->callback = nullptr;
                if (callback)
                    callback(std::move(bytes));
            });
    }
}

}  // namespace ds
