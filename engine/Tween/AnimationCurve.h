#pragma once

#include <vector>

namespace ds {

// One key of a curve: the value at a time and the slopes arriving and leaving. An infinite
// tangent makes the segment a step that holds the earlier key's value.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A curve through keyframes, cubic Hermite between neighbours; before the first key it holds
// the first value, after the last key the last value. Used for eases drawn by an artist.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line (tangents equal to its slope).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends: a smooth start and stop.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keyframes; }
    void AddKey(const Keyframe& key);

private:
    std::vector<Keyframe> keyframes;
};

}  // namespace ds
