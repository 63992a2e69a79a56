#include "engine/Tween/TweenHandle.h"

#include "engine/Tween/Sequence.h"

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

double TweenRef::Duration(bool includeLoops) const {
    auto t = tween.lock();
    if (!t)
        return 0.0;
    return includeLoops ? t->FullDuration() : t->Duration();
}

void TweenRef::await_suspend(Routine::Handle caller) const {
    std::weak_ptr<Tween> weak = tween;
    detail::SetWait(caller, RoutineWait::Make(RoutineWait::Kind::Until, 0.0, [weak] {
                        auto t = weak.lock();
                        return !t || !t->IsActive();
                    }));
}

namespace {
template <typename F>
void WithSequence(const SequenceHandle& handle, F&& change) {
    if (auto t = handle.Lock(); t && t->IsActive())
        change(static_cast<Sequence&>(*t));
}
}  // namespace

SequenceHandle SequenceHandle::Append(const TweenRef& member) const {
    WithSequence(*this, [&](Sequence& s) { s.Append(member.Lock()); });
    return *this;
}

SequenceHandle SequenceHandle::Join(const TweenRef& member) const {
    WithSequence(*this, [&](Sequence& s) { s.Join(member.Lock()); });
    return *this;
}

SequenceHandle SequenceHandle::Insert(double at, const TweenRef& member) const {
    WithSequence(*this, [&](Sequence& s) { s.Insert(at, member.Lock()); });
    return *this;
}

SequenceHandle SequenceHandle::AppendInterval(double seconds) const {
    WithSequence(*this, [&](Sequence& s) { s.AppendInterval(seconds); });
    return *this;
}

SequenceHandle SequenceHandle::AppendCallback(std::function<void()> callback) const {
    WithSequence(*this, [&](Sequence& s) { s.AppendCallback(std::move(callback)); });
    return *this;
}

SequenceHandle SequenceHandle::InsertCallback(double at, std::function<void()> callback) const {
    WithSequence(*this, [&](Sequence& s) { s.InsertCallback(at, std::move(callback)); });
    return *this;
}

}  // namespace ds
