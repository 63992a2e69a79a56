// Stamping cost on the game's 2000 × 2000 canvas: our kernel, the scalar reference, pixman's
// OVER of an a8 mask in a solid colour, and a plain row copy of the same rectangle as the
// memory-bandwidth bound.
//
// Fairness: pixman blends premultiplied pixels, dest = src·m + dest·(1 − src_a·m). Our canvas
// holds straight colour and blends out = colour·(a·m) + dst·(1 − a·m) with the alpha channel
// taken as 1, which for the premultiplied solid source (colour·a, a) is the same arithmetic on
// every channel, alpha included. The destination format a8b8g8r8 has the same byte order as our
// RGBA canvas, both masks hold the same bytes, every variant stamps the same sequence of
// positions, and each counts the same bytes: the rectangle read and written plus the mask read.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/Core/Random.h"
#include "engine/Core/Time.h"
#include "engine/Paint/Brush.h"
#include "engine/Paint/BrushShapes.h"
#include "engine/Paint/PaintCanvas.h"
#include "engine/Paint/StampKernel.h"
#include "engine/Particles/ParticleEmitter.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Render/CameraComponent.h"
#include "engine/Testing/TestLoop.h"
#include "game/Game/LoopCounter.h"
#include "game/Game/PaintContainer.h"
#include "game/Scenes/SandboxScene.h"

#include <glm/gtc/quaternion.hpp>

