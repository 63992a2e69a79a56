#pragma once

#include <functional>
#include <utility>

namespace ds {

// Owns a pending asynchronous task: destroying or cancelling it means its completion never
// runs, even when it is already queued on the main thread.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::function<void()> cancelTask) : cancel(std::move(cancelTask)) {}
    TaskHandle(TaskHandle&& other) noexcept : cancel(std::exchange(other.cancel, nullptr)) {}
    TaskHandle& operator=(TaskHandle&& other) noexcept {
        if (this != &other) {
            Cancel();
            cancel = std::exchange(other.cancel, nullptr);
        }
        return *this;
    }
    TaskHandle(const TaskHandle&) = delete;
    TaskHandle& operator=(const TaskHandle&) = delete;
    ~TaskHandle() { Cancel(); }

    void Cancel() {
        if (cancel)
            std::exchange(cancel, nullptr)();
    }
    // Lets the task complete with no owner.
    void Release() { cancel = nullptr; }

private:
    std::function<void()> cancel;
};

}  // namespace ds
