#include "engine/Platform/AsyncImageDecoder.h"

#include "engine/Core/Log.h"
#include "engine/Core/MainThreadQueue.h"
#include "engine/Platform/ImageCodec.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <vector>

namespace ds {

namespace {

// Files larger than this are not pictures the game wrote.
constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

std::optional<Image> ReadAndDecode(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > kMaxFileBytes) {
        Log::Warning("Image {} is missing or too large", file.filename().string());
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    if (!in) {
        Log::Warning("Image {} could not be read", file.filename().string());
        return std::nullopt;
    }
    return ImageCodec::Decode(bytes);
}

}  // namespace

struct AsyncImageDecoder::State {
    std::atomic<bool> cancelled{false};
    // Touched on the main thread only.
    Callback callback;
};

AsyncImageDecoder::AsyncImageDecoder() : worker([this] { Run(); }) {}

AsyncImageDecoder::~AsyncImageDecoder() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    worker.join();
}

AsyncImageDecoder& AsyncImageDecoder::Instance() {
    static AsyncImageDecoder decoder;
    return decoder;
}

TaskHandle AsyncImageDecoder::Decode(std::filesystem::path file, Callback onDecoded) {
    auto state = std::make_shared<State>();
    state->callback = std::move(onDecoded);
    {
        std::lock_guard lock(mutex);
        jobs.push_back(Job{std::move(file), state});
    }
    wake.notify_one();
    return TaskHandle([state] {
        state->cancelled = true;
        state->callback = nullptr;
    });
}

void AsyncImageDecoder::Run() {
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
        std::optional<Image> image = ReadAndDecode(job.file);
        MainThreadQueue::Instance().Post(
            [state = std::move(job.state), image = std::move(image)]() mutable {
                if (state->cancelled.load())
                    return;
                Callback callback = std::move(state->callback);
                state->callback = nullptr;
                if (callback)
                    callback(std::move(image));
            });
    }
}

}  // namespace ds
