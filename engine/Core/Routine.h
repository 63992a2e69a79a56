#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace ds {

class Component;
struct RoutineRecord;

// What a suspended routine waits for before the scheduler resumes it.
struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;  // GameSeconds / RealSeconds: the length of the wait
    double until = 0.0;    // the deadline, set when the wait begins
    long long frame = 0;   // frame in which the wait began
    bool beganAtEndOfFrame = false;
    std::function<bool()> ready;  // Until: resume once this returns true

    static RoutineWait Make(Kind kind, double seconds = 0.0, std::function<bool()> ready = {}) {
        RoutineWait wait;
        wait.kind = kind;
        wait.seconds = seconds;
        wait.ready = std::move(ready);
        return wait;
    }
};

// A timed routine written as a C++20 coroutine: `Routine Fade() { co_await WaitSeconds(1); }`.
// Start it with Component::StartRoutine, or co_await it from another routine to run it nested.
class Routine {
public:
    struct promise_type {
        RoutineRecord* record = nullptr;
        std::coroutine_handle<promise_type> parent;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle)
                handle.destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle)
            handle.destroy();
    }

    // Awaiting a routine runs it nested: the caller continues when it ends.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept;
    void await_resume() const noexcept {}

    Handle Release() { return std::exchange(handle, {}); }

private:
    Handle handle;
};

// The scheduler's bookkeeping for one started routine and its chain of nested routines.
struct RoutineRecord {
    Routine::Handle root;
    Routine::Handle leaf;
    Component* owner = nullptr;
    RoutineWait wait;
    bool done = false;
    bool stopped = false;
    bool running = false;
};

// Refers to a started routine; lets its starter stop it, await it or ask whether it ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineRecord> r) : record(std::move(r)) {}
    // True while the routine has neither finished nor been stopped.
    bool Running() const;
    void Stop();

    // Awaiting a handle waits until that routine finishes or is stopped.
    bool await_ready() const noexcept { return !Running(); }
    void await_suspend(Routine::Handle caller) const;
    void await_resume() const noexcept {}

private:
    std::weak_ptr<RoutineRecord> record;
};

namespace detail {
// Parks the awaiting routine's leaf on a wait condition.
void SetWait(Routine::Handle caller, RoutineWait wait);

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle caller) { SetWait(caller, std::move(wait)); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes after `seconds` of game time (never while the time scale is 0).
detail::WaitAwaiter WaitSeconds(double seconds);
// Resumes after `seconds` of unscaled real time.
detail::WaitAwaiter WaitRealSeconds(double seconds);
// Resumes in the next frame's routine phase.
detail::WaitAwaiter NextFrame();
// Resumes at the end of the current frame, after rendering.
detail::WaitAwaiter EndOfFrame();
// Resumes in the first routine phase (from the next frame on) in which `predicate` is true.
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);

// A value that arrives later on the main thread (a web reply, an encoded image, a dialog).
template <typename T>
class AsyncResult {
public:
    AsyncResult() : state(std::make_shared<std::optional<T>>()) {}
    void Resolve(T value) const { *state = std::move(value); }
    bool Ready() const { return state->has_value(); }
    const T& Value() const { return **state; }

    // Awaiting waits for Resolve and yields the value.
    bool await_ready() const noexcept { return Ready(); }
    void await_suspend(Routine::Handle caller) const {
        auto s = state;
        detail::SetWait(caller, RoutineWait::Make(RoutineWait::Kind::Until, 0.0,
                                                  [s] { return s->has_value(); }));
    }
    T await_resume() const { return **state; }

private:
    std::shared_ptr<std::optional<T>> state;
};

}  // namespace ds
