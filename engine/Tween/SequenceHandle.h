#pragma once

#include "engine/Tween/TweenHandle.h"

#include <functional>

namespace ds {

// A handle to a sequence, with the calls that build its timeline.
class SequenceHandle : public BasicTweenHandle<SequenceHandle> {
public:
    using BasicTweenHandle::BasicTweenHandle;

    SequenceHandle Append(const TweenRef& member) const;
    SequenceHandle Join(const TweenRef& member) const;
    SequenceHandle Insert(double at, const TweenRef& member) const;
    SequenceHandle AppendInterval(double seconds) const;
    SequenceHandle AppendCallback(std::function<void()> callback) const;
    SequenceHandle InsertCallback(double at, std::function<void()> callback) const;
};

}  // namespace ds
