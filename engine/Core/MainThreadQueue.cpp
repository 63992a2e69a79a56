#include "engine/Core/MainThreadQueue.h"

namespace ds {

MainThreadQueue& MainThreadQueue::Instance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::Post(std::function<void()> task) {
    std::lock_guard lock(mutex);
    tasks.push_back(std::move(task));
}

int MainThreadQueue::Drain() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(mutex);
        ready.swap(tasks);
    }
    // Tasks posted while draining wait for the next drain, so one frame never loops forever.
    for (auto& task : ready) {
        task();
    }
    return static_cast<int>(ready.size());
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(mutex);
    return tasks.empty();
}

}  // namespace ds
