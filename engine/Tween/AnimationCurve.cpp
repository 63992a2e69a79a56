/*
 * Keeps keyframes sorted by time and evaluates the cubic between the two that surround a given
 * time. The constructor and AddKey both uphold that order, which the binary search in Evaluate
 * relies on.
 */
#include "engine/Tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace ds {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keyframes(std::move(keys)) {
    // Stable, so keys with equal times keep their given order and form a jump.
    std::stable_sort(keyframes.begin(), keyframes.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

void AnimationCurve::AddKey(const Keyframe& key) {
    // Goes after keys of equal time, matching the constructor's order.
    const auto at = std::upper_bound(keyframes.begin(), keyframes.end(), key.time,
                                     [](float time, const Keyframe& k) { return time < k.time; });
    keyframes.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keyframes.empty())
        return 0.0f;
    // Written as a negation so that a NaN time also returns the first value.
    if (!(time > keyframes.front().time))
        return keyframes.front().value;
    if (time >= keyframes.back().time)
        return keyframes.back().value;
    // The returns above guarantee a key on either side of time, so both next - 1 and next are
    // valid.
    const auto next = std::upper_bound(keyframes.begin(), keyframes.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    if (span <= 0.0f)
        return b.value;
    // Without this, an infinite tangent would spoil the sum below with infinity or NaN.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent))
        return a.value;
    // Tangents are slopes per unit of time, hence the factor span. EaseInOut(0, 0, 1, 10) at 0.25
    // has h01 = 0.15625 and returns 1.5625.
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace ds
