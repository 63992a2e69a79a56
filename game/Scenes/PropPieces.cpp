/*
 * Builds renderer objects and the meshes they show. Piece makes an object under a parent, poses it
 * and attaches a mesh and a material that other pieces may share. Cube and Quad each make their
 * mesh on the first call and return that same one afterwards. Boxes bakes scaled, shifted copies
 * of the cube into a new mesh, so the result needs no transform per box.
 */
#include "game/Scenes/PropPieces.h"

#include "engine/Core/GameObject.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"

#include <cstdint>

namespace game {

ds::GameObject& PropPieces::Piece(ds::GameObject* parent, const std::string& name,
                                  std::shared_ptr<ds::Mesh> mesh,
                                  std::shared_ptr<ds::Material> material, glm::vec3 position,
                                  glm::vec3 scale, glm::vec3 angles) {
    ds::GameObject& o = ds::GameObject::Create(name, parent);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalScale(scale);
    o.transform().SetLocalEulerAngles(angles);
    auto& r = o.AddComponent<ds::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.material = std::move(material);
    return o;
}

std::shared_ptr<ds::Material> PropPieces::Lit(glm::vec4 colour) {
    auto m = std::make_shared<ds::Material>(ds::ShaderKind::Lit);
    m->SetColor(colour);
    return m;
}

std::shared_ptr<ds::Mesh> PropPieces::Cube() {
    // Each caller gets this one mesh, so editing it would change the other pieces that use it and
    // later Boxes results.
    static const std::shared_ptr<ds::Mesh> cube = ds::Mesh::Cube(1.0f);
    return cube;
}

std::shared_ptr<ds::Mesh> PropPieces::Quad() {
    static const std::shared_ptr<ds::Mesh> quad = ds::Mesh::Quad(1.0f, 1.0f);
    return quad;
}

std::shared_ptr<ds::Mesh> PropPieces::Boxes(const std::vector<Box>& boxes) {
    const std::shared_ptr<ds::Mesh> unit = Cube();
    auto mesh = std::make_shared<ds::Mesh>();
    for (const Box& box : boxes) {
        // Indices are relative to their own cube, so they shift by the vertices already stored:
        // with n vertices per cube, index 2 of the second box becomes n + 2.
        const auto first = static_cast<std::uint32_t>(mesh->positions.size());
        // A positive scale keeps each face's normal and winding.
        for (const glm::vec3& p : unit->positions)
            mesh->positions.push_back(box.centre + p * box.size);
        mesh->normals.insert(mesh->normals.end(), unit->normals.begin(), unit->normals.end());
        mesh->uvs.insert(mesh->uvs.end(), unit->uvs.begin(), unit->uvs.end());
        for (const std::uint32_t i : unit->indices) mesh->indices.push_back(first + i);
    }
    return mesh;
}

}  // namespace game
