#include "game/Scenes/PropPieces.h"

#include "engine/Render/Mesh.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

namespace game {
namespace {

// A compound piece draws as one mesh that looks exactly like its boxes drawn one by one:
// every triangle lies within one box and still faces out of it.
TEST(PropPiecesTest, BoxesMakeOneMeshOfBoxesThatFaceOutward) {
    const std::vector<PropPieces::Box> boxes = {{{0, 1, 0}, {2, 0.2f, 0.1f}},
                                                {{-1, 0, 0}, {0.2f, 2, 0.1f}}};
    const std::shared_ptr<ds::Mesh> mesh = PropPieces::Boxes(boxes);
    const std::shared_ptr<ds::Mesh> cube = PropPieces::Cube();
    ASSERT_EQ(mesh->TriangleCount(), 2 * cube->TriangleCount());
    EXPECT_EQ(mesh->normals.size(), mesh->positions.size());
    EXPECT_EQ(mesh->uvs.size(), mesh->positions.size());
    const auto inside = [](const PropPieces::Box& box, glm::vec3 p) {
        const glm::vec3 d = glm::abs(p - box.centre) - box.size * 0.5f;
        return d.x <= 1e-5f && d.y <= 1e-5f && d.z <= 1e-5f;
    };
    for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
        const PropPieces::Box& box = boxes[t < cube->indices.size() ? 0 : 1];
        const glm::vec3 a = mesh->positions[mesh->indices[t]];
        const glm::vec3 b = mesh->positions[mesh->indices[t + 1]];
        const glm::vec3 c = mesh->positions[mesh->indices[t + 2]];
        EXPECT_TRUE(inside(box, a) && inside(box, b) && inside(box, c)) << "triangle " << t / 3;
        // Clockwise seen from outside: the cross product points away from the box's centre.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - box.centre), 0.0f);
        EXPECT_GT(glm::dot(mesh->normals[mesh->indices[t]], (a + b + c) / 3.0f - box.centre), 0.0f);
    }
    const glm::vec3 low = mesh->BoundsMin(), high = mesh->BoundsMax();
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(low[k], glm::vec3(-1.1f, -1.0f, -0.05f)[k], 1e-5f);
        EXPECT_NEAR(high[k], glm::vec3(1.0f, 1.1f, 0.05f)[k], 1e-5f);
    }
}

}  // namespace
}  // namespace game
