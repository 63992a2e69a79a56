#pragma once

#include "engine/Core/Component.h"

namespace game {

// Keeps the canvas's width in view on screens narrower than 9:16: the camera's vertical view
// angle opens up so the horizontal one stays what it is at 9:16. The drawn view and the rays
// the input casts come from the same camera, so they follow together.
class KeepCanvasInView : public ds::Component {
public:
    // The vertical view angle at 9:16 and wider, in degrees.
    float baseFov = 50.0f;

    // The vertical view angle for a screen of `aspect` (width over height).
    static float FieldOfView(float baseFov, float aspect);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Apply();
};

}  // namespace game