namespace {

constexpr int kCanvas = 2000;
constexpr int kPositions = 1024;

// A fixed walk over the canvas so successive stamps land apart, as on a swinging stroke.
const std::vector<std::pair<int, int>>& Positions(int size) {
    static std::vector<std::pair<int, int>> walks[512];
    auto& walk = walks[size];
    if (walk.empty()) {
        std::uint32_t s = 12345;
        for (int i = 0; i < kPositions; ++i) {
            s = s * 1664525u + 1013904223u;
            const int x = static_cast<int>((s >> 8) % static_cast<std::uint32_t>(kCanvas - size));
            s = s * 1664525u + 1013904223u;
            const int y = static_cast<int>((s >> 8) % static_cast<std::uint32_t>(kCanvas - size));
            walk.push_back({x, y});
        }
    }
    return walk;
}

ds::Brush& SoftBrush() {
    static ds::Brush brush(ds::BrushShapes::SoftRound());
    return brush;
}

void SetCounters(benchmark::State& state, int size) {
    const std::int64_t bytes = std::int64_t{size} * size * 9;  // 4 read + 4 written + 1 mask
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["bytes_per_stamp"] = static_cast<double>(bytes);
}

// The brush colour of every variant; the second argument picks opaque or 60 % paint.
glm::vec4 BrushColour(benchmark::State& state) {
    return {0.91f, 0.3f, 0.28f, state.range(1) ? 1.0f : 0.6f};
}

void BM_StampOurs(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const glm::vec4 colour = BrushColour(state);
    static ds::PaintCanvas canvas(kCanvas, kCanvas);
    canvas.Clear({1, 1, 1, 1});
    const ds::AlphaMask& mask = SoftBrush().AtSize(size, size);
    const auto& walk = Positions(size);
    std::size_t i = 0;
    for (auto _ : state) {
        const auto [x, y] = walk[i++ % walk.size()];
        canvas.Stamp(mask, x, y, colour);
        benchmark::ClobberMemory();
    }
    canvas.TakeDirtyRect();
    SetCounters(state, size);
    state.SetLabel(ds::StampKernelTarget());
}

void BM_StampScalarReference(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const glm::vec4 colour = BrushColour(state);
    static ds::PaintCanvas canvas(kCanvas, kCanvas);
    canvas.Clear({1, 1, 1, 1});
    const ds::AlphaMask& mask = SoftBrush().AtSize(size, size);
    const auto& walk = Positions(size);
    std::size_t i = 0;
    for (auto _ : state) {
        const auto [x, y] = walk[i++ % walk.size()];
        canvas.StampReference(mask, x, y, colour);
        benchmark::ClobberMemory();
    }
    SetCounters(state, size);
}

void BM_StampPixman(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    static std::vector<std::uint32_t> bits(static_cast<std::size_t>(kCanvas) * kCanvas);
    std::fill(bits.begin(), bits.end(), 0xFFFFFFFFu);
    pixman_image_t* dest =
        pixman_image_create_bits(PIXMAN_a8b8g8r8, kCanvas, kCanvas, bits.data(), kCanvas * 4);
    const ds::AlphaMask& source = SoftBrush().AtSize(size, size);
    const int stride = (size + 3) / 4 * 4;
    std::vector<std::uint32_t> maskBits(static_cast<std::size_t>(stride) * size / 4 + 1);
    auto* maskBytes = reinterpret_cast<std::uint8_t*>(maskBits.data());
    for (int y = 0; y < size; ++y) std::memcpy(maskBytes + y * stride, source.Row(y), size);
    pixman_image_t* mask = pixman_image_create_bits(PIXMAN_a8, size, size, maskBits.data(), stride);
    // The same brush colour premultiplied, in 16 bits a channel.
    const glm::vec4 c = BrushColour(state);
    auto channel = [&](float v) {
        return static_cast<std::uint16_t>(std::lround(v * c.a * 65535.0f));
    };
    const pixman_color_t colour = {channel(c.r), channel(c.g), channel(c.b), channel(1.0f)};
    pixman_image_t* solid = pixman_image_create_solid_fill(&colour);
    const auto& walk = Positions(size);
    std::size_t i = 0;
    for (auto _ : state) {
        const auto [x, y] = walk[i++ % walk.size()];
        pixman_image_composite32(PIXMAN_OP_OVER, solid, mask, dest, 0, 0, 0, 0, x, y, size, size);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(solid);
    pixman_image_unref(mask);
    pixman_image_unref(dest);
    SetCounters(state, size);
}

// The bound: every row of the rectangle read and written once (in place), nothing computed.
void BM_StampBandwidthBound(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    static std::vector<std::uint8_t> bits(static_cast<std::size_t>(kCanvas) * kCanvas * 4 + 64);
    static std::vector<std::uint8_t> scratch(static_cast<std::size_t>(kCanvas) * 4);
    const auto& walk = Positions(size);
    std::size_t i = 0;
    for (auto _ : state) {
        const auto [x, y] = walk[i++ % walk.size()];
        for (int row = 0; row < size; ++row) {
            std::uint8_t* p = bits.data() + (static_cast<std::size_t>(y + row) * kCanvas + x) * 4;
            std::memcpy(scratch.data(), p, static_cast<std::size_t>(size) * 4);
            benchmark::DoNotOptimize(scratch.data());
            std::memcpy(p, scratch.data(), static_cast<std::size_t>(size) * 4);
        }
        benchmark::ClobberMemory();
    }
    SetCounters(state, size);
}

// One frame of the paint simulation's engine side: a physics step with the can swinging on
// its rope over the canvas, and eight hole emitters dripping onto it with collision rays.
void BM_PhysicsCanAndEightEmitters(benchmark::State& state) {
    ds::Random::InitState(1);
    ds::PhysicsWorld world;
    ds::BodyDesc canvasDesc;
    canvasDesc.type = ds::BodyType::Static;
    world.CreateBody(canvasDesc, ds::Collider::Quad({10, 10}));
    ds::BodyDesc canDesc;
    canDesc.mass = 1.0f;
    canDesc.linearDrag = 0.002f;
    canDesc.position = {0.9f, 2.0f, 0.4f};
    ds::RigidBody* can = world.CreateBody(canDesc, ds::Collider::Capsule(0.25f, 0.6f));
    ds::RopeJoint* rope = world.CreateRopeJoint(*can, {0, 0.3f, 0}, nullptr, {0, 3.5f, 0}, 1.2f);
    can->SetVelocity({0, 0, 3});

    ds::ParticleEmitterSettings drip;
    drip.rateOverTime = 60.0f;
    drip.startSpeed = 0.5f;
    drip.startLifetime = 5.0f;
    drip.coneAngle = 5.0f;
    drip.direction = {0, -1, 0};
    std::vector<std::unique_ptr<ds::ParticleEmitter>> emitters;
    for (int i = 0; i < 8; ++i) {
        emitters.push_back(std::make_unique<ds::ParticleEmitter>(drip));
        emitters.back()->Play();
    }
    auto frame = [&] {
        world.Step(ds::PhysicsWorld::kFixedStep);
        const glm::vec3 centre = can->Position();
        for (int i = 0; i < 8; ++i) {
            const float a = glm::radians(45.0f * i);
            emitters[i]->SetPose(centre + glm::vec3(std::cos(a), -1.0f, std::sin(a)) * 0.2f,
                                 can->Rotation());
            emitters[i]->Step(ds::PhysicsWorld::kFixedStep, &world);
        }
    };
    for (int i = 0; i < 100; ++i) frame();  // fill the air with drops
    int live = 0;
    for (auto _ : state) {
        frame();
        live = 0;
        for (const auto& e : emitters) live += e->ParticleCount();
        benchmark::DoNotOptimize(rope->CurrentForce());
    }
    state.counters["live_particles"] = live;
}

// One simulated frame of an 8-hole level with splatter 3.5: physics, the can controller, eight
// painters following, ray casting and stamping into the 2000 × 2000 canvas, and the loop counter.
void BM_SimulatedFrameEightHoles(benchmark::State& state) {
    ds::Random::InitState(3);
    ds::TestLoop loop;
    game::SandboxSettings settings;
    settings.holes = 8;
    settings.splatterFrequency = 3.5f;
    settings.splatterOffset = 30.0f;
    settings.baselineOffset = 3.0f;
    game::SetSandboxSettings(settings);
    game::RegisterSandboxScene(loop.engine());
    loop.engine().LoadSceneNow("sandbox");
    loop.Step(10);
    // Scripted throws keep the can swinging: the frames timed are those of a live swing with
    // drops landing, not of a can hanging still.
    game::PaintContainer* can = game::SandboxCan();
    auto toss = [&] {
        const glm::vec3 at =
            ds::CameraComponent::Main()->Synced().WorldToScreenPoint(can->transform().position());
        const glm::vec2 start{at.x, at.y};
        loop.Drag(start, start + glm::vec2(100.0f, 0.0f), 30);
        loop.Drag(start + glm::vec2(100.0f, 0.0f), start + glm::vec2(100.0f, 90.0f), 5);
        loop.StepSeconds(1.0);
    };
    toss();
    int frames = 0;
    for (auto _ : state) {
        if (++frames % 600 == 0) {
            state.PauseTiming();
            toss();
            state.ResumeTiming();
        }
        loop.Step();
    }
    state.counters["loops"] = game::SandboxLoopCounter()->loopCount;
    state.counters["speed"] =
        glm::length(can->gameObject().GetComponent<ds::Rigidbody>()->velocity());
    ds::Time::SetTimeScale(1.0f);
}

}  // namespace

BENCHMARK(BM_SimulatedFrameEightHoles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsCanAndEightEmitters);
// Arguments: stamp size in pixels, opaque (1) or translucent (0) paint.
BENCHMARK(BM_StampOurs)->ArgsProduct({{6, 16, 64, 240}, {1, 0}});
BENCHMARK(BM_StampPixman)->ArgsProduct({{6, 16, 64, 240}, {1, 0}});
BENCHMARK(BM_StampScalarReference)->ArgsProduct({{6, 16, 64, 240}, {1}});
BENCHMARK(BM_StampBandwidthBound)->ArgsProduct({{6, 16, 64, 240}, {1}});
