/*
 * Plays a timeline: a delay, then loops of Duration() seconds, shown through the subclass's
 * Render. Step adds frame time and passes the new position to GoTo, which starts the tween if
 * needed, finishes the loops it passes, renders and runs the callbacks. A callback may kill the
 * tween or destroy its target, so the killed state is checked again before going on. GoTo only
 * marks a tween completed and can move it back again; Step and Kill end it for good.
 */
#include "engine/Tween/Tween.h"

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace ds {

namespace {
// Frame times are floats summed in doubles: closer than this to an end counts as there.
constexpr double kEpsilon = 1e-6;
// A loop shorter than this is over at once.
constexpr double kInstant = 1e-5;
}  // namespace

void Tween::SetLink(const GameObject& target, LinkBehaviour behaviour) {
    linkTarget = &target;
    linkObject = &target;
    linkComponent = nullptr;
    // The weak reference tells LinkBroken whether the raw pointers may still be followed, without
    // keeping the target alive.
    linkLife = target.Alive();
    killOnDeactivate = behaviour == LinkBehaviour::KillOnDeactivate;
}

void Tween::SetLink(const Component& target, LinkBehaviour behaviour) {
    linkTarget = &target;
    linkObject = nullptr;
    linkComponent = &target;
    linkLife = target.Alive();
    killOnDeactivate = behaviour == LinkBehaviour::KillOnDeactivate;
}

bool Tween::LinkBroken() const {
    if (!linkTarget)
        return false;
    // Must come before the pointer checks: after expiry the pointers dangle and may only be
    // compared.
    if (linkLife.expired())
        return true;
    if (linkObject)
        return linkObject->IsDestroyed() || (killOnDeactivate && !linkObject->activeInHierarchy());
    return linkComponent->IsDestroyed() ||
           (killOnDeactivate && !linkComponent->IsActiveAndEnabled());
}

double Tween::FullDuration() const {
    if (loops < 0)
        return std::numeric_limits<double>::infinity();
    return Duration() * std::max(loops, 1);
}

float Tween::EaseOf(double fraction) const {
    const auto t = static_cast<float>(fraction);
    if (easeCurve)
        return t <= 0.0f ? easeCurve->Evaluate(0.0f) : easeCurve->Evaluate(std::min(t, 1.0f));
    return EaseValue(ease, t);
}

void Tween::Invoke(std::function<void()>& slot) {
    if (!slot)
        return;
    // Moved out so that a callback assigning to its own slot does not destroy the function that is
    // running.
    std::function<void()> call = std::move(slot);
    slot = nullptr;
    // A failing callback is logged; the tween and the frame go on.
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("Tween callback failed: {}", e.what());
    } catch (...) {
        Log::Error("Tween callback failed with an unknown exception");
    }
    // Put back for the next call, unless the callback installed a replacement.
    if (!slot)
        slot = std::move(call);
}

bool Tween::Gone() {
    if (!killed && LinkBroken())
        killed = true;
    return killed;
}

void Tween::StartUp() {
    // Set first, so that a Kill(true) from onStart, which comes back through GoTo, does not start
    // the tween twice.
    started = true;
    OnStartup();
    Invoke(onStart);
}

void Tween::Step(double dt) {
    if (killed || paused)
        return;
    if (LinkBroken()) {
        killed = true;  // silently: the target is gone
        return;
    }
    stepped = true;
    if (!delayDone) {
        delayElapsed += dt;
        if (delayElapsed < delay - kEpsilon)
            return;
        // Time beyond the delay goes to the timeline: with a delay of 0.5 and frames of 0.2, the
        // third frame reaches 0.6 and plays 0.1.
        dt = std::max(0.0, delayElapsed - delay);
        delayDone = true;
    }
    GoTo(position + dt);
    if (completed)
        killed = true;
}

// The exact end belongs to the last loop, not to one after it: for 3 loops of 2 seconds, 4.0 gives
// loop 2 and 6.0 also gives 2.
long long Tween::LoopIndex(double at, double loopLength) const {
    if (loops >= 0 && at >= FullDuration())
        return std::max(loops, 1) - 1;
    return static_cast<long long>(std::floor(at / loopLength));
}

void Tween::RenderLoop(long long loop, double local, double loopLength) {
    double fraction = std::clamp(local / loopLength, 0.0, 1.0);
    // Odd loops run backwards: a quarter of the way into loop 1 is rendered at 0.75.
    if (loopType == LoopType::Yoyo && loop % 2 == 1)
        fraction = 1.0 - fraction;
    Render(fraction);
}

void Tween::GoTo(double target) {
    if (killed)
        return;
    if (!started) {
        StartUp();
        if (Gone())
            return;
    }
    const double length = Duration();
    if (length < kInstant) {
        if (completed)
            return;
        // Over at once: a yoyo with an even loop count ends where it began.
        const int count = std::max(loops, 1);
        Render(loopType == LoopType::Yoyo && count % 2 == 0 ? 0.0 : 1.0);
        completed = true;
        Invoke(onUpdate);
        if (killed)
            return;
        Invoke(onStepComplete);
        if (killed)
            return;
        Invoke(onComplete);
        return;
    }
    const double full = FullDuration();
    target = std::clamp(target, 0.0, full);
    if (full - target < kEpsilon)
        target = full;
    const long long newLoop = LoopIndex(target, length);
    if (target >= position) {
        // Finish every loop passed on the way.
        for (long long loop = LoopIndex(position, length); loop < newLoop; ++loop) {
            RenderLoop(loop, length, length);
            Invoke(onStepComplete);
            if (Gone())
                return;
            // A restarting loop begins from the start values again; a yoyo goes on from where the
            // last loop ended.
            if (loopType == LoopType::Restart)
                OnRewind();
        }
    } else {
        // Moving back reopens the timeline, so reaching the end again runs the completion again.
        completed = false;
    }
    position = target;
    RenderLoop(newLoop, target - static_cast<double>(newLoop) * length, length);
    Invoke(onUpdate);
    if (killed)
        return;
    if (target >= full && !completed) {
        completed = true;
        Invoke(onStepComplete);
        if (killed)
            return;
        Invoke(onComplete);
    }
}

// Leaves `started` set, so the captured start values are kept and onStart does not run again. A
// tween that never started has nothing to put back.
void Tween::Rewind() {
    if (!started)
        return;
    position = 0.0;
    completed = false;
    OnRewind();
}

void Tween::Kill(bool complete) {
    if (killed)
        return;
    // A target that is gone is never touched, not even to complete.
    if (complete && !completed && !LinkBroken()) {
        delayDone = true;
        const double full = FullDuration();
        // GoTo cannot be given an infinite target, so endless tweens are ended separately.
        if (std::isfinite(full)) {
            GoTo(full);
        } else {
            // Endless: finish the loop it is in.
            if (!started)
                StartUp();
            const double length = Duration();
            if (!killed && length >= kInstant)
                RenderLoop(LoopIndex(position, length), length, length);
            completed = true;
            if (!killed)
                Invoke(onComplete);
        }
    }
    killed = true;
}

}  // namespace ds
