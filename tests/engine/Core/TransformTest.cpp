/*
 * Checks how a child's world pose follows from its parent's and what reparenting keeps, then that
 * Euler angles in degrees survive the trip through a quaternion.
 */
#include "engine/Core/GameObject.h"
#include "engine/Testing/TestLoop.h"

#include <gtest/gtest.h>

using namespace ds;

TEST(Transform, WorldAndLocalPoseThroughTheHierarchy) {
    TestLoop loop;
    GameObject& parent = GameObject::Create("P");
    parent.transform().SetLocalPosition({1, 2, 3});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = GameObject::Create("C", &parent);
    child.transform().SetLocalPosition({1, 0, 0});

    // Scale, then rotate, then move: (1, 0, 0) becomes (2, 0, 0), then (0, 0, -2), then (1, 2, 1).
    const glm::vec3 world = child.transform().position();
    EXPECT_NEAR(world.x, 1.0f, 1e-5);
    EXPECT_NEAR(world.y, 2.0f, 1e-5);
    EXPECT_NEAR(world.z, 1.0f, 1e-5);  // +90° about y turns +x towards -z
    EXPECT_NEAR(child.transform().eulerAngles().y, 90.0f, 1e-3);

    // By default the world pose is kept, so local values are rewritten.
    child.SetParent(nullptr);
    const glm::vec3 kept = child.transform().position();
    EXPECT_NEAR(glm::distance(kept, world), 0.0f, 1e-5);
    EXPECT_NEAR(child.transform().lossyScale().x, 2.0f, 1e-5);

    child.transform().SetPosition({5, 5, 5});
    // With false the local values are kept instead, so the child moves in the world.
    child.SetParent(&parent, false);
    EXPECT_NEAR(glm::distance(child.transform().localPosition(), glm::vec3(5)), 0.0f, 1e-5);
}

TEST(Transform, EulerAnglesRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}};
    for (const glm::vec3& e : cases) {
        const glm::vec3 back = Transform::QuatToEuler(Transform::EulerToQuat(e));
        EXPECT_NEAR(glm::distance(back, e), 0.0f, 1e-3) << e.x << "," << e.y << "," << e.z;
    }
}
