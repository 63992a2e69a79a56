#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace ds {
class GameObject;
class Material;
class Mesh;
}  // namespace ds

namespace game {

class SkinParts;

// The small workshop around the preparation set piece: floor, a mint wall with a window, a
// pegboard of tools, a shelf of paint tins and the work table. Pieces are low-poly and lit by
// the scene's light; shared meshes are made once.
class WorkshopProps {
public:
    // Builds the room under `root`; the table top's upper face is at height kTableTop.
    static void Build(ds::GameObject& root);

    // A renderer child of `parent` with the mesh and material at a local pose.
    static ds::GameObject& Piece(ds::GameObject& parent, const std::string& name,
                                 std::shared_ptr<ds::Mesh> mesh,
                                 std::shared_ptr<ds::Material> material, glm::vec3 position,
                                 glm::vec3 scale = glm::vec3(1.0f),
                                 glm::vec3 angles = glm::vec3(0.0f));
    // The parts of a SkinParts build as renderer children of `parent`: the opaque ones merged
    // into one mesh, each glass part on its own.
    static void AddParts(ds::GameObject& parent, SkinParts& parts);
    static std::shared_ptr<ds::Material> Lit(glm::vec4 colour);
    static std::shared_ptr<ds::Mesh> Cube();
    static std::shared_ptr<ds::Mesh> Cylinder();
    // A paint tin: white body, a label band in `label`, a rim; an open tin has no lid.
    static void Tin(SkinParts& parts, glm::vec3 label, bool closed);
    // A soft round shadow lying flat, darkest in the middle.
    static ds::GameObject& BlobShadow(ds::GameObject& parent, const std::string& name,
                                      glm::vec3 position, float diameter, float alpha);

    static constexpr float kTableTop = 1.05f;
};

}  // namespace game
