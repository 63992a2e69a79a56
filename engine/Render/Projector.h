#pragma once

#include "engine/Render/Material.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace ds {

// Throws its material's "_ShadowTex" (tinted by "_Color") onto the opaque meshes inside its
// volume that face it. It looks along its local +z like a camera.
class Projector {
public:
    glm::mat4 world{1.0f};
    bool orthographic = true;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;
    float aspectRatio = 1.0f;
    float nearClip = 0.1f;
    float farClip = 100.0f;
    // Layers (0..31) that receive nothing.
    std::uint32_t ignoreLayers = 0;
    Material material{ShaderKind::Projector};

    glm::mat4 ViewProjection() const;
    glm::vec3 Forward() const;
};

}  // namespace ds
