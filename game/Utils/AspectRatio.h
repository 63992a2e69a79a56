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
};

}  // namespace game
