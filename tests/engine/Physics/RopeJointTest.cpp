#include "engine/Physics/RopeJoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/Physics/PhysicsWorld.h"

using namespace ds;

namespace {

constexpr float kLength = 1.2f;
constexpr float kG = 9.81f;

struct Pendulum {
    PhysicsWorld world;
    RigidBody* can = nullptr;
    RopeJoint* rope = nullptr;

    // The can hangs from the world point (0, 0, 0) by its centre, started at angle degrees.
    explicit Pendulum(float degrees, float startLength = kLength) {
        const float a = degrees * std::numbers::pi_v<float> / 180.0f;
        BodyDesc desc;
        desc.mass = 2.0f;
        desc.angularDrag = 0.0f;
        desc.position = {startLength * std::sin(a), -startLength * std::cos(a), 0.0f};
        can = world.CreateBody(desc, Collider::Sphere(0.1f));
        rope = world.CreateRopeJoint(*can, {0, 0, 0}, nullptr, {0, 0, 0}, kLength);
    }
};

}  // namespace

// Small swings keep the period 2π·√(L/g) and the rope never gets longer than its length.
TEST(RopeJoint, SwingsWithPendulumPeriodWithoutStretching) {
    for (float degrees : {4.0f, 8.0f}) {
        Pendulum p(degrees);
        std::vector<float> crossings;
        float previousX = p.can->Position().x;
        float longest = 0.0f;
        for (int i = 1; i <= 600; ++i) {
            p.world.Step(PhysicsWorld::kFixedStep);
            const float x = p.can->Position().x;
            if ((x < 0) != (previousX < 0)) {
                // Interpolate the crossing time within the step.
                crossings.push_back((i - 1 + previousX / (previousX - x)) *
                                    PhysicsWorld::kFixedStep);
            }
            previousX = x;
            longest = std::max(longest, p.rope->CurrentLength());
        }
        ASSERT_GE(crossings.size(), 8u);
        const float period = 2.0f * (crossings.back() - crossings.front()) / (crossings.size() - 1);
        const float theta = degrees * std::numbers::pi_v<float> / 180.0f;
        const float expected =
            2.0f * std::numbers::pi_v<float> * std::sqrt(kLength / kG) * (1 + theta * theta / 16);
        EXPECT_NEAR(period, expected, expected * 0.03f) << degrees << " degrees";
        EXPECT_LT(longest, kLength * 1.005f);
    }
}

TEST(RopeJoint, HoldsTheWeightAtRest) {
    Pendulum p(0.0f);
    for (int i = 0; i < 50; ++i) p.world.Step();
    const glm::vec3 force = p.rope->CurrentForce();
    EXPECT_NEAR(force.y, 2.0f * kG, 2.0f * kG * 0.02f);
    EXPECT_NEAR(force.x, 0.0f, 0.05f);
    EXPECT_NEAR(force.z, 0.0f, 0.05f);
    EXPECT_NEAR(p.can->Position().y, -kLength, 0.01f);
}

// Inside its length the rope is slack: the can falls freely until the rope catches it.
TEST(RopeJoint, SlackRopeLetsTheBodyFallThenCatchesIt) {
    Pendulum p(0.0f, 0.4f);
    for (int i = 0; i < 10; ++i) {
        p.world.Step();
        EXPECT_FLOAT_EQ(glm::length(p.rope->CurrentForce()), 0.0f) << "step " << i;
    }
    // 0.2 s of free fall from 0.4 m below the anchor (semi-implicit Euler: v grows first).
    EXPECT_NEAR(p.can->Position().y, -0.4f - 0.5f * kG * 0.2f * 0.22f, 0.01f);
    float lowest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        p.world.Step();
        lowest = std::min(lowest, p.can->Position().y);
    }
    EXPECT_GT(lowest, -kLength * 1.01f);
    EXPECT_LT(lowest, -kLength * 0.99f);
}

TEST(RopeJoint, MovedAnchorAndLengthTakeEffect) {
    Pendulum p(0.0f);
    p.rope->SetConnectedAnchor({0.0f, 1.0f, 0.0f});
    p.rope->SetMaxLength(2.0f);
    EXPECT_EQ(p.rope->ConnectedAnchor(), glm::vec3(0.0f, 1.0f, 0.0f));
    for (int i = 0; i < 150; ++i) p.world.Step();
    EXPECT_NEAR(p.rope->CurrentLength(), 2.0f, 0.02f);
    EXPECT_NEAR(p.rope->ConnectedAnchorWorld().y, 1.0f, 1e-6f);

    // A rope between two bodies hangs the lower from the upper.
    PhysicsWorld world;
    BodyDesc hookDesc;
    hookDesc.type = BodyType::Kinematic;
    RigidBody* hook = world.CreateBody(hookDesc, Collider::Box({0.1f, 0.1f, 0.1f}));
    BodyDesc weightDesc;
    weightDesc.position = {0, -1, 0};
    RigidBody* weight = world.CreateBody(weightDesc, Collider::Sphere(0.1f));
    RopeJoint* rope = world.CreateRopeJoint(*weight, {0, 0.1f, 0}, hook, {0, -0.1f, 0}, 1.0f);
    hook->SetPosition({0, 2, 0});
    for (int i = 0; i < 200; ++i) world.Step();
    EXPECT_NEAR(weight->Position().y, 2.0f - 0.1f - 1.0f - 0.1f, 0.02f);
    EXPECT_NEAR(rope->CurrentForce().y, kG, kG * 0.03f);
    world.DestroyBody(hook);  // takes the rope with it
    for (int i = 0; i < 10; ++i) world.Step();
    EXPECT_LT(weight->Velocity().y, -1.0f);
}
