/*
 * Forwards the timeline-building calls of a handle to the sequence behind its weak reference. Each
 * call does nothing once the sequence is killed or freed, and returns a copy of the handle so that
 * calls can be chained.
 */
#include "engine/Tween/SequenceHandle.h"

#include "engine/Tween/Sequence.h"

namespace ds {

namespace {
template <typename F>
void WithSequence(const SequenceHandle& handle, F&& change) {
    // The lock keeps the sequence alive until the change is done. The static_cast checks nothing,
    // so the handle must have been made from a Sequence, as Tweens::Sequence does.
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
