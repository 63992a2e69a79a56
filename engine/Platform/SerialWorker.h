#pragma once

#include "engine/Core/MainThreadQueue.h"
#include "engine/Platform/TaskHandle.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace ds {

// One worker thread that runs its tasks one at a time, in the order posted. Tasks still
// queued when it is destroyed are dropped; the one running is finished first.
class SerialWorker {
public:
    SerialWorker();
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    void Post(std::function<void()> task);

    // Runs `work` on this worker and hands its result to `onDone` on the main thread (through
    // the MainThreadQueue). Cancelling or dropping the handle skips the work if it has not
    // started and stops `onDone` from ever running.
    template <class Result, class Work>
    TaskHandle Run(Work work, std::function<void(Result)> onDone) {
        struct State {
            std::atomic<bool> cancelled{false};
            // Touched on the main thread only.
            std::function<void(Result)> callback;
        };
        auto state = std::make_shared<State>();
        state->callback = std::move(onDone);
        Post([state, work = std::move(work)]() mutable {
            if (state->cancelled.load())
                return;
            MainThreadQueue::Instance().Post([state, result = work()]() mutable {
                if (state->cancelled.load())
                    return;
                auto callback = std::exchange(state->callback, nullptr);
                if (callback)
                    callback(std::move(result));
            });
        });
        return TaskHandle([state] {
            state->cancelled = true;
            state->callback = nullptr;
        });
    }

private:
    void Loop();

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> tasks;
    bool stopping = false;
    std::thread worker;
};

}  // namespace ds
