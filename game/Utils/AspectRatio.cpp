/*
 * Computes the screen's width / height and blends values by it.
 */
#include "game/Utils/AspectRatio.h"

#include <algorithm>

#include "engine/Core/Screen.h"

namespace game {

float AspectRatio::GetAspectRatio() {
    const int height = ds::Screen::Height();
    // A height of 0 gives 0, which counts as not a tablet.
    return height > 0 ? static_cast<float>(ds::Screen::Width()) / static_cast<float>(height) : 0.0f;
}

bool AspectRatio::IsIpadAspectRatio() {
    return GetAspectRatio() > kTabletRatio;
}

float AspectRatio::Between(float aspect, float minAspect, float maxAspect, float atMin,
                           float atMax) {
    const float range = maxAspect - minAspect;
    // With limits 0.5 and 0.7, an aspect of 0.6 gives t = 0.5, halfway from atMin to atMax.
    const float t = range != 0.0f ? std::clamp((aspect - minAspect) / range, 0.0f, 1.0f) : 1.0f;
    return atMin + (atMax - atMin) * t;
}

}  // namespace game
