/*
 * Answers queries about a tween and controls it through a weak reference. Each call locks it only
 * for its own length, so holding a handle does not keep a tween alive.
 */
#include "engine/Tween/TweenHandle.h"

namespace ds {

bool TweenRef::IsActive() const {
    auto t = tween.lock();
    return t && t->IsActive();
}

bool TweenRef::IsPlaying() const {
    auto t = tween.lock();
    return t && t->IsPlaying();
}

void TweenRef::Pause() const {
    With([](Tween& t) { t.SetPaused(true); });
}

void TweenRef::Play() const {
    With([](Tween& t) { t.SetPaused(false); });
}

void TweenRef::Kill(bool complete) const {
    // Held for the call: completion callbacks may drop the last other reference.
    if (auto t = tween.lock())
        t->Kill(complete);
}

double TweenRef::Elapsed() const {
    auto t = tween.lock();
    return t && t->IsActive() ? t->Position() : 0.0;
}

// Unlike Elapsed, this still answers for a killed tween while something holds it.
double TweenRef::Duration(bool includeLoops) const {
    auto t = tween.lock();
    if (!t)
        return 0.0;
    return includeLoops ? t->FullDuration() : t->Duration();
}

void TweenRef::await_suspend(Routine::Handle caller) const {
    // The condition captures its own weak reference, so it depends neither on this object nor on
    // the tween staying alive.
    std::weak_ptr<Tween> weak = tween;
    detail::SetWait(caller, RoutineWait::Make(RoutineWait::Kind::Until, 0.0, [weak] {
                        auto t = weak.lock();
                        return !t || !t->IsActive();
                    }));
}

}  // namespace ds
