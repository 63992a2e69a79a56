/*
 * Post hands tasks through a mutex-guarded queue to Loop on the worker thread.
 */
#include "engine/Platform/SerialWorker.h"

namespace ds {

// The thread is declared last, so the members Loop uses exist before it starts.
SerialWorker::SerialWorker() : worker([this] { Loop(); }) {}

SerialWorker::~SerialWorker() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    worker.join();
}

void SerialWorker::Post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex);
        tasks.push_back(std::move(task));
    }
    wake.notify_one();
}

void SerialWorker::Loop() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !tasks.empty(); });
            if (stopping)
                return;
            task = std::move(tasks.front());
            tasks.pop_front();
        }
        // The mutex is free here, so a task may itself call Post.
        task();
    }
}

}  // namespace ds
