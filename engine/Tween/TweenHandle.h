#pragma once

#include "engine/Core/Routine.h"
#include "engine/Tween/Tween.h"

#include <functional>
#include <memory>
#include <utility>

namespace ds {

// A safe reference to a tween: once the tween is over or killed every call does nothing and the
// queries answer false. Awaiting it in a routine waits until the tween completes or is killed.
class TweenRef {
public:
    TweenRef() = default;
    explicit TweenRef(std::weak_ptr<Tween> t) : tween(std::move(t)) {}

    bool IsActive() const;
    // Active and not paused (a tween waiting out its delay is playing).
    bool IsPlaying() const;
    void Pause() const;
    void Play() const;
    // Stops the tween; with `complete` it first jumps to its end and runs the completion.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }
    // Seconds played past the delay; 0 once the tween is gone.
    double Elapsed() const;
    // Seconds of one loop (all loops with `includeLoops`), without the delay.
    double Duration(bool includeLoops = false) const;

    bool await_ready() const noexcept { return !IsActive(); }
    void await_suspend(Routine::Handle caller) const;
    void await_resume() const noexcept {}

    std::shared_ptr<Tween> Lock() const { return tween.lock(); }

protected:
    template <typename F>
    void With(F&& change) const {
        if (auto t = tween.lock(); t && t->IsActive())
            change(*t);
    }

    std::weak_ptr<Tween> tween;
};

// The chainable settings shared by tween and sequence handles:
// `Tweens::Move(t, to, 0.3f).SetEase(Ease::OutQuad).SetDelay(0.1f).OnComplete(done);`
template <typename Self>
class BasicTweenHandle : public TweenRef {
public:
    using TweenRef::TweenRef;

    Self SetEase(Ease value) const {
        With([&](Tween& t) {
            t.ease = value;
            t.easeCurve.reset();
        });
        return self();
    }
    // Eases by a curve over the time fraction 0..1.
    Self SetEase(const AnimationCurve& curve) const {
        With([&](Tween& t) { t.easeCurve = std::make_shared<const AnimationCurve>(curve); });
        return self();
    }
    Self SetDelay(double seconds) const {
        With([&](Tween& t) { t.delay = seconds > 0.0 ? seconds : 0.0; });
        return self();
    }
    // `count` loops in all (-1: forever); Yoyo plays every second loop backwards.
    Self SetLoops(int count, LoopType type = LoopType::Restart) const {
        With([&](Tween& t) {
            t.loops = count == 0 ? 1 : count;
            t.loopType = type;
        });
        return self();
    }
    // Real time keeps running while the game's time scale is 0.
    Self SetUpdate(TweenClock clock) const {
        With([&](Tween& t) { t.clock = clock; });
        return self();
    }
    Self SetRelative(bool value = true) const {
        With([&](Tween& t) { t.SetRelative(value); });
        return self();
    }
    Self SetLink(const GameObject& target,
                 LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy) const {
        With([&](Tween& t) { t.SetLink(target, behaviour); });
        return self();
    }
    Self SetLink(const Component& target,
                 LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy) const {
        With([&](Tween& t) { t.SetLink(target, behaviour); });
        return self();
    }
    Self OnStart(std::function<void()> callback) const {
        With([&](Tween& t) { t.onStart = std::move(callback); });
        return self();
    }
    Self OnUpdate(std::function<void()> callback) const {
        With([&](Tween& t) { t.onUpdate = std::move(callback); });
        return self();
    }
    Self OnStepComplete(std::function<void()> callback) const {
        With([&](Tween& t) { t.onStepComplete = std::move(callback); });
        return self();
    }
    Self OnComplete(std::function<void()> callback) const {
        With([&](Tween& t) { t.onComplete = std::move(callback); });
        return self();
    }

private:
    Self self() const { return static_cast<const Self&>(*this); }
};

// A handle to one value tween.
class TweenHandle : public BasicTweenHandle<TweenHandle> {
public:
    using BasicTweenHandle::BasicTweenHandle;
};

}  // namespace ds
