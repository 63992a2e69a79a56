/*
 * Steps a particle emitter by hand with fixed time steps and checks motion, collision events, live
 * counts and spawn directions. A test fills in settings, sets the pose, then spawns with Emit or
 * starts emission over time with Play, and reads the particles after calling Step. Random numbers
 * come from a shared state, so runs that must repeat seed it first. Collisions need a physics
 * world passed to Step; the other tests pass null.
 */
#include "engine/Particles/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/Core/Random.h"
#include "engine/Physics/PhysicsWorld.h"

using namespace ds;

namespace {

// With no start speed and no rate, particles come from Emit alone and gravity sets their motion.
// The 10 s lifetime outlasts the runs that use these settings, so no drop expires midway.
ParticleEmitterSettings DripSettings() {
    ParticleEmitterSettings s;
    s.shape = EmitShape::Point;
    s.direction = {0, -1, 0};
    s.startSpeed = 0.0f;
    s.rateOverTime = 0.0f;
    s.startLifetime = 10.0f;
    return s;
}

}  // namespace

TEST(ParticleEmitter, DropsFallUnderGravityAndFreezeWithTheClock) {
    Random::InitState(3);
    ParticleEmitter emitter(DripSettings());
    emitter.SetPose({1, 5, 2}, {1, 0, 0, 0});
    emitter.Emit(1);
    for (int i = 0; i < 100; ++i) emitter.Step(0.01f, nullptr);
    ASSERT_EQ(emitter.ParticleCount(), 1);
    const Particle p = emitter.Particles()[0];
    // 100 steps of 0.01 s make 1 s, a fall of 4.905. Simple Euler steps would be off by about 9.81
    // * 0.01 / 2 = 0.049, which the tolerance just admits.
    EXPECT_NEAR(p.position.y, 5.0f - 0.5f * 9.81f, 0.05f);
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
    EXPECT_FLOAT_EQ(p.position.x, 1.0f);

    // A stopped clock changes nothing, not even the random stream.
    emitter.Play();
    // Emission is switched on so that a zero step would have something to spawn if it did not hold
    // everything still.
    emitter.Settings().rateOverTime = 100.0f;
    const Random::State state = Random::GetState();
    emitter.Step(0.0f, nullptr);
    EXPECT_EQ(emitter.ParticleCount(), 1);
    EXPECT_EQ(emitter.Particles()[0].position, p.position);
    EXPECT_EQ(emitter.Particles()[0].age, p.age);
    EXPECT_EQ(Random::GetState(), state);
}

// Drops that reach the canvas report where, with the canvas's texture coordinate.
TEST(ParticleEmitter, ReportsCollisionsWithTextureCoordinates) {
    PhysicsWorld world;
    BodyDesc desc;
    desc.type = BodyType::Static;
    RigidBody* canvas = world.CreateBody(desc, Collider::Quad({2, 2}));
    for (bool kill : {true, false}) {
        ParticleEmitterSettings s = DripSettings();
        s.killOnCollision = kill;
        s.bounce = 0.5f;
        ParticleEmitter emitter(s);
        emitter.SetPose({0.5f, 1, -0.5f}, {1, 0, 0, 0});
        emitter.Emit(1);
        std::vector<ParticleCollisionEvent> events;
        for (int i = 0; i < 60; ++i) {
            emitter.Step(0.02f, &world);
            // Copied after each step, since the next one replaces them. Stopping at the first hit
            // leaves the particle as it was right after the collision.
            events.insert(events.end(), emitter.CollisionEvents().begin(),
                          emitter.CollisionEvents().end());
            if (!events.empty())
                break;
        }
        ASSERT_EQ(events.size(), 1u);
        const ParticleCollisionEvent& e = events[0];
        EXPECT_EQ(e.body, canvas);
        EXPECT_EQ(e.collider, &canvas->GetCollider());
        EXPECT_NEAR(e.intersection.y, 0.0f, 1e-4f);
        // The quad spans -1 to 1 on both axes: x = 0.5 gives (0.5 + 1) / 2 = 0.75, and z = -0.5
        // gives 0.25.
        EXPECT_NEAR(e.textureCoord.x, 0.75f, 1e-3f);
        EXPECT_NEAR(e.textureCoord.y, 0.25f, 1e-3f);
        // A fall of 1 from rest reaches about sqrt(2 * 9.81) = 4.43.
        EXPECT_LT(e.velocity.y, -4.0f);
        if (kill) {
            EXPECT_EQ(emitter.ParticleCount(), 0);
        } else {
            ASSERT_EQ(emitter.ParticleCount(), 1);
            EXPECT_GT(emitter.Particles()[0].position.y, 0.0f);
            // The event keeps the velocity from before the bounce: about -4.4 there becomes about
            // 2.2 upwards here.
            EXPECT_NEAR(emitter.Particles()[0].velocity.y, -e.velocity.y * 0.5f, 1e-3f);
        }
        emitter.Step(0.02f, &world);  // events belong to the step that made them
        if (kill) {
            EXPECT_TRUE(emitter.CollisionEvents().empty());
        }
    }
}

