/*
 * Builds Bullet collision shapes through static factories and keeps beside them what a texture
 * lookup needs later: box half extents, the plane normal, mesh vertices and UVs. The setters for
 * layer, trigger flag and scale store their value first and then have the attached body, if there
 * is one, apply it. TextureCoord combines the kept data with the shape's current scale, so box and
 * mesh hits must be given in the scaled local frame.
 */
#include "engine/Physics/Collider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btStaticPlaneShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include "engine/Core/Log.h"

#include "engine/Physics/BulletMath.h"
#include "engine/Physics/RigidBody.h"

namespace ds {

namespace {

// The face rule shared by boxes and planes: (u axis, v axis) for the face whose outward
// normal is the given signed axis.
void FaceAxes(const glm::vec3& normal, glm::vec3& uAxis, glm::vec3& vAxis) {
    const glm::vec3 n = glm::abs(normal);
    // Ties go to y first, then z, so a normal of (0.7, 0.7, 0) counts as the +Y face.
    if (n.y >= n.x && n.y >= n.z) {
        uAxis = {1, 0, 0};
        vAxis = normal.y >= 0 ? glm::vec3{0, 0, 1} : glm::vec3{0, 0, -1};
    } else if (n.z >= n.x) {
        uAxis = normal.z >= 0 ? glm::vec3{-1, 0, 0} : glm::vec3{1, 0, 0};
        vAxis = {0, 1, 0};
    } else {
        uAxis = normal.x >= 0 ? glm::vec3{0, 0, 1} : glm::vec3{0, 0, -1};
        vAxis = {0, 1, 0};
    }
}

}  // namespace

Collider::Collider(ColliderShape shape, std::unique_ptr<btCollisionShape> bulletShape)
    : shape_(shape), bulletShape_(std::move(bulletShape)) {}

// Defined here because the header only forward-declares the Bullet types that the unique_ptr
// members delete.
Collider::~Collider() = default;

std::unique_ptr<Collider> Collider::None() {
    return std::unique_ptr<Collider>(
        new Collider(ColliderShape::None, std::make_unique<btEmptyShape>()));
}

std::unique_ptr<Collider> Collider::Box(const glm::vec3& halfExtents) {
    auto shape = std::make_unique<btBoxShape>(ToBt(halfExtents));
    std::unique_ptr<Collider> c(new Collider(ColliderShape::Box, std::move(shape)));
    c->halfExtents_ = halfExtents;
    return c;
}

std::unique_ptr<Collider> Collider::Sphere(float radius) {
    return std::unique_ptr<Collider>(
        new Collider(ColliderShape::Sphere, std::make_unique<btSphereShape>(radius)));
}

std::unique_ptr<Collider> Collider::Capsule(float radius, float height) {
    // Bullet's capsule height is the cylinder alone, so both caps come off: radius 0.5 and height
    // 2 leave 1. A height below the diameter gives 0, which is a sphere.
    const float cylinder = std::max(height - 2.0f * radius, 0.0f);
    return std::unique_ptr<Collider>(
        new Collider(ColliderShape::Capsule, std::make_unique<btCapsuleShape>(radius, cylinder)));
}

std::unique_ptr<Collider> Collider::Plane(const glm::vec3& normal, float offset) {
    // A zero normal cannot be normalized, so it falls back to straight up.
    const glm::vec3 n = glm::length(normal) > 0.0f ? glm::normalize(normal) : glm::vec3{0, 1, 0};
    std::unique_ptr<Collider> c(
        new Collider(ColliderShape::Plane, std::make_unique<btStaticPlaneShape>(ToBt(n), offset)));
    c->planeNormal_ = n;
    c->planeOffset_ = offset;
    return c;
}

std::unique_ptr<Collider> Collider::Mesh(std::vector<glm::vec3> positions,
                                         std::vector<glm::vec2> uvs,
                                         std::vector<std::uint32_t> indices) {
    // Drops an incomplete last triangle: 7 indices become 6.
    indices.resize(indices.size() / 3 * 3);
    const bool valid = !indices.empty() && std::all_of(indices.begin(), indices.end(), [&](auto i) {
        return i < positions.size();
    });
    if (!valid) {
        Log::Error("Collider: mesh without triangles or with an index past its {} vertices",
                   positions.size());
        // One zero-area triangle stands in, so Bullet still gets a mesh that is not empty.
        positions = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
        indices = {0, 1, 2};
    }
    // Missing UVs become zero and surplus ones are cut, so every valid vertex index is also a
    // valid UV index.
    uvs.resize(positions.size(), glm::vec2{0.0f});

    std::unique_ptr<Collider> c(new Collider(ColliderShape::Mesh, nullptr));
    // Bullet keeps pointers into the vertex and index arrays instead of copying them. They are
    // therefore moved to their final place before data() is read, and must not be resized while
    // the shape lives.
    c->positions_ = std::move(positions);
    c->uvs_ = std::move(uvs);
    c->indices_ = std::move(indices);
    btIndexedMesh mesh;
    mesh.m_numTriangles = c->TriangleCount();
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(c->indices_.data());
    mesh.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
    mesh.m_numVertices = static_cast<int>(c->positions_.size());
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(c->positions_.data());
    mesh.m_vertexStride = sizeof(glm::vec3);
    mesh.m_indexType = PHY_INTEGER;
    mesh.m_vertexType = PHY_FLOAT;
    c->meshInterface_ = std::make_unique<btTriangleIndexVertexArray>();
    c->meshInterface_->addIndexedMesh(mesh, PHY_INTEGER);
    c->bulletShape_ = std::make_unique<btBvhTriangleMeshShape>(c->meshInterface_.get(), true);
    return c;
}

std::unique_ptr<Collider> Collider::Quad(const glm::vec2& size) {
    const float hx = size.x * 0.5f;
    const float hz = size.y * 0.5f;
    // Clockwise seen from above, like the renderer's front faces; rays hit both sides.
    return Mesh({{-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz}},
                {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 2, 1, 0, 3, 2});
}

void Collider::SetTrigger(bool trigger) {
    isTrigger_ = trigger;
    Refilter();
}

void Collider::SetLayer(int layer) {
    layer_ = std::clamp(layer, 0, 31);
    Refilter();
}

void Collider::Refilter() {
    if (body_)
        body_->ApplyColliderSettings();
}

void Collider::SetScale(const glm::vec3& scale) {
    // Only magnitudes reach Bullet, so a mirrored scale of (-2, 1, 1) acts like (2, 1, 1), and
    // Scale() returns the positive values.
    bulletShape_->setLocalScaling(ToBt(glm::abs(scale)));
    if (body_)
        body_->ApplyColliderSettings();
}

glm::vec3 Collider::Scale() const {
    return ToGlm(bulletShape_->getLocalScaling());
}

void Collider::TriangleCorners(int triangle, glm::vec3& a, glm::vec3& b, glm::vec3& c) const {
    const glm::vec3 scale = Scale();
    // The index is not checked here; callers keep it within 0 to TriangleCount() - 1. Triangle 2
    // reads indices 6, 7 and 8.
    const std::size_t i = static_cast<std::size_t>(triangle) * 3;
    a = positions_[indices_[i]] * scale;
    b = positions_[indices_[i + 1]] * scale;
    c = positions_[indices_[i + 2]] * scale;
}

glm::vec2 Collider::TextureCoord(const glm::vec3& localPoint, const glm::vec3& localNormal,
                                 int triangle) const {
    switch (shape_) {
        case ColliderShape::Mesh: {
            if (triangle < 0 || triangle >= TriangleCount())
                return {0, 0};
            glm::vec3 a, b, c;
            TriangleCorners(triangle, a, b, c);
            // Barycentric coordinates of the point projected on the triangle's plane.
            const glm::vec3 e0 = b - a, e1 = c - a, p = localPoint - a;
            // Solves p = v * e0 + w * e1 by least squares, which also drops any offset from the
            // plane. With e0 = (1, 0, 0), e1 = (0, 0, 1) and p = (0.25, 0, 0.5), v is 0.25, w is
            // 0.5 and corner a keeps the remaining 0.25.
            const float d00 = glm::dot(e0, e0), d01 = glm::dot(e0, e1), d11 = glm::dot(e1, e1);
            const float d20 = glm::dot(p, e0), d21 = glm::dot(p, e1);
            const float denom = d00 * d11 - d01 * d01;
            // The denominator is zero when the corners lie on one line; the first corner's UV then
            // avoids the division.
            if (std::abs(denom) <= 1e-20f)
                return uvs_[indices_[static_cast<std::size_t>(triangle) * 3]];
            const float v = (d11 * d20 - d01 * d21) / denom;
            const float w = (d00 * d21 - d01 * d20) / denom;
            const std::size_t i = static_cast<std::size_t>(triangle) * 3;
            return uvs_[indices_[i]] * (1.0f - v - w) + uvs_[indices_[i + 1]] * v +
                   uvs_[indices_[i + 2]] * w;
        }
        case ColliderShape::Box: {
            const glm::vec3 half = halfExtents_ * Scale();
            glm::vec3 uAxis, vAxis;
            FaceAxes(localNormal, uAxis, vAxis);
            // Picks the half extent along the u axis. With 2 there, a hit at x = 1 on the +Y face
            // gives (1 / 2 + 1) / 2 = 0.75; a flat extent of 0 gives the middle, 0.5.
            const float hu = glm::dot(glm::abs(uAxis), half);
            const float hv = glm::dot(glm::abs(vAxis), half);
            return {hu > 0 ? (glm::dot(localPoint, uAxis) / hu + 1.0f) * 0.5f : 0.5f,
                    hv > 0 ? (glm::dot(localPoint, vAxis) / hv + 1.0f) * 0.5f : 0.5f};
        }
        case ColliderShape::Plane: {
            glm::vec3 uAxis, vAxis;
            // The stored normal picks the axes, not the hit's, so both sides of the plane share
            // one mapping.
            FaceAxes(planeNormal_, uAxis, vAxis);
            return {glm::dot(localPoint, uAxis), glm::dot(localPoint, vAxis)};
        }
        case ColliderShape::None:
            return {0, 0};
        case ColliderShape::Sphere:
        case ColliderShape::Capsule: {
            const float pi = std::numbers::pi_v<float>;
            const glm::vec3 n =
                glm::length(localNormal) > 0 ? glm::normalize(localNormal) : glm::vec3{0, 1, 0};
            // atan2 covers -pi to pi, so u starts between -0.5 and 0.5 and negative values wrap:
            // +Z gives 0.25, and -Z goes from -0.25 to 0.75.
            float u = std::atan2(n.z, n.x) / (2.0f * pi);
            if (u < 0)
                u += 1.0f;
            // Rounding may push n.y just past 1, where asin would return NaN.
            return {u, std::asin(std::clamp(n.y, -1.0f, 1.0f)) / pi + 0.5f};
        }
    }
    return {0, 0};
}

}  // namespace ds
