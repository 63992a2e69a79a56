#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace ds {

// Work posted from any thread, run on the main thread when the frame loop drains the queue.
class MainThreadQueue {
public:
    static MainThreadQueue& Instance();

    // Thread-safe: queue a task for the next drain.
    void Post(std::function<void()> task);
    // Runs every task queued so far, on the calling (main) thread; returns how many ran.
    int Drain();
    bool Empty() const;

private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> tasks;
};

}  // namespace ds
