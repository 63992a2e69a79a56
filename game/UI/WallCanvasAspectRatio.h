#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"

namespace ds {
class UIImage;
}

namespace game {

// Shrinks the painting on the menu wall on screens wider than `thresholdRatio`, so it keeps
// clear of the frames beside it.
class WallCanvasAspectRatio : public ds::Component {
public:
    ds::Ref<ds::GameObject> canvasTransform;
    float thresholdRatio = 0.6f;
    // Scene references kept with the wall painting (its fitter and picture).
    ds::Ref<ds::GameObject> aspectRatioFitter;
    ds::Ref<ds::UIImage> artImage;

    // The uniform scale for a screen ratio above the threshold.
    static float ScaleFor(float ratio, float thresholdRatio);

protected:
    void OnEnable() override;
};

}  // namespace game