TEST(ParticleEmitter, RateLifetimeAndLimitSetTheLiveCount) {
    struct Case {
        float rate, lifetime;
        int maxParticles;
        int expected;
    };
    // The steady count is rate times lifetime, capped by the maximum: 50 * 0.5 = 25, while 50 * 1
    // is cut to 20.
    const Case cases[] = {{50, 1, 1000, 50}, {50, 0.5f, 1000, 25}, {50, 1, 20, 20}, {0, 1, 100, 0}};
    for (const Case& c : cases) {
        Random::InitState(11);
        ParticleEmitterSettings s;
        s.rateOverTime = c.rate;
        s.startLifetime = c.lifetime;
        s.maxParticles = c.maxParticles;
        ParticleEmitter emitter(s);
        emitter.SetPose({0, 0, 0}, {1, 0, 0, 0});
        emitter.Play();
        // 2 s of steps exceed the longest lifetime of 1 s, so the count has levelled off.
        for (int i = 0; i < 100; ++i) emitter.Step(0.02f, nullptr);
        EXPECT_NEAR(emitter.ParticleCount(), c.expected, 1) << c.rate << " " << c.lifetime;
        emitter.Stop();
        EXPECT_FALSE(emitter.IsEmitting());
        // After Stop the live particles still age; 1.2 s is enough for the last of them to expire.
        for (int i = 0; i < 60; ++i) emitter.Step(0.02f, nullptr);
        EXPECT_EQ(emitter.ParticleCount(), 0);
    }
}

// The cone keeps every drop within its angle of the emitter's turned axis, and a seed repeats.
TEST(ParticleEmitter, ConeFollowsPoseAndSeedRepeats) {
    auto run = [](std::uint32_t seed) {
        Random::InitState(seed);
        ParticleEmitterSettings s;
        s.coneAngle = 10.0f;
        // Without gravity the velocity stays as spawned, so direction and speed can be checked
        // after several steps.
        s.gravity = {0, 0, 0};
        s.startSpeed = 2.0f;
        s.rateOverTime = 200.0f;
        ParticleEmitter emitter(s);
        // Local +Z turned to world −Y: the cone points down.
        emitter.SetPose({0, 3, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
        emitter.Play();
        for (int i = 0; i < 10; ++i) emitter.Step(0.02f, nullptr);
        return std::vector<Particle>(emitter.Particles().begin(), emitter.Particles().end());
    };
    const auto a = run(5);
    // 200 a second over 10 * 0.02 s makes 40; one fewer is allowed for rounding in the accumulated
    // time.
    ASSERT_GE(a.size(), 39u);
    for (const Particle& p : a) {
        const glm::vec3 dir = glm::normalize(p.velocity);
        // A smaller angle has a larger cosine, so staying within 10 degrees means a dot product of
        // at least cos(10°), about 0.985.
        EXPECT_GE(glm::dot(dir, glm::vec3(0, -1, 0)), std::cos(glm::radians(10.0f)) - 1e-5f);
        EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
    }
    const auto b = run(5);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_NE(run(6)[0].position, a[0].position);
}
