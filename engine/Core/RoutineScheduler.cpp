/*
 * Runs coroutine routines frame by frame. Start resumes a routine at once; when it awaits a wait
 * object, SetWait writes the condition into the routine's record and control returns to Resume.
 * RunPhase later tests each record's wait against the clocks and resumes the record's leaf, the
 * innermost suspended coroutine. Nested routines share their caller's record: awaiting one moves
 * the leaf down, and its final suspend moves the leaf back up. Records that are done or stopped
 * lose their frames and are then swept.
 */
#include "engine/Core/RoutineScheduler.h"

#include "engine/Core/Log.h"
#include "engine/Core/Time.h"

#include <algorithm>
#include <exception>

namespace ds {

namespace {
// File-level because SetWait has no scheduler object at hand; it reads this through
// InEndOfFramePhase.
bool gInEndOfFramePhase = false;

// Emptying root before the destroy makes a second call, even one from a destructor run by it, do
// nothing.
void DestroyFrames(RoutineRecord& record) {
    if (record.root) {
        // Destroying the root destroys the nested routines it holds as locals.
        std::exchange(record.root, {}).destroy();
        record.leaf = {};
    }
}
}  // namespace

// ---- coroutine plumbing -------------------------------------------------------------------

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& promise = h.promise();
    RoutineRecord* record = promise.record;
    // A nested routine that ends hands control straight to its caller. After a stop or a failure
    // the caller must not continue, so control goes back to Resume, which destroys the chain.
    if (promise.parent && record && !record->stopped) {
        record->leaf = promise.parent;
        return promise.parent;
    }
    if (record && !promise.parent)
        record->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Routine failed: {}", e.what());
    } catch (...) {
        Log::Error("Routine failed with an unknown exception");
    }
    // This runs before the final suspend, so a failure in a nested routine also ends the routines
    // awaiting it.
    if (record)
        record->stopped = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
    auto& child = handle.promise();
    child.parent = caller;
    // Sharing the record makes waits inside the child park the whole chain; returning the handle
    // starts the child at once.
    child.record = caller.promise().record;
    if (child.record)
        child.record->leaf = handle;
    return handle;
}

bool RoutineHandle::Running() const {
    auto r = record.lock();
    return r && !r->done && !r->stopped;
}

void RoutineHandle::Stop() {
    if (auto r = record.lock())
        RoutineScheduler::Stop(*r);
}

void RoutineHandle::await_suspend(Routine::Handle caller) const {
    // A weak reference lets the awaited record go away while others wait on it; an expired one
    // counts as ended.
    std::weak_ptr<RoutineRecord> weak = record;
    detail::SetWait(caller, RoutineWait::Make(RoutineWait::Kind::Until, 0.0, [weak] {
                        auto r = weak.lock();
                        return !r || r->done || r->stopped;
                    }));
}

void detail::SetWait(Routine::Handle caller, RoutineWait wait) {
    RoutineRecord* record = caller.promise().record;
    if (!record)
        return;
    // Stamps the start that WaitIsOver compares with. A 1.5 second wait begun at game time 10.0
    // gets the deadline 11.5.
    wait.frame = Time::FrameCount();
    wait.beganAtEndOfFrame = RoutineScheduler::InEndOfFramePhase();
    if (wait.kind == RoutineWait::Kind::GameSeconds)
        wait.until = Time::GameTime() + wait.seconds;
    if (wait.kind == RoutineWait::Kind::RealSeconds) {
        wait.until = Time::UnscaledTime() + wait.seconds;
    }
    record->wait = std::move(wait);
}

detail::WaitAwaiter WaitSeconds(double seconds) {
    return {RoutineWait::Make(RoutineWait::Kind::GameSeconds, seconds)};
}
detail::WaitAwaiter WaitRealSeconds(double seconds) {
    return {RoutineWait::Make(RoutineWait::Kind::RealSeconds, seconds)};
}
detail::WaitAwaiter NextFrame() {
    return {RoutineWait::Make(RoutineWait::Kind::NextFrame)};
}
detail::WaitAwaiter EndOfFrame() {
    return {RoutineWait::Make(RoutineWait::Kind::EndOfFrame)};
}
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {RoutineWait::Make(RoutineWait::Kind::Until, 0.0, std::move(predicate))};
}

// ---- scheduler ----------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
    for (auto& record : records) DestroyFrames(*record);
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    auto handle = routine.Release();
    if (!handle)
        return {};
    auto record = std::make_shared<RoutineRecord>();
    record->root = record->leaf = handle;
    record->owner = owner;
    // The promise needs its record before the first resume, because SetWait and nested awaits read
    // it from there.
    handle.promise().record = record.get();
    records.push_back(record);
    Resume(*record);
    RoutineHandle result{record};
    Sweep();
    return result;
}

void RoutineScheduler::Stop(RoutineRecord& record) {
    if (record.done || record.stopped)
        return;
    record.stopped = true;
    // A running coroutine cannot have its frame destroyed under it; Resume does that once it
    // suspends.
    if (!record.running)
        DestroyFrames(record);
}

void RoutineScheduler::StopAll(Component* owner) {
    // Iterates over a copy, since destroying frames runs destructors that may start routines and
    // change the list.
    for (const auto& record : std::vector(records)) {
        if (record->owner == owner)
            Stop(*record);
    }
}

bool RoutineScheduler::InEndOfFramePhase() {
    return gInEndOfFramePhase;
}

void RoutineScheduler::Resume(RoutineRecord& record) {
    record.running = true;
    record.leaf.resume();
    record.running = false;
    if (record.done || record.stopped)
        DestroyFrames(record);
}

bool RoutineScheduler::WaitIsOver(const RoutineWait& wait, bool endOfFrame) {
    using Kind = RoutineWait::Kind;
    const long long frame = Time::FrameCount();
    if (wait.kind == Kind::EndOfFrame) {
        // A wait begun during frame 10's update ends at the end of frame 10; one begun in its
        // end-of-frame phase ends in frame 11.
        return endOfFrame && (frame > wait.frame || !wait.beganAtEndOfFrame);
    }
    // Other waits need a later frame, so even WaitSeconds(0) resumes in the next frame at the
    // earliest.
    if (endOfFrame || frame <= wait.frame)
        return false;
    switch (wait.kind) {
        case Kind::NextFrame:
            return true;
        case Kind::GameSeconds:
            return Time::GameTime() >= wait.until;
        case Kind::RealSeconds:
            return Time::UnscaledTime() >= wait.until;
        case Kind::Until:
            return !wait.ready || wait.ready();
        case Kind::EndOfFrame:
            break;
    }
    return false;
}

void RoutineScheduler::RunPhase(bool endOfFrame) {
    gInEndOfFramePhase = endOfFrame;
    // Routines started during this phase already ran up to their first wait.
    const auto snapshot = records;
    for (const auto& record : snapshot) {
        // A routine resumed earlier in this pass may have stopped this one.
        if (record->done || record->stopped || record->running)
            continue;
        if (WaitIsOver(record->wait, endOfFrame))
            Resume(*record);
    }
    gInEndOfFramePhase = false;
    Sweep();
}

void RoutineScheduler::RunUpdatePhase() {
    RunPhase(false);
}
void RoutineScheduler::RunEndOfFramePhase() {
    RunPhase(true);
}

void RoutineScheduler::Sweep() {
    // Running records stay, because a routine may call Start, and so Sweep, while Resume still
    // uses its record.
    std::erase_if(records, [](const auto& r) { return (r->done || r->stopped) && !r->running; });
}

}  // namespace ds
