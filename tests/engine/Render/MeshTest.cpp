/*
 * Checks generated meshes and the bounds a mesh reports. One parameterized test takes a generator
 * and its expected bounds from each case and checks array sizes first, then each vertex, then each
 * triangle. That order matters, because the later loops index the arrays without checks of their
 * own. Two plain tests cover the default quad's texture coordinates and bounds after the positions
 * change.
 */
#include "engine/Render/Mesh.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <functional>

namespace ds {
namespace {

struct ShapeCase {
    const char* name;
    std::function<std::unique_ptr<Mesh>()> make;
    glm::vec3 boundsMin;
    glm::vec3 boundsMax;
    bool closed;  // normals point away from the centre
};

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

// Every generated shape is well formed and its front faces wind clockwise seen from the side
// their normals face, which is what back-face culling keeps.
TEST_P(MeshShapes, AreWellFormedAndFaceOutwards) {
    const ShapeCase& c = GetParam();
    std::unique_ptr<Mesh> mesh = c.make();
    ASSERT_FALSE(mesh->positions.empty());
    ASSERT_EQ(mesh->normals.size(), mesh->positions.size());
    ASSERT_EQ(mesh->uvs.size(), mesh->positions.size());
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    // Fatal, because the triangle loop below uses these indices to read positions and normals
    // directly.
    for (std::uint32_t i : mesh->indices) ASSERT_LT(i, mesh->positions.size());
    for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
        EXPECT_NEAR(glm::length(mesh->normals[i]), 1.0f, 1e-4f);
        EXPECT_GE(mesh->uvs[i].x, 0.0f);
        EXPECT_LE(mesh->uvs[i].x, 1.0f);
        EXPECT_GE(mesh->uvs[i].y, 0.0f);
        EXPECT_LE(mesh->uvs[i].y, 1.0f);
        // The closed shapes are centred on the origin, so a vertex position doubles as its outward
        // direction. The flat shapes pass through the origin and would give a dot product of 0.
        if (c.closed) {
            EXPECT_GT(glm::dot(mesh->normals[i], mesh->positions[i]), 0.0f);
        }
    }
    int wound = 0;
    for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
        const glm::vec3& a = mesh->positions[mesh->indices[t]];
        const glm::vec3& b = mesh->positions[mesh->indices[t + 1]];
        const glm::vec3& d = mesh->positions[mesh->indices[t + 2]];
        // With a (-1,-0.5,0), b (-1,0.5,0) and d (1,0.5,0) the cross product is (0,0,-2), which
        // agrees with a normal of (0,0,-1). Swapping b and d would flip its sign.
        glm::vec3 cross = glm::cross(b - a, d - a);
        if (glm::length(cross) < 1e-7f)
            continue;  // sliver at a pole
        EXPECT_GT(glm::dot(cross, mesh->normals[mesh->indices[t]]), 0.0f) << "triangle " << t / 3;
        ++wound;
    }
    // Without this, a mesh made up of nothing but slivers would pass.
    EXPECT_GT(wound, 0);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(mesh->BoundsMin()[axis], c.boundsMin[axis], 1e-4f);
        EXPECT_NEAR(mesh->BoundsMax()[axis], c.boundsMax[axis], 1e-4f);
    }
}

// Segment counts divisible by four let a ring have vertices on both the x and z axes, so the
// bounds reach the full radius. A ring of 10 starting on x would reach only about 0.476 of 0.5 on
// z.
INSTANTIATE_TEST_SUITE_P(
    Generators, MeshShapes,
    ::testing::Values(
        ShapeCase{
            "Quad", [] { return Mesh::Quad(2.0f, 1.0f); }, {-1, -0.5f, 0}, {1, 0.5f, 0}, false},
        ShapeCase{
            "Plane", [] { return Mesh::Plane(4.0f, 6.0f, 3); }, {-2, 0, -3}, {2, 0, 3}, false},
        ShapeCase{"Cube", [] { return Mesh::Cube(2.0f); }, {-1, -1, -1}, {1, 1, 1}, true},
        ShapeCase{"Sphere",
                  [] { return Mesh::Sphere(0.5f, 12, 8); },
                  {-0.5f, -0.5f, -0.5f},
                  {0.5f, 0.5f, 0.5f},
                  true},
        ShapeCase{"Cylinder",
                  [] { return Mesh::Cylinder(0.5f, 2.0f, 16); },
                  {-0.5f, -1, -0.5f},
                  {0.5f, 1, 0.5f},
                  true}),
    [](const auto& c) { return std::string(c.param.name); });

// Texture coordinates run with the picture: (0, 0) at the quad's lower-left corner.
TEST(MeshTest, QuadTextureCoordinatesStartLowerLeft) {
    auto quad = Mesh::Quad();
    for (std::size_t i = 0; i < quad->positions.size(); ++i) {
        EXPECT_FLOAT_EQ(quad->uvs[i].x, quad->positions[i].x + 0.5f);
        EXPECT_FLOAT_EQ(quad->uvs[i].y, quad->positions[i].y + 0.5f);
        EXPECT_EQ(quad->normals[i], glm::vec3(0, 0, -1));
    }
}

TEST(MeshTest, BoundsFollowChangedData) {
    Mesh mesh;
    mesh.positions = {{0, 0, 0}, {1, 2, 3}};
    EXPECT_EQ(mesh.BoundsMax(), glm::vec3(1, 2, 3));
    mesh.positions.push_back({-4, 5, 0});
    // The bounds were already read once, so the mesh has to be told that its positions changed.
    // The new box runs from (-4,0,0) to (1,5,3), which puts the centre at (-1.5,2.5,1.5).
    mesh.MarkDirty();
    EXPECT_EQ(mesh.BoundsMin(), glm::vec3(-4, 0, 0));
    EXPECT_EQ(mesh.BoundsCenter(), glm::vec3(-1.5f, 2.5f, 1.5f));
}

}  // namespace
}  // namespace ds
