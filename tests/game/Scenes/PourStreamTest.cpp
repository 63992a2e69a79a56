#include "game/Scenes/PourStream.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/Testing/TestLoop.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// A nozzle 1 m above a tin whose floor is at 0 and a fill reaching 0.2 m: drops fall 0.8 m.
class PourStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        tin = &ds::GameObject::Create("Tin");
        fill = &ds::GameObject::Create("Fill", tin);
        fill->transform().SetLocalScale({0.3f, 0.2f, 0.3f});
        ds::ParticleEmitterSettings pour;
        pour.rateOverTime = 100.0f;
        pour.startSpeed = 1.0f;
        pour.gravity = {0.0f, -9.81f, 0.0f};
        pour.direction = {0.0f, -1.0f, 0.0f};
        pour.coneAngle = 0.0f;
        pour.collision = false;
        nozzle = &ds::GameObject::Create("Nozzle");
        nozzle->transform().SetPosition({0.1f, 1.0f, 0.0f});
        stream = &nozzle->AddComponent<ds::ParticleSystem>(pour);
        ds::ParticleEmitterSettings jump;
        jump.rateOverTime = 60.0f;
        jump.startSpeed = 0.75f;
        jump.gravity = {0.0f, -7.0f, 0.0f};
        jump.direction = {0.0f, 1.0f, 0.0f};
        jump.collision = false;
        splash = &ds::GameObject::Create("Splash").AddComponent<ds::ParticleSystem>(jump);
        auto& pourStream = nozzle->AddComponent<PourStream>();
        pourStream.tin = tin;
        pourStream.fills = {fill};
        pourStream.splash = splash;
        loop.Step();
    }

    float Lowest() const {
        float y = 1e9f;
        for (const ds::Particle& p : stream->Emitter().Particles()) y = std::min(y, p.position.y);
        return y;
    }

    ds::TestLoop loop;
    ds::GameObject *tin = nullptr, *fill = nullptr, *nozzle = nullptr;
    ds::ParticleSystem *stream = nullptr, *splash = nullptr;
};

TEST(PourStreamFall, SecondsToFallAHeight) {
    struct Case {
        float height, speed, gravity, seconds;
    } cases[] = {
        {0.8f, 0.0f, 9.81f, 0.40386f},  // free fall: sqrt(2h/g)
        {0.8f, 1.0f, 9.81f, 0.31458f},  // thrown down: shorter
        {0.5f, 2.0f, 0.0f, 0.25f},      // no gravity: h / v
        {-0.2f, 1.0f, 9.81f, 0.0f},     // already below the surface
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PourStream::FallSeconds(c.height, c.speed, c.gravity), c.seconds, 1e-4f)
            << c.height << " m at " << c.speed << " m/s";
}

// Drops die at the paint, the splash starts only once they arrive there and stands where
// they land, and it keeps going while the last drops are still falling after the pour stops.
TEST_F(PourStreamTest, DropsEndAtThePaintAndTheSplashFollowsTheirArrival) {
    stream->Play();
    loop.Step(6, 1.0 / 60.0);  // 0.1 s: the first drops are still in the air
    EXPECT_FALSE(splash->isEmitting());
    loop.Step(30, 1.0 / 60.0);
    EXPECT_TRUE(splash->isEmitting());
    EXPECT_GT(splash->particleCount(), 0);
    EXPECT_GT(Lowest(), 0.2f - 0.1f);
    const glm::vec3 at = splash->transform().position();
    EXPECT_NEAR(at.x, 0.1f, 1e-4f);
    EXPECT_NEAR(at.y, 0.2f, 0.01f);
    for (const ds::Particle& p : splash->Emitter().Particles()) EXPECT_GT(p.position.y, 0.15f);

    // A higher fill raises the surface, so the drops die higher.
    fill->transform().SetLocalScale({0.3f, 0.5f, 0.3f});
    loop.Step(30, 1.0 / 60.0);
    EXPECT_GT(Lowest(), 0.5f - 0.1f);

    stream->Stop();
    loop.Step(6, 1.0 / 60.0);
    EXPECT_TRUE(splash->isEmitting());
    loop.Step(30, 1.0 / 60.0);
    EXPECT_FALSE(splash->isEmitting());
}

}  // namespace
}  // namespace game
