#include "game/Scenes/MainScene.h"

#include "engine/Core/ColorVec.h"
#include "game/Utils/SceneSettings.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Paint/CanvasPool.h"
#include "engine/Paint/PaintCanvas.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Physics/PhysicsSystem.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/RopeJointComponent.h"
#include "engine/Render/CameraComponent.h"
#include "engine/Render/KeptScreenCache.h"
#include "engine/Render/LightComponent.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ModelRenderer.h"
#include "engine/Render/ParticleRenderer.h"
#include "engine/Render/ScreenCache.h"
#include "engine/Render/ScreenCachedRenderer.h"
#include "engine/Render/Texture.h"
#include "engine/UI/Animator.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/Data/ProgressHelper.h"
#include "game/Game/CanvasOutlineLink.h"
#include "game/Game/CanvasScreenCache.h"
#include "game/Game/DrawableObject.h"
#include "game/Game/DripPainter.h"
#include "game/Game/KeepCanvasInView.h"
#include "game/Game/LoopCounter.h"
#include "game/Game/Models/CanvasModels.h"
#include "game/Game/PaintContainer.h"
#include "game/Game/PaintContainerRotator.h"
#include "game/Game/PaintingModels3D.h"
#include "game/Game/ParticlePainter.h"
#include "game/Game/PendulumSettings.h"
#include "game/Game/ProjectorScript.h"
#include "game/Game/ThrowRecorder.h"
#include "game/Managers/AudioManager.h"
#include "game/Managers/GameManager.h"
#include "game/Other/OutlineShapes.h"
#include "game/Scenes/Autoplay.h"
#include "game/Scenes/CanRig.h"
#include "game/Scenes/ParticleRendererLink.h"
#include "game/Scenes/SceneArt.h"
#include "game/Support/NFT/NFT_APIHelper.h"
#include "game/UI/ArtworkUI.h"
#include "game/UI/ExitAppPopup.h"
#include "game/UI/FFWToggle.h"
#include "game/UI/GUIManager.h"
#include "game/UI/HudFactory.h"
#include "game/UI/LevelCompleteDialog.h"
#include "game/UI/_NFT/NFTController.h"

namespace game {

namespace {

constexpr float kCanvasWorld = CanRig::kCanvasWorld;
// The height of a 3D canvas model's highest point.
float ModelTop(CanvasShape shape) {
    float top = 0.0f;
    for (const CanvasModelPiece& piece : BuildCanvasModel(shape).pieces) {
        if (piece.mesh)
            top = std::max(top, piece.mesh->BoundsMax().y);
    }
    return top;
}

// The can container's local height units: one hole hangs at -5.7, several at -10.
constexpr float kContainerUnit = 0.1f;

// Shows and hides other objects with its own: the can container is a height marker, and the
// can, its rope and hook go with it (hidden for the photograph of a painted model).
class LinkedVisibility : public ds::Component {
public:
    std::vector<ds::Ref<ds::GameObject>> objects;

protected:
    void OnEnable() override { Apply(true); }
    void OnDisable() override { Apply(false); }

private:
    void Apply(bool shown) {
        for (const ds::Ref<ds::GameObject>& o : objects)
            if (ds::GameObject* object = o.get())
                object->SetActive(shown);
    }
};

// Button subscriptions that end with their object.
class ButtonSubscriptions : public ds::Component {
public:
    std::vector<ds::Subscription> items;
};

// Keeps the scene's GPU textures alive as long as the scene.
class SceneTextures : public ds::Component {
public:
    std::vector<std::shared_ptr<ds::Texture>> textures;
    std::vector<std::shared_ptr<ds::Material>> materials;
};

// Draws the rope as a thin cylinder from its top to the can's handle.
class RopeView : public ds::Component {
public:
    ds::Ref<ds::GameObject> can;
    glm::vec3 top{0.0f};

protected:
    void LateUpdate() override {
        ds::GameObject* c = can.get();
        if (c == nullptr)
            return;
        const glm::vec3 bottom =
            c->transform().TransformPoint({0.0f, CanRig::kCanHalfHeight + 0.3f, 0.0f});
        const glm::vec3 d = top - bottom;
        const float length = glm::length(d);
        if (length < 1e-4f)
            return;
        transform().SetPosition((top + bottom) * 0.5f);
        transform().SetRotation(glm::quat(glm::vec3(0, 1, 0), d / length));
        transform().SetLocalScale({1.0f, length, 1.0f});
    }
};

// On 3D levels the painted parts of the shown model wear the canvas texture (their UVs are the
// canvas's top-down projection).
class ModelCanvasLink : public ds::Component {
public:
    ds::Ref<DrawableObject> canvas;
    ds::Ref<PaintingModels3D> models;

protected:
    void LateUpdate() override {
        DrawableObject* drawable = canvas.get();
        if (drawable == nullptr || drawable->GpuTexture() == nullptr)
            return;
        for (ds::GameObject* model : gameObject().children()) {
            if (!model->activeSelf())
                continue;
            auto* renderer = model->GetComponent<ds::ModelRenderer>();
            if (renderer == nullptr)
                continue;
            for (ds::ModelPart& part : renderer->parts) {
                std::string name = part.materialName;
                std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) {
                    return static_cast<char>(std::tolower(ch));
                });
                if (name.find("paint") != std::string::npos && part.material)
                    part.material->SetMainTexture(drawable->GpuTexture());
            }
        }
    }
};

