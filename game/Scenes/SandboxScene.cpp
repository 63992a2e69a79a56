/*
 * Builds a playable paint-can scene from one process-wide settings object and offers ways to run
 * and inspect it. A caller stores settings, registers the scene and loads it; the build function
 * reads the settings at that moment, so later changes wait for the next load. The accessors search
 * the active scene on each call and keep no pointers. The headless run chains all of this on its
 * own engine, then saves the canvas before that engine goes away.
 */
#include "game/Scenes/SandboxScene.h"

#include <memory>

#include "engine/Core/ColorVec.h"
#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Time.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/Physics/PhysicsSystem.h"
#include "engine/Physics/RopeJointComponent.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Testing/TestLoop.h"
#include "game/Game/CanvasPng.h"
#include "game/Game/DrawableObject.h"
#include "game/Game/DripPainter.h"
#include "game/Game/LoopCounter.h"
#include "game/Game/PaintContainer.h"
#include "game/Game/ParticlePainter.h"
#include "game/Scenes/CanRig.h"
#include "game/Scenes/SandboxAutoplay.h"
#include "game/Scenes/SandboxSession.h"

namespace game {

namespace {

// Created on first use and kept for the whole process, so the settings outlive any engine or
// scene.
SandboxSettings& Settings() {
    static SandboxSettings settings;
    return settings;
}

// One hole: a slow drip, so drops land close under the can.
void PainterTemplate(ds::GameObject& o) {
    SetUpDripPainter(o, DripSettings(0.4f, 0.05f, CanRig::kAllButCan), CanRig::kAllButCan);
}

// Makes a new lit material per part, so recolouring one part leaves the others alone.
ds::MeshRenderer& AddLookPart(ds::GameObject& o, std::shared_ptr<ds::Mesh> mesh, glm::vec4 color) {
    auto material = std::make_shared<ds::Material>(ds::ShaderKind::Lit);
    material->SetColor(color);
    auto& view = o.AddComponent<ds::MeshRenderer>();
    view.mesh = std::move(mesh);
    view.material = std::move(material);
    return view;
}

// A paint can to look at: a glossy body, a darker rim and a handle-like rope stub.
void AddCanLook(ds::GameObject& can) {
    constexpr float h = CanRig::kCanHalfHeight;
    AddLookPart(can, ds::Mesh::Cylinder(CanRig::kCanRadius, 2.0f * h, 32),
                {0.80f, 0.82f, 0.86f, 1.0f});
    auto& rim = ds::GameObject::Create("Rim", &can);
    rim.transform().SetLocalPosition({0.0f, h, 0.0f});
    AddLookPart(rim, ds::Mesh::Cylinder(0.32f, 0.06f, 32), {0.45f, 0.47f, 0.52f, 1.0f});
    auto& rope = ds::GameObject::Create("RopeLook", &can);
    // The cylinder is centred on its object, so half the rope length above the can's top makes the
    // stub run from the top, at h, up to h plus the full length.
    rope.transform().SetLocalPosition({0.0f, h + CanRig::kSandboxRopeLength * 0.5f, 0.0f});
    AddLookPart(rope, ds::Mesh::Cylinder(0.02f, CanRig::kSandboxRopeLength, 8),
                {0.55f, 0.42f, 0.30f, 1.0f});
}

void BuildSandbox() {
    const SandboxSettings& s = Settings();
    // The time scale is global and stays in force after this scene, until something sets it again.
    ds::Time::SetTimeScale(s.timeScale);

    CanRigSpec spec;
    spec.SetView({0.0f, 7.0f, -5.2f}, {0.0f, 0.6f, 0.2f}, 50.0f, {0.93f, 0.90f, 0.86f, 1.0f},
                 {60.0f, -25.0f, 0.0f});
    spec.canvasMaterial = std::make_shared<ds::Material>(ds::ShaderKind::Unlit);
    spec.painter = &PainterTemplate;
    spec.canLook = &AddCanLook;
    spec.ropeLength = CanRig::kSandboxRopeLength;
    CanRig rig = CanRig::Build(spec);

    // One setting serves both sides, so the canvas is square: the default gives 2000 by 2000.
    rig.drawable->size = {s.canvasSize, s.canvasSize};
    const ds::Color canvasColor = ds::Color::FromBytes(35, 33, 36, 255);
    // Only the colour channels are taken from the bytes; alpha is set to 1 separately, which keeps
    // the fill opaque.
    rig.drawable->fillColor = glm::vec4(ds::ToVec3(canvasColor), 1.0f);

    rig.AddLogic(spec);
    // The logic object is used only after AddLogic has run. The session then receives its level
    // values and the rig's parts by hand.
    auto& session = rig.logic->AddComponent<SandboxSession>();
    session.level.numberOfHoles = s.holes;
    session.level.brushSizeList = s.brushSizes;
    session.level.splatterFrequency = s.splatterFrequency;
    session.level.splatterOffset = s.splatterOffset;
    session.level.baselineOffset = s.baselineOffset;
    session.level.loopCount = 10;
    session.level.pickedStartColor = ds::Color::FromBytes(0, 208, 220);
    session.level.pickedEndColor = ds::Color::FromBytes(255, 84, 150);
    session.canObject = rig.can;
    session.rope = rig.rope;
    session.can = rig.container;
    session.loopCounter = rig.loopCounter;

    // Without this component the can waits for a player's pointer.
    if (s.autoplay)
        rig.logic->AddComponent<SandboxAutoplay>().can = rig.container;
}

// Returns the first match in root order, or null when there is no engine or no match, so callers
// may ask at any time.
template <typename T>
T* FindInScene() {
    if (!ds::Engine::Exists())
        return nullptr;
    for (ds::GameObject* root : ds::Engine::Instance().ActiveScene().RootObjects()) {
        if (T* t = root->GetComponentInChildren<T>())
            return t;
    }
    return nullptr;
}

}  // namespace

void SetSandboxSettings(const SandboxSettings& settings) {
    Settings() = settings;
}

const SandboxSettings& GetSandboxSettings() {
    return Settings();
}

void RegisterSandboxScene(ds::Engine& engine) {
    // The check keeps a second registration on the same engine from adding another physics system.
    if (engine.GetSystem<ds::PhysicsSystem>() == nullptr)
        engine.AddSystem(std::make_unique<ds::PhysicsSystem>());
    engine.RegisterScene("sandbox", &BuildSandbox);
}

ds::PaintCanvas* SandboxCanvas() {
    // Each step passes null on: no engine, no plane or no drawable all give a null canvas.
    ds::GameObject* plane =
        ds::Engine::Exists() ? ds::Engine::Instance().ActiveScene().Find("DrawingPlane") : nullptr;
    DrawableObject* drawable = plane ? plane->GetComponent<DrawableObject>() : nullptr;
    return drawable ? drawable->Canvas() : nullptr;
}

PaintContainer* SandboxCan() {
    return FindInScene<PaintContainer>();
}

LoopCounter* SandboxLoopCounter() {
    return FindInScene<LoopCounter>();
}

int RunSandboxHeadless(int frames, std::uint32_t seed, const std::string& canvasOut,
                       SandboxSettings settings) {
    // Seeding comes before the load, so random draws made while the scene builds also follow the
    // seed.
    ds::Random::InitState(seed);
    ds::TestLoop loop;
    // The settings came in by value, so forcing autoplay on leaves the caller's copy unchanged.
    settings.autoplay = true;
    SetSandboxSettings(settings);
    RegisterSandboxScene(loop.engine());
    loop.engine().LoadSceneNow("sandbox");
    // At 60 frames a second, 600 frames last 10 seconds, which is 20 seconds of game time at the
    // default scale of 2.
    loop.Step(frames);
    if (LoopCounter* counter = SandboxLoopCounter())
        ds::Log::Info("Sandbox: {} frames, {} loops", frames, counter->loopCount);
    int result = 0;
    // An empty path skips the write and still counts as success. The write must happen while the
    // loop lives, because the canvas is found through its engine.
    if (!canvasOut.empty() && !WriteSandboxCanvas(canvasOut))
        result = 1;
    // Undoes the scale set by the scene build, which would otherwise carry over to whatever runs
    // next in this process.
    ds::Time::SetTimeScale(1.0f);
    return result;
}

bool WriteSandboxCanvas(const std::string& path) {
    const ds::PaintCanvas* canvas = SandboxCanvas();
    // The null test comes first, so the canvas is dereferenced only when one was found.
    return canvas != nullptr && WriteCanvasPng(*canvas, path);
}

}  // namespace game
