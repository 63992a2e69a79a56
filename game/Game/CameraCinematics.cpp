/*
 * Sets the camera's yaw from the game time since enabling instead of adding a step each frame, so
 * the speed does not depend on the frame rate. After 20 seconds the yaw is 100 degrees.
 */
#include "game/Game/CameraCinematics.h"

#include "engine/Core/Time.h"

namespace game {

void CameraCinematics::OnEnable() {
    startTime = static_cast<float>(ds::Time::GameTime());
    if (ds::GameObject* gui = GUICanvas.get())
        gui->SetActive(false);
    if (ds::GameObject* can = canJoint.get(); can && disablePaintCan)
        can->SetActive(false);
}

void CameraCinematics::Update() {
    ds::GameObject* view = camera.get();
    if (view == nullptr)
        return;
    glm::vec3 angles = view->transform().localEulerAngles();
    angles.y = (static_cast<float>(ds::Time::GameTime()) - startTime) * kDegreesPerSecond;
    view->transform().SetLocalEulerAngles(angles);
}

void CameraCinematics::OnDisable() {
    if (ds::GameObject* gui = GUICanvas.get())
        gui->SetActive(true);
    // Activated whatever disablePaintCan says, so changing the flag while enabled cannot leave the
    // can hidden.
    if (ds::GameObject* can = canJoint.get())
        can->SetActive(true);
}

}  // namespace game
