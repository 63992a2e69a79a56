/*
 * Converts the device's safe insets to canvas units, using the larger of inset and strip, not
 * their sum: a 90-pixel notch with a 60-pixel strip at scale 2 gives 45.
 */
#include "engine/UI/ScreenEdges.h"

#include <algorithm>

#include "engine/Core/Screen.h"

namespace ds {

CanvasInsets CoveredEdges(float canvasScale, float topStrip, float bottomStrip) {
    const ScreenInsets device = Screen::SafeInsets();
    const float top = std::max(static_cast<float>(device.top), topStrip);
    const float bottom = std::max(static_cast<float>(device.bottom), bottomStrip);
    const float s = canvasScale > 0.0f ? canvasScale : 1.0f;
    return {static_cast<float>(device.left) / s, top / s, static_cast<float>(device.right) / s,
            bottom / s};
}

}  // namespace ds
