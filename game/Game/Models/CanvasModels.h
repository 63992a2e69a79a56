#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/Data/LevelData.h"

namespace ds {
class GameObject;
class Mesh;
}  // namespace ds

namespace game {

// One piece of a canvas model: its mesh and the material it is drawn with, by name and colour.
// The piece named "Paint" is the body that shows the projected painting.
struct CanvasModelPiece {
    std::string materialName;
    glm::vec4 color{1.0f};
    std::shared_ptr<ds::Mesh> mesh;
};

// A low-poly 3D canvas built by code, standing on y = 0, about 4 units across, front along −z.
// UVs are a projection from above over the model's footprint, as the projector throws the
// canvas texture.
struct CanvasModel {
    std::string name;
    std::vector<CanvasModelPiece> pieces;

    // All pieces as one triangle list, for a mesh collider.
    void Merged(std::vector<glm::vec3>& positions, std::vector<glm::vec2>& uvs,
                std::vector<std::uint32_t>& indices) const;
};

// The model of a 3D canvas shape (Car_1 to Sneakers); empty for the flat shapes.
CanvasModel BuildCanvasModel(CanvasShape shape);

// A scene object for the model: drawn parts and a mesh collider; null for flat shapes.
ds::GameObject* CreateCanvasModelObject(CanvasShape shape, ds::GameObject* parent = nullptr);

}  // namespace game
