#pragma once

#include "engine/Core/Component.h"
#include "engine/Render/Camera.h"

#include <vector>

namespace ds {

// A camera placed by its object's transform. Cameras render in order of depth; one marked
// renderOnce draws a single frame (into its target) and then switches itself off. The main
// camera draws the scene and also turns pointer positions into rays.
class CameraComponent : public Component {
public:
    Camera camera;
    float depth = 0.0f;
    bool renderOnce = false;

    // The camera with its world matrix taken from the transform and the screen's size.
    const Camera& Synced();
    // The first enabled camera tagged "MainCamera", else the first enabled one, or null.
    static CameraComponent* Main();
    // Enabled cameras, lowest depth first.
    static std::vector<CameraComponent*> All();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ds
