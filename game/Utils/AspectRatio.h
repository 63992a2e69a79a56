#pragma once

namespace game {

// The screen's shape.
class AspectRatio {
public:
    // Above this width / height a screen is laid out as a tablet.
    static constexpr float kTabletRatio = 0.7f;
    // Screen width / height.
    static float GetAspectRatio();
    static bool IsIpadAspectRatio();
    // A value that follows the screen's shape: atMin for an aspect of minAspect or less, atMax
    // from maxAspect on (and when the two are equal), in proportion between.
    static float Between(float aspect, float minAspect, float maxAspect, float atMin, float atMax);
};

}  // namespace game
