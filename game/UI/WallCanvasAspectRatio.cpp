/*
 * Scales the wall canvas when enabled, if the aspect ratio exceeds the threshold; otherwise its
 * scale is left alone.
 */
#include "game/UI/WallCanvasAspectRatio.h"

#include "game/Utils/AspectRatio.h"

namespace game {

float WallCanvasAspectRatio::ScaleFor(float ratio, float threshold) {
    // Ratio 0.75 with threshold 0.6 gives 0.8475. Just past the threshold the scale starts near
    // 0.93, not 1.
    return (threshold - ratio) * 0.55f + 0.93f;
}

void WallCanvasAspectRatio::OnEnable() {
    const float r = AspectRatio::GetAspectRatio();
    ds::GameObject* canvas = canvasTransform.get();
    if (canvas != nullptr && r > thresholdRatio)
        canvas->transform().SetLocalScale(glm::vec3(ScaleFor(r, thresholdRatio)));
}

}  // namespace game
