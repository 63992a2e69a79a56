#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class btCollisionShape;
class btTriangleIndexVertexArray;

namespace ds {

class RigidBody;

enum class ColliderShape { None, Box, Sphere, Capsule, Plane, Mesh };

// The shape of a rigid body, with what a ray hit needs to find its texture coordinate.
// Texture coordinates of hits, in the collider's own frame (the same as the renderer's
// Mesh::Cube, Mesh::Plane and Mesh::Sphere, so a collider standing for such a mesh agrees):
//  - Mesh: the triangle's UVs interpolated at the hit.
//  - Box: the face's own square from 0 to 1, upright seen from outside: +Y: u along +X,
//    v along +Z; −Y: u +X, v −Z; −Z: u +X, v +Y; +Z: u −X, v +Y; +X: u +Z, v +Y; −X: u −Z, v +Y.
//  - Plane (infinite): planar coordinates in metres on the plane, by the same rule as the
//    box face its normal is closest to.
//  - Sphere and capsule: longitude and latitude of the hit normal (u from the +X axis
//    towards +Z, v from the bottom pole 0 to the top 1).
class Collider {
public:
    // No shape: the body moves but touches nothing and no ray finds it.
    static std::unique_ptr<Collider> None();
    static std::unique_ptr<Collider> Box(const glm::vec3& halfExtents);
    static std::unique_ptr<Collider> Sphere(float radius);
    // A capsule along local Y; height is the total height, caps included.
    static std::unique_ptr<Collider> Capsule(float radius, float height);
    // The infinite plane dot(normal, p) = offset; for static bodies.
    static std::unique_ptr<Collider> Plane(const glm::vec3& normal, float offset);
    // A triangle mesh with one UV per vertex and three indices a triangle; for static and
    // kinematic bodies (Bullet does not simulate dynamic triangle meshes).
    static std::unique_ptr<Collider> Mesh(std::vector<glm::vec3> positions,
                                          std::vector<glm::vec2> uvs,
                                          std::vector<std::uint32_t> indices);
    // A quad in the local XZ plane facing +Y, size.x wide along X and size.y deep along Z, as a
    // two-triangle mesh whose UVs follow the box rule for the +Y face.
    static std::unique_ptr<Collider> Quad(const glm::vec2& size);

    ~Collider();
    Collider(const Collider&) = delete;
    Collider& operator=(const Collider&) = delete;

    ColliderShape Shape() const { return shape_; }
    // Triggers report hits to ray casts but never push bodies.
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // Layer 0 to 31; ray casts and particles filter by a mask of layers.
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    // Scales the shape along its local axes (a transform's lossy scale).
    void SetScale(const glm::vec3& scale);
    glm::vec3 Scale() const;

    // Set by the owning body.
    RigidBody* Body() const { return body_; }
    // For the wrapper: the scene object or component this collider stands for.
    void* userData = nullptr;

    int TriangleCount() const { return static_cast<int>(indices_.size() / 3); }
    // The texture coordinate of a hit given in the collider's frame (scaled), with the index of
    // the hit triangle for meshes (−1 otherwise).
    glm::vec2 TextureCoord(const glm::vec3& localPoint, const glm::vec3& localNormal,
                           int triangle) const;
    // The triangle's corners in the collider's frame, scale applied.
    void TriangleCorners(int triangle, glm::vec3& a, glm::vec3& b, glm::vec3& c) const;

    btCollisionShape* BulletShape() const { return bulletShape_.get(); }

private:
    friend class RigidBody;
    Collider(ColliderShape shape, std::unique_ptr<btCollisionShape> bulletShape);
    void Refilter();

    ColliderShape shape_;
    std::unique_ptr<btCollisionShape> bulletShape_;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface_;
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec2> uvs_;
    std::vector<std::uint32_t> indices_;
    glm::vec3 halfExtents_{0.0f};
    glm::vec3 planeNormal_{0.0f, 1.0f, 0.0f};
    float planeOffset_ = 0.0f;
    bool isTrigger_ = false;
    int layer_ = 0;
    RigidBody* body_ = nullptr;
};

}  // namespace ds
