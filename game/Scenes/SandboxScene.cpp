#include "game/Scenes/SandboxScene.h"

#include <memory>

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Time.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Physics/PhysicsSystem.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/RopeJointComponent.h"
#include "engine/Render/CameraComponent.h"
#include "engine/Render/LightComponent.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Testing/TestLoop.h"
#include "game/Game/CanvasPng.h"
#include "game/Game/DrawableObject.h"
#include "game/Game/DripPainter.h"
#include "game/Game/LoopCounter.h"
#include "game/Game/ModelRenderer.h"
#include "game/Game/PaintContainer.h"
#include "game/Game/PaintContainerRotator.h"
#include "game/Game/ParticlePainter.h"
#include "game/Game/PendulumSettings.h"
#include "game/Game/SceneCamera.h"
#include "game/Scenes/SandboxAutoplay.h"
#include "game/Scenes/SandboxSession.h"

namespace game {

namespace {

// The can keeps to its own layer so the holes' rays and drops pass through it.
constexpr int kCanLayer = 8;
constexpr std::uint32_t kAllButCan = ~(1u << kCanLayer);
// World size of the canvas quad.
constexpr float kCanvasWorld = 8.0f;
// The rope: its top, the pivot below it, and the can's handle at rest.
constexpr glm::vec3 kRopeTop{0.0f, 4.4f, 0.0f};
constexpr float kRopeLength = 1.7f;
constexpr float kCanHalfHeight = 0.3f;

SandboxSettings& Settings() {
    static SandboxSettings settings;
    return settings;
}

// One hole: a slow drip, so drops land close under the can.
void PainterTemplate(ds::GameObject& o) {
    SetUpDripPainter(o, DripSettings(0.4f, 0.05f, kAllButCan), kAllButCan);
}

// A paint can to look at: a glossy body, a darker rim and a handle-like rope stub.
void AddCanLook(ds::GameObject& can) {
    auto body = std::make_shared<ds::Material>(ds::ShaderKind::Lit);
    body->SetColor({0.80f, 0.82f, 0.86f, 1.0f});
    auto& bodyView = can.AddComponent<ds::MeshRenderer>();
    bodyView.mesh = ds::Mesh::Cylinder(0.3f, 2.0f * kCanHalfHeight, 32);
    bodyView.material = body;

    auto rimMaterial = std::make_shared<ds::Material>(ds::ShaderKind::Lit);
    rimMaterial->SetColor({0.45f, 0.47f, 0.52f, 1.0f});
    auto& rim = ds::GameObject::Create("Rim", &can);
    rim.transform().SetLocalPosition({0.0f, kCanHalfHeight, 0.0f});
    auto& rimView = rim.AddComponent<ds::MeshRenderer>();
    rimView.mesh = ds::Mesh::Cylinder(0.32f, 0.06f, 32);
    rimView.material = rimMaterial;

    auto ropeMaterial = std::make_shared<ds::Material>(ds::ShaderKind::Lit);
    ropeMaterial->SetColor({0.55f, 0.42f, 0.30f, 1.0f});
    auto& rope = ds::GameObject::Create("RopeLook", &can);
    rope.transform().SetLocalPosition({0.0f, kCanHalfHeight + kRopeLength * 0.5f, 0.0f});
    auto& ropeView = rope.AddComponent<ds::MeshRenderer>();
    ropeView.mesh = ds::Mesh::Cylinder(0.02f, kRopeLength, 8);
    ropeView.material = ropeMaterial;
}

void BuildSandbox() {
    const SandboxSettings& s = Settings();
    ds::Time::SetTimeScale(s.timeScale);

    auto& cameraObject = ds::GameObject::Create("Main Camera");
    cameraObject.transform().SetPosition({0.0f, 7.0f, -5.2f});
    cameraObject.transform().LookAt({0.0f, 0.6f, 0.2f});
    cameraObject.AddComponent<SceneCamera>().camera.fieldOfView = 50.0f;
    // What the window shows: the same view drawn by the engine's camera, under a soft light.
    auto& view = cameraObject.AddComponent<ds::CameraComponent>();
    view.camera.fieldOfView = 50.0f;
    view.camera.backgroundColor = {0.93f, 0.90f, 0.86f, 1.0f};
    auto& light = ds::GameObject::Create("Directional Light");
    light.AddComponent<ds::LightComponent>();
    light.transform().SetEulerAngles({60.0f, -25.0f, 0.0f});

    // The canvas collider is the drawn plane's own mesh, so the paint lands where the texture
    // shows it.
    auto& plane = ds::GameObject::Create("DrawingPlane");
    std::shared_ptr<ds::Mesh> planeMesh = ds::Mesh::Plane(kCanvasWorld, kCanvasWorld, 1);
    auto& planeCollider = plane.AddComponent<ds::MeshCollider>();
    planeCollider.positions = planeMesh->positions;
    planeCollider.uvs = planeMesh->uvs;
    planeCollider.indices = planeMesh->indices;
    auto planeMaterial = std::make_shared<ds::Material>(ds::ShaderKind::Unlit);
    plane.AddComponent<ModelRenderer>().parts.push_back({"Canvas", planeMesh, planeMaterial});
    auto& planeView = plane.AddComponent<ds::MeshRenderer>();
    planeView.mesh = planeMesh;
    planeView.material = planeMaterial;
    auto& drawable = plane.AddComponent<DrawableObject>();
    drawable.size = {s.canvasSize, s.canvasSize};
    const ds::Color canvasColor = ds::Color::FromBytes(35, 33, 36, 255);
    drawable.fillColor = {canvasColor.r, canvasColor.g, canvasColor.b, 1.0f};
    drawable.material = planeMaterial.get();

    const glm::vec3 pivot = kRopeTop + glm::vec3(0.0f, -1.2f, 0.0f);
    auto& can = ds::GameObject::Create("PaintCan");
    can.SetTag("Paint Can");
    can.SetLayer(kCanLayer);
    can.transform().SetPosition(pivot - glm::vec3(0.0f, kRopeLength + kCanHalfHeight, 0.0f));
    auto& capsule = can.AddComponent<ds::CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 2.0f * kCanHalfHeight + 0.2f;
    auto& body = can.AddComponent<ds::Rigidbody>();
    body.desc.mass = 1.0f;
    body.desc.linearDrag = 0.002f;
    body.desc.angularDrag = 0.5f;

    AddCanLook(can);

    auto& ring = ds::GameObject::Create("Ring", &can);
    ring.transform().SetLocalPosition({0.0f, -kCanHalfHeight - 0.05f, 0.0f});
    ring.AddComponent<PaintContainerRotator>();

    auto& ropeTop = ds::GameObject::Create("RopeTop");
    ropeTop.transform().SetPosition(kRopeTop);
    auto& rope = ropeTop.AddComponent<ds::RopeJointComponent>();
    rope.SetAnchor({0.0f, -1.2f, 0.0f});
    rope.connectedBody = &body;
    rope.connectedAnchor = {0.0f, kCanHalfHeight, 0.0f};
    rope.maxLength = kRopeLength;

    auto& center = ds::GameObject::Create("LoopCenter");
    center.transform().SetPosition(pivot);

    auto& container = can.AddComponent<PaintContainer>();
    container.RotationRootObject = &ring;
    container.PainterTemplate = &PainterTemplate;
    container.joint = &rope;

    auto& logic = ds::GameObject::Create("GameLogic");
    auto& pendulum = logic.AddComponent<PendulumSettings>();
    pendulum.joint = &rope;
    pendulum.containerBody = &body;
    auto& counter = logic.AddComponent<LoopCounter>();
    counter.loopObject = &can;
    counter.loopCenterObject = &center;
    container.loopCounter = &counter;

    auto& session = logic.AddComponent<SandboxSession>();
    session.level.numberOfHoles = s.holes;
    session.level.brushSizeList = s.brushSizes;
    session.level.splatterFrequency = s.splatterFrequency;
    session.level.splatterOffset = s.splatterOffset;
    session.level.baselineOffset = s.baselineOffset;
    session.level.loopCount = 10;
    session.level.pickedStartColor = ds::Color::FromBytes(0, 208, 220);
    session.level.pickedEndColor = ds::Color::FromBytes(255, 84, 150);
    session.canObject = &can;
    session.rope = &rope;
    session.can = &container;
    session.loopCounter = &counter;

    if (s.autoplay)
        logic.AddComponent<SandboxAutoplay>().can = &container;
}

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
    if (engine.GetSystem<ds::PhysicsSystem>() == nullptr)
        engine.AddSystem(std::make_unique<ds::PhysicsSystem>());
    engine.RegisterScene("sandbox", &BuildSandbox);
}

ds::PaintCanvas* SandboxCanvas() {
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
    ds::Random::InitState(seed);
    ds::TestLoop loop;
    settings.autoplay = true;
    SetSandboxSettings(settings);
    RegisterSandboxScene(loop.engine());
    loop.engine().LoadSceneNow("sandbox");
    loop.Step(frames);
    if (LoopCounter* counter = SandboxLoopCounter())
        ds::Log::Info("Sandbox: {} frames, {} loops", frames, counter->loopCount);
    int result = 0;
    if (!canvasOut.empty() && !WriteSandboxCanvas(canvasOut))
        result = 1;
    ds::Time::SetTimeScale(1.0f);
    return result;
}

bool WriteSandboxCanvas(const std::string& path) {
    const ds::PaintCanvas* canvas = SandboxCanvas();
    return canvas != nullptr && WriteCanvasPng(*canvas, path);
}

}  // namespace game
