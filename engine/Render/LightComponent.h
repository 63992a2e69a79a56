#pragma once

#include "engine/Core/Component.h"
#include "engine/Render/Renderer.h"

namespace ds {

// The scene's directional light: it shines along its object's forward axis.
class LightComponent : public Component {
public:
    DirectionalLight light;

    // The enabled light, or null.
    static LightComponent* Current();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ds
