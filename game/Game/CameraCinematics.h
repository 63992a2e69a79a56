#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"

namespace game {

// A turntable view: while enabled the camera turns about its vertical axis at 5 degrees per
// second of game time, with the interface (and, when asked, the can) out of the way.
class CameraCinematics : public ds::Component {
public:
    static constexpr float kDegreesPerSecond = 5.0f;

    ds::Ref<ds::GameObject> camera;
    ds::Ref<ds::GameObject> GUICanvas;
    ds::Ref<ds::GameObject> canJoint;
    bool disablePaintCan = false;
    float startTime = 0.0f;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
};

}  // namespace game