// The canvas shadow as a frame: a square plane of side `outer` without the square hole of
// half-size `hole` around `holeCentre` (x, z), which the opaque canvas covers anyway.
std::shared_ptr<ds::Mesh> ShadowRing(float outer, glm::vec2 holeCentre, float hole) {
    auto mesh = std::make_shared<ds::Mesh>();
    const float h = outer * 0.5f;
    const glm::vec2 lo = holeCentre - hole, hi = holeCentre + hole;
    const auto strip = [&](glm::vec2 a, glm::vec2 b) {
        const auto base = static_cast<std::uint32_t>(mesh->positions.size());
        for (const glm::vec2 p : {a, glm::vec2(b.x, a.y), b, glm::vec2(a.x, b.y)}) {
            mesh->positions.push_back({p.x, 0.0f, p.y});
            mesh->normals.push_back({0.0f, 1.0f, 0.0f});
            mesh->uvs.push_back((p + h) / outer);
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(base + i);
    };
    strip({-h, -h}, {h, lo.y});       // near side
    strip({-h, hi.y}, {h, h});        // far side
    strip({-h, lo.y}, {lo.x, hi.y});  // left
    strip({hi.x, lo.y}, {h, hi.y});   // right
    mesh->OrientTrianglesToNormals();
    return mesh;
}

// One hole: drops fall fast enough to reach the canvas from the can's height, and are drawn.
void PainterTemplate(ds::GameObject& o) {
    SetUpDripPainter(o, DripSettings(1.6f, 0.06f, CanRig::kAllButCan), CanRig::kAllButCan);
    // Lines bold enough to read on a gallery thumbnail.
    auto* painter = o.GetComponent<ParticlePainter>();
    painter->brushStartScale = 0.014f;
    painter->brushEndScale = 0.0095f;
    o.AddComponent<ds::ParticleRenderer>();
    o.AddComponent<ParticleRendererLink>();
}

ds::MeshRenderer& AddMesh(ds::GameObject& o, std::shared_ptr<ds::Mesh> mesh,
                          std::shared_ptr<ds::Material> material) {
    auto& r = o.AddComponent<ds::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.material = std::move(material);
    return r;
}

std::shared_ptr<ds::Material> Colour(ds::ShaderKind kind, glm::vec4 colour) {
    auto m = std::make_shared<ds::Material>(kind);
    m->SetColor(colour);
    return m;
}

// Builds the HUD and hands its parts to the controller and the loop counter.
void WireHud(GameManager& manager, GameSceneWiring& wiring, LoopCounter& counter) {
    // The level-complete dialog is an artwork view with a tap to continue.
    ArtworkUI* artwork = nullptr;
    HudRefs hud = HudFactory::Create([&artwork](ds::GameObject& holder) {
        artwork = &ArtworkUI::Create(holder);
        // The dialog offers minting when a backend is set up.
        artwork->ShowPlaceInDigitalGalleryButton = NFT_APIHelper::IsConfigured();
        NFTController::Create(*artwork);
        holder.AddComponent<ArtworkDialogAdapter<ArtworkUI>>().view = artwork;
    });
    HudFactory::WireLoopCounter(hud, counter);
    wiring.GUIManager = &hud.gui->gameObject();
    hud.gui->PlayArtworkSound = [] { AudioManager::Instance().PlaySoundArtworkPresentation(); };
    wiring.LevelText = hud.LevelText;
    wiring.CompleteLoopsText = hud.CompleteLoopsText;
    wiring.YouHaveDoneItText = hud.YouHaveDoneItText;
    wiring.FastForwardButton = hud.FastForwardButton;
    wiring.AddLoopsForRVButton = hud.AddLoopsForRVButton;
    wiring.SkipLoopsForRVButton = hud.SkipLoopsForRVButton;
    wiring.TutorialArrowObject = hud.TutorialArrowObject;
    wiring.TutorialTextObject = hud.TutorialTextObject;
    wiring.NewItemCanvas = hud.NewItemCanvas;
    wiring.NewItemParentObject = hud.NewItemParentObject;
    wiring.NewItemText = hud.NewItemText;
    wiring.UnlockItemName = hud.UnlockItemName;
    wiring.NewBucketItemTemplate = hud.NewBucketItemTemplate;
    wiring.NewCanvasItemTemplate = hud.NewCanvasItemTemplate;
    wiring.NewThicknessItemTemplate = hud.NewThicknessItemTemplate;
    wiring.LoopsCounterAnimator = hud.LoopsCounterAnimator;
    // The view shows and hides itself inside the HUD's always-present holder.
    wiring.LevelCompleteDialogInstance =
        artwork ? &artwork->gameObject() : hud.LevelCompleteDialogInstance;
    if (hud.ExitPopup != nullptr)
        wiring.ExitPopup = &hud.ExitPopup->gameObject();

    // The buttons' clicks go to the controller; the subscriptions live with the controller.
    auto& clicks = manager.gameObject().AddComponent<ButtonSubscriptions>();
    ds::Ref<GameManager> session(&manager);
    if (hud.addLoopsButton != nullptr)
        clicks.items.push_back(hud.addLoopsButton->onClick.Subscribe([session] {
            if (session)
                session->WatchRVForLoops();
        }));
    if (hud.skipLoopsButton != nullptr)
        clicks.items.push_back(hud.skipLoopsButton->onClick.Subscribe([session] {
            if (session)
                session->SkipRVForLoops();
        }));
    if (hud.newItemContinueButton != nullptr)
        clicks.items.push_back(hud.newItemContinueButton->onClick.Subscribe([session] {
            if (session)
                session->OnTapToContinueClicked();
        }));
    if (hud.pauseButton != nullptr) {
        ds::Ref<GUIManager> gui(hud.gui);
        clicks.items.push_back(hud.pauseButton->onClick.Subscribe([session, gui] {
            if (!session)
                return;
            if (session->speed.isGamePaused)
                session->ResumeGame();
            else
                session->PauseGame();
            if (gui)
                gui->SetPauseAndPlayButtonIcon(session->speed.isGamePaused);
        }));
    }
    ExitAppPopup::PauseSession = [] {
        if (GameManager* m = GameManager::Instance())
            m->PauseGame();
    };
    ExitAppPopup::ResumeSession = [] {
        if (GameManager* m = GameManager::Instance())
            m->ResumeGame();
    };
}

// What the level row decides about how the scene is built.
struct LevelLook {
    CanvasShape shape = CanvasShape::Normal;
    ds::Color canvasColor = ds::Color::FromBytes(35, 33, 36);
    bool modelLevel = false;
    // Several holes and 3D models hang the can lower (their drops live only 0.3 s).
    bool lowRig = false;
};

// A replay builds the level its log recorded.
LevelLook ReadLevelLook(const ThrowRecorder& recorder) {
    LevelLook look;
    const std::shared_ptr<LevelData> level = recorder.Replaying()
                                                 ? std::make_shared<LevelData>(recorder.Log().level)
                                                 : ProgressHelper::Instance().GetCurrentLevel();
    if (level) {
        look.shape = level->canvasShape;
        look.canvasColor = level->canvasColor;
    }
    look.modelLevel = IsModelShape(look.shape);
    look.lowRig = look.modelLevel || (level && level->numberOfHoles > 1);
    return look;
}

// The paint plane's material: with the masked shader it cuts the paint to the canvas outline.
std::shared_ptr<ds::Material> PaintPlaneMaterial(ds::Shader* masked) {
    auto planeMaterial = masked ? std::make_shared<ds::Material>(masked)
                                : std::make_shared<ds::Material>(ds::ShaderKind::Unlit);
    planeMaterial->blend = ds::BlendMode::Alpha;
    planeMaterial->renderQueue = 3000;
    return planeMaterial;
}

// The game scene's camera, light, canvas plane and can; `skin` receives the placeholder the
// store's bucket model goes into.
CanRigSpec MainRigSpec(const LevelLook& look, std::shared_ptr<ds::Material> planeMaterial,
                       ds::GameObject*& skin) {
    CanRigSpec spec;
    spec.SetView({0.0f, 12.0f, -8.2f}, {0.0f, 0.9f, 0.4f}, 52.0f, {0.99f, 0.90f, 0.84f, 1.0f},
                 {55.0f, -25.0f, 0.0f});
    spec.light.intensity = 0.65f;
    spec.light.ambient = {0.52f, 0.50f, 0.52f};
    spec.canvasMaterial = std::move(planeMaterial);
    spec.canvasHeight = 0.01f;
    // A long rope over the canvas: a throw swings the can in wide, slow ellipses that turn a
    // little with every loop, and the upright can drips straight down under its holes.
    spec.canStaysUpright = true;
    spec.canHeight = look.modelLevel ? std::max(CanRig::kCanHeightLow,
                                                ModelTop(look.shape) + CanRig::kModelClearance)
                     : look.lowRig   ? CanRig::kCanHeightLow
                                     : CanRig::kCanHeight;
    spec.grabRadius = 0.34f;
    spec.painter = &PainterTemplate;
    spec.canLook = [&skin](ds::GameObject& can) {
        skin = &ds::GameObject::Create("PaintItemPlaceholder", &can);
        skin->SetLayer(CanRig::kCanLayer);
    };
    return spec;
}

// Wears the material of its parent's renderer, whatever floor the level chose for it.
class SameMaterialAsParent : public ds::Component {
protected:
    void LateUpdate() override {
        const ds::GameObject* parent = gameObject().parent();
        auto* own = gameObject().GetComponent<ds::MeshRenderer>();
        const auto* source = parent ? parent->GetComponent<ds::MeshRenderer>() : nullptr;
        if (own != nullptr && source != nullptr && own->material != source->material)
            own->material = source->material;
    }
};

// Floors: the room floor and the wider floor beyond it; floorCache receives the screen cache
// they draw through (none without graphics).
void BuildFloors(GameSceneWiring& wiring, std::shared_ptr<ds::ScreenCache>& floorCache) {
    auto& ground = ds::GameObject::Create("Ground");
    ground.transform().SetPosition({0.0f, -0.05f, 2.0f});
    auto& groundRenderer = AddMesh(ground, ds::Mesh::Plane(26.0f, 26.0f, 4),
                                   Colour(ds::ShaderKind::Lit, {0.93f, 0.82f, 0.68f, 1.0f}));
    std::vector<ds::GameObject*> floors = {&ground};
    // A tile of the same floor on each side, so landscape screens see floor to their edges.
    for (const float side : {-26.0f, 26.0f}) {
        auto& tile = ds::GameObject::Create(side < 0.0f ? "GroundLeft" : "GroundRight", &ground);
        tile.transform().SetLocalPosition({side, 0.0f, 0.0f});
        AddMesh(tile, groundRenderer.mesh, groundRenderer.material);
        tile.AddComponent<SameMaterialAsParent>();
        floors.push_back(&tile);
    }
    auto& groundExtended = ds::GameObject::Create("GroundExtended");
    groundExtended.transform().SetPosition({0.0f, -0.06f, 28.0f});
    auto& groundExtendedRenderer =
        AddMesh(groundExtended, ds::Mesh::Plane(60.0f, 30.0f, 4), groundRenderer.material);
    // The floors stay put on screen: they draw through one screen cache with the canvas
    // that lies on them, one fetch a pixel. The cache outlives the scene, so the next load
    // redraws only what differs from this one's picture.
    if (std::shared_ptr<ds::ScreenCache> cache = ds::KeptScreenCache::Take("floors")) {
        floors.push_back(&groundExtended);
        for (ds::GameObject* floor : floors)
            floor->AddComponent<ds::ScreenCachedRenderer>().cache = cache;
        floorCache = cache;
    }
    wiring.GroundRenderer = &groundRenderer;
    wiring.GroundRendererExtended = &groundExtendedRenderer;
}

// The canvas: a soft shadow, the outline in the canvas colour and the paint plane above it,
// drawn into the floors' screen cache when there is one. Returns the paint canvas the plane
// and the models share.
std::shared_ptr<ds::PaintCanvas> BuildCanvas(const LevelLook& look, CanRig& rig,
                                             const CanRigSpec& spec, bool onePass,
                                             std::shared_ptr<ds::ScreenCache> floorCache,
                                             SceneTextures& art, GameSceneWiring& wiring) {
    const auto keep = [&art](std::shared_ptr<ds::Texture> t) {
        if (t)
            art.textures.push_back(t);
        return t;
    };
    auto& shadow = ds::GameObject::Create("CanvasShadow");
    shadow.transform().SetPosition({0.06f, -0.03f, -0.08f});
    auto shadowMaterial = Colour(ds::ShaderKind::Unlit, {0.25f, 0.18f, 0.15f, 0.18f});
    shadowMaterial->blend = ds::BlendMode::Alpha;
    shadowMaterial->renderQueue = 2900;
    AddMesh(shadow,
            ShadowRing(kCanvasWorld + 0.35f,
                       -glm::vec2(shadow.transform().position().x, shadow.transform().position().z),
                       kCanvasWorld * 0.5f - 0.6f),
            shadowMaterial);
    // The square shadow suits only the rectangular canvas.
    shadow.SetActive(look.shape == CanvasShape::Normal);

    std::array<std::shared_ptr<ds::Texture>, 5> outlines;
    std::shared_ptr<ds::Texture> paintMask;
    // Made once per graphics context; every load of the scene reuses them. Only the level's
    // own outline: the others are made when a level needs them.
    if (!look.modelLevel)
        outlines[static_cast<std::size_t>(look.shape)] =
            keep(SceneArt::OutlineTexture(look.shape, false));
    paintMask = keep(SceneArt::OutlineTexture(OutlineShapes::PairFor(look.shape), true));
    auto& canvasSprite = ds::GameObject::Create("CanvasSprite");
    canvasSprite.transform().SetPosition({0.0f, 0.0f, 0.0f});
    auto spriteMaterial = std::make_shared<ds::Material>(ds::ShaderKind::Unlit);
    spriteMaterial->blend = ds::BlendMode::Alpha;
    spriteMaterial->renderQueue = 2950;
    auto& spriteRenderer =
        AddMesh(canvasSprite, ds::Mesh::Plane(kCanvasWorld, kCanvasWorld, 1), spriteMaterial);

    ds::Material& planeMaterial = *spec.canvasMaterial;
    planeMaterial.SetTexture("_MaskTex", paintMask.get());
    planeMaterial.SetColor("_OutlineColor", glm::vec4(0.0f));
    if (onePass) {
        // The one pass draws the outline too, so it lies where the outline sprite lay (the
        // collider stays where the paint lands).
        std::shared_ptr<ds::Mesh> drawn = ds::Mesh::Plane(kCanvasWorld, kCanvasWorld, 1);
        for (glm::vec3& p : drawn->positions) p.y -= spec.canvasHeight;
        rig.planeRenderer->mesh = drawn;
        auto& link = rig.drawable->gameObject().AddComponent<CanvasOutlineLink>();
        link.outline = &spriteRenderer;
        link.paint = &planeMaterial;
        auto& cached = rig.drawable->gameObject().AddComponent<CanvasScreenCache>();
        cached.renderer = rig.planeRenderer;
        cached.paint = rig.drawable;
        cached.cache = floorCache;
    }
    // Paint blends onto the canvas colour at zero alpha, so thin edges keep their hue; a model's
    // paint starts on white.
    // A replay may paint a print: the same canvas at a multiple of its size.
    ThrowRecorder& recorder = ThrowRecorder::Instance();
    const int canvasSide = recorder.Replaying() ? recorder.Log().canvasSize * recorder.CanvasScale()
                                                : ds::PaintCanvas::kDefaultSize;
    if (recorder.Recording())
        recorder.RecordingLog().canvasSize = canvasSide;
    auto paintCanvas = ds::CanvasPool::Take(
        canvasSide, canvasSide,
        look.modelLevel ? glm::vec4(1.0f) : glm::vec4(ds::ToVec3(look.canvasColor), 0.0f));
    DrawableObject& drawable = *rig.drawable;
    drawable.SetCanvas(paintCanvas);
    // A model's paint and the projector sample the canvas texture, also in the photograph of
    // the finished model taken between frames.
    drawable.textureReadBetweenFrames = look.modelLevel;
    DrawableObject::SetGpuUploadEnabled(SceneArt::HasGraphics());
    if (look.modelLevel)
        rig.planeRenderer->SetEnabled(false);

    wiring.CanvasSpriteRenderer = &spriteRenderer;
    wiring.CanvasNormalSprite = outlines[0];
    wiring.CanvasCricleSprite = outlines[1];
    wiring.CanvasHeartSprite = outlines[2];
    wiring.CanvasStarSprite = outlines[3];
    wiring.CanvasTriangleSprite = outlines[4];
    return paintCanvas;
}

// The can's container, which marks its height, and the drawn rope and hook that show and hide
// with it.
void BuildCanContainer(const LevelLook& look, CanRig& rig, GameSceneWiring& wiring) {
    auto& containerRoot = ds::GameObject::Create("PaintCanRoot");
    // The controller moves the container to its height for the hole count; it then marks the
    // can's start height, the lowest point of a drag.
    containerRoot.transform().SetPosition(
        rig.canStart + glm::vec3(0.0f, (look.lowRig ? 10.0f : 5.7f) * kContainerUnit, 0.0f));
    containerRoot.transform().SetLocalScale(glm::vec3(kContainerUnit));
    auto& container = ds::GameObject::Create("PaintCanContainer", &containerRoot);
    container.transform().SetLocalPosition({0.0f, -5.7f, 0.0f});

    ds::GameObject& can = *rig.can;
    auto& ropeView = ds::GameObject::Create("RopeView");
    AddMesh(ropeView, ds::Mesh::Cylinder(0.014f, 1.0f, 8),
            Colour(ds::ShaderKind::Lit, {0.42f, 0.34f, 0.30f, 1.0f}));
    auto& ropeViewComponent = ropeView.AddComponent<RopeView>();
    ropeViewComponent.can = &can;
    ropeViewComponent.top = rig.pivot;
    auto& hook = ds::GameObject::Create("RopeHook");
    hook.transform().SetPosition(rig.pivot);
    AddMesh(hook, ds::Mesh::Sphere(0.05f, 12, 8),
            Colour(ds::ShaderKind::Lit, {0.45f, 0.47f, 0.52f, 1.0f}));

    container.AddComponent<LinkedVisibility>().objects = {&can, &ropeView, &hook};
    wiring.PaintCanContainer = &container;
}

// The 3D canvas models, their projector and the camera that photographs them.
void BuildModels(std::shared_ptr<ds::PaintCanvas> paintCanvas, DrawableObject& drawable,
                 GameSceneWiring& wiring) {
    auto& modelsObject = ds::GameObject::Create("PaintingModels3D");
    auto& models = modelsObject.AddComponent<PaintingModels3D>();
    models.CreateModels(&modelsObject);
    for (ds::GameObject* model : modelsObject.children()) {
        model->AddComponent<DrawableObject>().SetCanvas(paintCanvas);
    }
    auto& modelLink = modelsObject.AddComponent<ModelCanvasLink>();
    modelLink.canvas = &drawable;
    modelLink.models = &models;
    auto& projectorObject = ds::GameObject::Create("ProjectorObject");
    projectorObject.transform().SetPosition({0.0f, 8.0f, 0.0f});
    projectorObject.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    projectorObject.AddComponent<ProjectorScript>().projector.orthographicSize = kCanvasWorld / 2;
    projectorObject.SetActive(false);
    auto& modelCamera = ds::GameObject::Create("Custom3dPaintingModelCamera");
    modelCamera.transform().SetPosition({0.0f, 6.0f, -4.6f});
    modelCamera.transform().LookAt({0.0f, 0.4f, 0.0f});
    auto& modelCameraComponent = modelCamera.AddComponent<ds::CameraComponent>();
    modelCameraComponent.camera.fieldOfView = 40.0f;
    modelCameraComponent.camera.backgroundColor = {0.99f, 0.90f, 0.84f, 1.0f};
    modelCamera.SetActive(false);
    wiring.PaintingModels = &models;
    wiring.ProjectorObject = &projectorObject;
    wiring.Custom3dPaintingModelCamera = &modelCamera;
}

void BuildMainScene() {
    // Before anything draws a random number: the throw log's seed (or a replay's).
    ThrowRecorder& recorder = ThrowRecorder::Instance();
    recorder.BeginLevel();
    // The screen stays awake while a level is played.
    ds::GameObject::Create("SceneSettings").AddComponent<SceneSettings>().currentScene =
        SceneName::Main;
    const LevelLook look = ReadLevelLook(recorder);
    ds::Shader* masked = SceneArt::MaskedPaintShader();
    ds::GameObject* skin = nullptr;
    const CanRigSpec spec = MainRigSpec(look, PaintPlaneMaterial(masked), skin);
    CanRig rig = CanRig::Build(spec);
    rig.camera->AddComponent<KeepCanvasInView>().baseFov = spec.fieldOfView;
    auto& art = ds::GameObject::Create("SceneArt").AddComponent<SceneTextures>();

    GameSceneWiring wiring;
    std::shared_ptr<ds::ScreenCache> floorCache;
    BuildFloors(wiring, floorCache);
    std::shared_ptr<ds::PaintCanvas> paintCanvas =
        BuildCanvas(look, rig, spec, masked != nullptr, floorCache, art, wiring);
    BuildCanContainer(look, rig, wiring);
    BuildModels(paintCanvas, *rig.drawable, wiring);

    // Game logic.
    rig.AddLogic(spec);
    ds::GameObject& logic = *rig.logic;
    auto& manager = logic.AddComponent<GameManager>();
    wiring.MainCamera = rig.camera;
    wiring.PaintItemPlaceholder = skin;
    wiring.DrawingPlane = rig.plane;
    wiring.PaintCanJoint = rig.rope;
    wiring.Pendulum = rig.pendulum;
    wiring.PaintCanGrabCollider = rig.grabCollider;
    wiring.FloorMaterials = [&art](const std::string& name) {
        std::shared_ptr<ds::Material> m = SceneArt::FloorMaterial(name);
        if (m)
            art.materials.push_back(m);
        return m;
    };
    wiring.PaintingItemTemplates = &SceneArt::PaintingItemTemplate;
    WireHud(manager, wiring, *rig.loopCounter);
    manager.Wire(std::move(wiring));

    if (Autoplay::Active() && !recorder.Replaying())
        logic.AddComponent<AutoplayDriver>();
}

}  // namespace

void RegisterMainScene(ds::Engine& engine) {
    if (engine.GetSystem<ds::PhysicsSystem>() == nullptr)
        engine.AddSystem(std::make_unique<ds::PhysicsSystem>());
    engine.RegisterScene("MainScene", &BuildMainScene);
}

}  // namespace game
