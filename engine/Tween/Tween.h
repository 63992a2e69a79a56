#pragma once

#include "engine/Tween/AnimationCurve.h"
#include "engine/Tween/Ease.h"

#include <functional>
#include <memory>

namespace ds {

class Component;
class GameObject;
class Sequence;

enum class LoopType { Restart, Yoyo };
// Which clock drives a tween: game time (scaled, holds at time scale 0) or real time.
enum class TweenClock { Game, Real };
enum class LinkBehaviour { KillOnDestroy, KillOnDeactivate };

// The timeline shared by value tweens and sequences: delay, loops, ease, callbacks, the link to
// a target whose death kills the tween silently. Driven either by the TweenSystem (Step) or by
// an enclosing Sequence (GoTo). Code outside the engine holds a TweenHandle instead.
class Tween {
public:
    Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween() = default;

    // Settings: set before the tween starts.
    double delay = 0.0;
    int loops = 1;  // -1 repeats forever
    LoopType loopType = LoopType::Restart;
    TweenClock clock = TweenClock::Game;
    Ease ease = kDefaultEase;
    std::shared_ptr<const AnimationCurve> easeCurve;  // replaces `ease` when set
    std::function<void()> onStart;                    // once, when the delay is over
    std::function<void()> onUpdate;                   // after every change of value
    std::function<void()> onStepComplete;             // at the end of every loop
    std::function<void()> onComplete;                 // once, at the end of the last loop

    void SetLink(const GameObject& target, LinkBehaviour behaviour);
    void SetLink(const Component& target, LinkBehaviour behaviour);
    bool IsLinkedTo(const void* target) const { return linkTarget == target; }
    // True once the linked target is destroyed (or inactive, for KillOnDeactivate). Never
    // touches a target whose memory is gone.
    bool LinkBroken() const;

    // Value tweens take their end as an offset from the start value; sequences ignore it.
    virtual void SetRelative(bool) {}
    // Seconds of one loop, without the delay.
    virtual double Duration() const = 0;
    // Seconds of all loops, without the delay; infinite for endless loops.
    double FullDuration() const;

    // Advances by one frame of `dt` seconds: the delay first, then the timeline.
    void Step(double dt);
    // Moves to `target` seconds past the delay, running callbacks on the way.
    void GoTo(double target);
    // Stops for good; with `complete` it first jumps to the end and runs the completion.
    void Kill(bool complete = false);

    bool IsActive() const { return !killed; }
    bool IsPlaying() const { return !killed && !paused; }
    bool IsComplete() const { return completed; }
    bool HasStarted() const { return started; }
    bool IsNested() const { return parent != nullptr; }
    // Seconds played past the delay.
    double Position() const { return position; }
    void SetPaused(bool value) { paused = value; }

protected:
    // Captures start values; runs once, when the delay is over.
    virtual void OnStartup() {}
    // Shows the state at `fraction` (0..1) of one loop, the loop's direction already applied.
    virtual void Render(double fraction) = 0;
    // Puts the start values back (a sequence rewinding for its next loop).
    virtual void OnRewind() {}
    float EaseOf(double fraction) const;

private:
    friend class Sequence;
    friend class TweenSystem;

    // Runs a callback that may replace itself or kill the tween while it runs.
    static void Invoke(std::function<void()>& slot);
    void StartUp();
    // Killed, or killed now because a callback destroyed the target; then nothing is rendered.
    bool Gone();
    void Rewind();
    long long LoopIndex(double at, double loopLength) const;
    void RenderLoop(long long loop, double local, double loopLength);

    const void* linkTarget = nullptr;
    const GameObject* linkObject = nullptr;
    const Component* linkComponent = nullptr;
    std::weak_ptr<const bool> linkLife;
    bool killOnDeactivate = false;

    Sequence* parent = nullptr;
    double delayElapsed = 0.0;
    double position = 0.0;
    bool delayDone = false;
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool paused = false;
    bool stepped = false;  // has been advanced at least once
};

}  // namespace ds
