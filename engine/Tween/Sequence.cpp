/*
 * Plays tweens and callbacks from one list sorted by start time. Insertion is open until the
 * sequence starts; after that Render turns its progress into a timeline time and Visit brings each
 * item to it. lastTime tells Render which way the timeline is moving, and OnRewind puts it back to
 * zero.
 */
#include "engine/Tween/Sequence.h"

#include "engine/Core/Log.h"

#include <algorithm>
#include <cmath>

namespace ds {

Sequence::Sequence() {
    // Any other ease would warp the timeline and with it the pace of every member.
    ease = Ease::Linear;
}

bool Sequence::CanAdopt(const Tween& tween) const {
    if (HasStarted() || stepped) {
        Log::Error("Tween sequence: members cannot be added once it has started");
        return false;
    }
    if (tween.killed || tween.parent || tween.stepped || tween.started) {
        Log::Error("Tween sequence: only a fresh tween can join");
        return false;
    }
    // Walks up through the parents, because adopting an ancestor would close a loop in which
    // Duration calls itself without end.
    for (const Tween* t = this; t; t = t->parent) {
        if (t == &tween) {
            Log::Error("Tween sequence: a sequence cannot contain itself");
            return false;
        }
    }
    return true;
}

void Sequence::Place(Item item) {
    const auto at = std::upper_bound(items.begin(), items.end(), item.at,
                                     [](double time, const Item& i) { return time < i.at; });
    // Read before the move below. Callbacks set it too, so a Join after a callback starts at the
    // callback's time.
    lastStart = item.at;
    items.insert(at, std::move(item));
}

bool Sequence::Insert(double at, std::shared_ptr<Tween> tween) {
    if (!tween || !CanAdopt(*tween))
        return false;
    // An endless member would leave the timeline without a usable end.
    if (tween->loops < 0) {
        Log::Warning("Tween sequence: an endless member plays one loop");
        tween->loops = 1;
    }
    tween->parent = this;
    Place(Item{std::max(0.0, at), std::move(tween), {}, false});
    return true;
}

bool Sequence::Append(std::shared_ptr<Tween> tween) {
    return Insert(Duration(), std::move(tween));
}

bool Sequence::Join(std::shared_ptr<Tween> tween) {
    return Insert(lastStart, std::move(tween));
}

void Sequence::InsertCallback(double at, std::function<void()> callback) {
    if (HasStarted() || stepped) {
        Log::Error("Tween sequence: callbacks cannot be added once it has started");
        return;
    }
    Place(Item{std::max(0.0, at), nullptr, std::move(callback), false});
}

void Sequence::AppendCallback(std::function<void()> callback) {
    InsertCallback(Duration(), std::move(callback));
}

void Sequence::AppendInterval(double seconds) {
    // If the timeline ends at 2 and the gap is 0.5, the next Append starts at 2.5. A negative gap
    // counts as zero.
    gapEnd = Duration() + std::max(0.0, seconds);
}

double Sequence::Duration() const {
    double end = gapEnd;
    for (const Item& item : items) {
        // A member at 1 with a delay of 0.5 and a FullDuration of 2 ends at 3.5.
        const double length = item.tween ? item.tween->delay + item.tween->FullDuration() : 0.0;
        end = std::max(end, item.at + length);
    }
    return end;
}

bool Sequence::Visit(Item& item, double time) {
    if (!item.tween) {
        if (time < item.at) {
            item.fired = false;  // passed backwards: fires again on the way forward
        } else if (!item.fired) {
            item.fired = true;
            Invoke(item.callback);
        }
        return !killed;
    }
    Tween& member = *item.tween;
    if (member.killed)
        return true;
    const double local = time - item.at - member.delay;
    // A member that has started is let through even before its time, so that playing backwards
    // brings it to its own position 0.
    if (!member.started && local < 0.0)
        return true;
    if (member.LinkBroken()) {
        member.killed = true;  // muted silently
        return true;
    }
    const double full = member.FullDuration();
    const double clamped = std::clamp(local, 0.0, full);
    // Nothing to do if it is already there, except at the end: a member not yet marked completed
    // still needs GoTo.
    if (member.started && clamped == member.position && (member.completed || clamped < full))
        return true;
    member.GoTo(clamped);
    // A callback run by the member may have killed this sequence, which stops the pass.
    return !killed;
}

void Sequence::Render(double fraction) {
    const double time = EaseOf(fraction) * Duration();
    // Backwards the latest item goes first, so where members share a target the earlier one writes
    // last.
    if (time >= lastTime) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!Visit(items[i], time))
                return;
        }
    } else {
        for (std::size_t i = items.size(); i-- > 0;) {
            if (!Visit(items[i], time))
                return;
        }
    }
    lastTime = time;
}

void Sequence::OnRewind() {
    // Latest first, so that members sharing a target leave the earliest start value.
    for (std::size_t i = items.size(); i-- > 0;) {
        Item& item = items[i];
        item.fired = false;
        if (!item.tween || item.tween->killed)
            continue;
        if (item.tween->LinkBroken())
            item.tween->killed = true;  // muted silently
        else
            item.tween->Rewind();
    }
    // The next Render at time zero or later then counts as moving forward.
    lastTime = 0.0;
}

}  // namespace ds
