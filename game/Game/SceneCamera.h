#pragma once

#include "engine/Core/Component.h"
#include "engine/Render/Camera.h"

namespace game {

// The scene's camera as a component: a camera placed at its object's pose. The first enabled
// one is the main camera that pointer rays and screen conversions use.
class SceneCamera : public ds::Component {
public:
    ds::Camera camera;

    // The camera with its placement and the screen size brought up to date.
    const ds::Camera& Synced();
    static SceneCamera* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
