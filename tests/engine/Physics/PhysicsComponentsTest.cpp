/*
 * Runs the physics and particle components inside a real engine loop and checks how they move and
 * report on game objects. A shared fixture registers the physics system before a test creates
 * objects. The tests then assemble components inside a construction scope, step the loop, and read
 * back transforms, ray hits, rope force or collision reports. The time scale is global state
 * shared between tests, so the fixture puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <glm/geometric.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/PhysicsSystem.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/RopeJointComponent.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Testing/TestLoop.h"

namespace ds {
namespace {

class PhysicsComponentsTest : public ::testing::Test {
protected:
    PhysicsComponentsTest() { loop.engine().AddSystem(std::make_unique<PhysicsSystem>()); }
    // The particle test sets the global time scale to 0. Restoring it in the destructor covers
    // early exits through ASSERT too, so a later test in the same process does not start with a
    // frozen clock.
    ~PhysicsComponentsTest() override { Time::SetTimeScale(1.0f); }

    // Centred at y = -0.5 and 1 thick, the floor has its top face at y = 0, which the expected
    // heights below rely on. The scope lasts until the return, so the collider's size is set
    // before it wakes.
    GameObject& Floor() {
        Engine::ConstructionScope scope(loop.engine());
        auto& floor = GameObject::Create("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {20, 1, 20};
        return floor;
    }
    TestLoop loop;
};

TEST_F(PhysicsComponentsTest, BodiesMoveTheirObjectsAndStaticCollidersFollowTheirs) {
    GameObject& floor = Floor();
    auto& ball = GameObject::Create("Ball");
    ball.transform().SetPosition({0, 5, 0});
    {
        Engine::ConstructionScope scope(loop.engine());
        ball.AddComponent<SphereCollider>().radius = 0.5f;
        ball.AddComponent<Rigidbody>();
    }
    // Free fall for 0.5 s covers about 0.5 * 9.81 * 0.25 = 1.2, taking the ball from 5 to about
    // 3.8, just under the limit of 4.
    loop.StepSeconds(0.5);
    const float fallen = ball.transform().position().y;
    EXPECT_LT(fallen, 4.0f);
    loop.StepSeconds(3.0);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f) << "comes to rest on the floor";

    // At x = 3 the ray passes clear of the ball at the origin, yet is well within the floor, which
    // reaches 10 to each side.
    auto hit = PhysicsSystem::Current()->Raycast({3, 10, 3}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(PhysicsSystem::ObjectOf(*hit), &floor);
    // Moving the object moves its static body at the next step.
    floor.transform().SetPosition({0, -2.5f, 0});
    loop.Step(2);
    hit = PhysicsSystem::Current()->Raycast({3, 10, 3}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, -2.0f, 1e-3f);
    // A hidden object takes no rays.
    floor.SetActive(false);
    // No step runs between hiding the object and this ray, so the change has to reach the physics
    // world at once.
    EXPECT_FALSE(PhysicsSystem::Current()->Raycast({3, 10, 3}, {0, -1, 0}).has_value());
}

TEST_F(PhysicsComponentsTest, RopeHoldsAHangingBodyAndFeelsItsPull) {
    RopeJointComponent* rope = nullptr;
    GameObject* made = nullptr;
    {
        // Set up as a scene builder does: everything in place before anything wakes.
        Engine::ConstructionScope scope(loop.engine());
        auto& can = GameObject::Create("Can");
        made = &can;
        // Held out to the side on a taut rope.
        can.transform().SetPosition({0.9f, 1.8f, 0});
        auto& top = GameObject::Create("Top");
        top.transform().SetPosition({0, 4, 0});
        auto& body = can.AddComponent<Rigidbody>();
        rope = &top.AddComponent<RopeJointComponent>();
        rope->connectedBody = &body;
        rope->SetAnchor({0, -1, 0});
        rope->maxLength = 1.5f;
    }
    GameObject& can = *made;
    // The anchor is local to Top: 4 - 1 puts the pivot at y = 3. The can starts 0.9 to the side
    // and 1.2 below it, and sqrt(0.81 + 1.44) = 1.5 is exactly maxLength, so the rope is taut from
    // the first step.
    const glm::vec3 pivot{0, 3, 0};
    float lowest = 10.0f, highest = -10.0f, minX = 10.0f;
    for (int i = 0; i < 120; ++i) {
        loop.Step();
        const glm::vec3 p = can.transform().position();
        EXPECT_LE(glm::distance(p, pivot), 1.5f + 0.02f);
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
        minX = std::min(minX, p.x);
    }
    EXPECT_NEAR(lowest, 1.5f, 0.03f) << "swings through the bottom, 1.5 under the pivot";
    EXPECT_LE(highest, 1.8f + 0.03f) << "and never above where it started";
    EXPECT_LT(minX, -0.5f) << "out to the other side";
    EXPECT_GT(glm::length(rope->currentForce()), 1.0f) << "the rope carries the can";
}

TEST_F(PhysicsComponentsTest, ParticlesFreezeWithTheClockAndReportWhatTheyHit) {
    GameObject& floor = Floor();
    auto& emitterObject = GameObject::Create("Emitter");
    emitterObject.transform().SetPosition({0, 1, 0});
    ParticleEmitterSettings drip;
    // With no cone spread the drops go straight down from 1 above the floor's top, so the floor is
    // what they meet.
    drip.direction = {0, -1, 0};
    drip.coneAngle = 0.0f;
    drip.rateOverTime = 20.0f;
    auto& drops = emitterObject.AddComponent<ParticleSystem>(drip);
    int reports = 0;
    GameObject* hitObject = nullptr;
    auto sub = drops.OnParticleCollision.Subscribe([&](const ParticleCollisionReport& r) {
        reports += 1;
        hitObject = r.other;
        EXPECT_FALSE(r.events.empty());
    });
    drops.Play();
    loop.StepSeconds(1.0);
    EXPECT_GT(reports, 0);
    EXPECT_EQ(hitObject, &floor);
    Time::SetTimeScale(0.0f);
    // The snapshot is taken after the clock stops. Exact equality is then fair: with no time
    // passing, nothing may be emitted, expire or move even slightly.
    const int count = drops.particleCount();
    const glm::vec3 first = drops.Emitter().Particles()[0].position;
    loop.Step(30);
    EXPECT_EQ(drops.particleCount(), count);
    EXPECT_EQ(drops.Emitter().Particles()[0].position, first);
}

}  // namespace
}  // namespace ds
