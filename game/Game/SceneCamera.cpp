/*
 * Places a camera at its object's pose on request and tracks the enabled cameras in the order they
 * were enabled.
 */
#include "game/Game/SceneCamera.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Core/Engine.h"
#include "engine/Core/Screen.h"
#include "engine/Core/Transform.h"

namespace game {

namespace {
// The engine's list of enabled scene cameras.
std::vector<SceneCamera*>& Enabled() {
    return ds::Engine::Instance().Components().Of<SceneCamera>();
}
}  // namespace

const ds::Camera& SceneCamera::Synced() {
    const ds::Transform& t = transform();
    camera.world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // Without a window size the camera keeps its previous one, so no zero reaches its proportions.
    if (ds::Screen::Width() > 0 && ds::Screen::Height() > 0)
        camera.SetScreenSize({ds::Screen::Width(), ds::Screen::Height()});
    return camera;
}

SceneCamera* SceneCamera::Main() {
    // The camera enabled longest wins; switching it off and on again puts it at the back.
    return Enabled().empty() ? nullptr : Enabled().front();
}

void SceneCamera::OnEnable() {
    Enabled().push_back(this);
}

void SceneCamera::OnDisable() {
    std::erase(Enabled(), this);
}

}  // namespace game
