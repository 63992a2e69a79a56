#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace ds {
class GameObject;
class Material;
class Mesh;
}  // namespace ds

namespace game {

// The building blocks of the scenes' low-poly sets: a mesh on a renderer child at a local
// pose, a lit material of one colour, and the unit meshes every set shares (made once).
class PropPieces {
public:
    // A renderer child of `parent` (a root object when null) with the mesh and material.
    static ds::GameObject& Piece(ds::GameObject* parent, const std::string& name,
                                 std::shared_ptr<ds::Mesh> mesh,
                                 std::shared_ptr<ds::Material> material,
                                 glm::vec3 position = glm::vec3(0.0f),
                                 glm::vec3 scale = glm::vec3(1.0f),
                                 glm::vec3 angles = glm::vec3(0.0f));
    static std::shared_ptr<ds::Material> Lit(glm::vec4 colour);
    // The unit cube and the unit quad facing the camera.
    static std::shared_ptr<ds::Mesh> Cube();
    static std::shared_ptr<ds::Mesh> Quad();

    // An axis-aligned box of a compound piece: its centre and size in the piece's space.
    struct Box {
        glm::vec3 centre;
        glm::vec3 size;
    };
    // One mesh of several boxes, so a rigid piece of one material (a frame's four bars) costs
    // one draw instead of one per box.
    static std::shared_ptr<ds::Mesh> Boxes(const std::vector<Box>& boxes);
};

}  // namespace game
