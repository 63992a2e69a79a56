#include "game/Scenes/PreparationSet.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/Render/CameraComponent.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleRenderer.h"
#include "engine/UI/Animator.h"
#include "game/Animation/TriggeredRoutine.h"
#include "game/Game/Looks/ShapeKit.h"
#include "game/Game/Looks/SkinParts.h"
#include "game/Scenes/ParticleRendererLink.h"
#include "game/Scenes/PourStream.h"
#include "game/Scenes/SceneArt.h"
#include "game/Scenes/WorkshopProps.h"
#include "game/UI/CameraAspectRatioFov.h"
#include "game/UI/ChooserMenu/LevelPreparation.h"
#include "game/UI/Menu.h"
#include "game/Utils/ScreenShake.h"

namespace game {

namespace {

using glm::vec3;
using glm::vec4;
using K = ShapeKit;
using P = WorkshopProps;

// Where the set stands in the menu scene, well clear of the room.
const vec3 kSetOrigin{40.0f, 0.0f, 0.0f};
// The tin on the table: its centre, and its floor inside.
const vec3 kTinCentre{0.0f, P::kTableTop + 0.30f, 0.0f};
constexpr float kInnerBottom = -0.27f;
constexpr float kInnerRadius = 0.283f;
constexpr float kFillDepth = 0.47f;
// The hinge starts above the view and comes down to the tin's bail; the placeholder hangs
// this far below it, so the tin's centre meets it at the hinge's first stop.
const vec3 kHingeStart{0.0f, 4.6f, 0.0f};
constexpr float kPlaceholderDrop = 1.0f;
constexpr float kHingeLifted = 3.12f;
// Where the pour stream starts, above the view.
constexpr float kNozzleHeight = 1.0f;

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Eases the camera from the pour view to the hanging-can view on the animator's "move".
class CameraMove : public TriggeredRoutine {
public:
    CameraMove() : TriggeredRoutine("move") {}
    vec3 toPosition{0.0f};
    glm::quat toRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float seconds = 1.0f;

protected:
    ds::Routine Play() override {
        const vec3 from = transform().localPosition();
        const glm::quat fromRotation = transform().localRotation();
        for (float elapsed = 0.0f; elapsed < seconds; elapsed += ds::Time::DeltaTime()) {
            const float s = Smooth(elapsed / seconds);
            transform().SetLocalPosition(glm::mix(from, toPosition, s));
            transform().SetLocalRotation(glm::slerp(fromRotation, toRotation, s));
            co_await ds::NextFrame();
        }
        transform().SetLocalPosition(toPosition);
        transform().SetLocalRotation(toRotation);
    }
};

// Drops the lid onto the tin with a little bounce and lifts the bail, on "close".
class LidClose : public TriggeredRoutine {
public:
    LidClose() : TriggeredRoutine("close") {}
    ds::Ref<ds::GameObject> bail;
    float bailFolded = 80.0f;

protected:
    ds::Routine Play() override {
        const vec3 high{0.04f, 0.7f, -0.28f};
        for (float e = 0.0f; e < 0.3f; e += ds::Time::DeltaTime()) {
            const float s = e / 0.3f;
            transform().SetLocalPosition(glm::mix(high, vec3(0.0f), s * s));
            transform().SetLocalEulerAngles({-50.0f * (1.0f - s), 0.0f, 12.0f * (1.0f - s)});
            if (bail)
                bail->transform().SetLocalEulerAngles({bailFolded * (1.0f - Smooth(s)), 0, 0});
            co_await ds::NextFrame();
        }
        for (float e = 0.0f; e < 0.14f; e += ds::Time::DeltaTime()) {
            transform().SetLocalPosition({0.0f, 0.03f * std::sin(e / 0.14f * 3.14159f), 0.0f});
            transform().SetLocalEulerAngles({0, 0, 0});
            co_await ds::NextFrame();
        }
        transform().SetLocalPosition(vec3(0.0f));
        transform().SetLocalEulerAngles(vec3(0.0f));
        if (bail)
            bail->transform().SetLocalEulerAngles(vec3(0.0f));
    }
};

// A paint layer inside the tin whose height follows "AnimStateTime" (0 empty, 1 full).
class FillLevel : public AnimStateFollower {
public:
    float base = kInnerBottom;
    float depth = kFillDepth;

protected:
    void Pose(float t) override {
        const float h = std::max(0.002f, std::clamp(t, 0.0f, 1.0f) * depth);
        transform().SetLocalPosition({0.0f, base, 0.0f});
        transform().SetLocalScale({kInnerRadius, h, kInnerRadius});
    }
};

// The drill's travel along its axis and the spin of its bit, by "AnimStateTime": it comes up
// to the tin, bores in between 0.25 and 0.55, then backs away.
class DrillMotion : public AnimStateFollower {
public:
    ds::Ref<ds::GameObject> slide, spindle;

    static float Offset(float t) {
        if (t < 0.25f)
            return glm::mix(-0.45f, 0.0f, Smooth(t / 0.25f));
        if (t < 0.55f)
            return 0.07f * (t - 0.25f) / 0.3f;
        if (t < 0.62f)
            return 0.07f;
        return glm::mix(0.07f, -0.8f, Smooth((t - 0.62f) / 0.38f));
    }

protected:
    void Pose(float t) override {
        if (slide)
            slide->transform().SetLocalPosition({0.0f, Offset(t), 0.0f});
        if (spindle)
            spindle->transform().SetLocalEulerAngles({0.0f, t * 2600.0f, 0.0f});
    }
};

// A smoke puff that bursts whenever its object is shown and fades and swells as it rises.
class SmokePuff : public ds::Component {
protected:
    void OnEnable() override {
        if (auto* system = gameObject().GetComponent<ds::ParticleSystem>()) {
            system->Emitter().Clear();
            system->Emitter().SetPose(transform().position(), transform().rotation());
            system->Emitter().Emit(28);
        }
    }
    void LateUpdate() override {
        auto* system = gameObject().GetComponent<ds::ParticleSystem>();
        auto* renderer = gameObject().GetComponent<ds::ParticleRenderer>();
        if (!system || !renderer)
            return;
        look.assign(system->Emitter().Particles().begin(), system->Emitter().Particles().end());
        for (ds::Particle& p : look) {
            const float a = p.age / p.lifetime;
            p.size *= 1.0f + 1.6f * a;
            p.color.a *= (1.0f - a) * (1.0f - a);
        }
        renderer->SetParticles(look);
    }

private:
    std::vector<ds::Particle> look;
};

// The tin's soft shadow on the table: it follows what hangs on the hinge, growing fainter
// and wider as that rises.
class ShadowFollow : public ds::Component {
public:
    ds::Ref<LevelPreparation> preparation;
    float diameter = 0.9f;
    float alpha = 0.38f;

protected:
    void LateUpdate() override {
        ds::GameObject* target = nullptr;
        if (preparation)
            target = preparation->HungObject() ? preparation->HungObject()
                                               : preparation->genericPaintCan.get();
        auto* renderer = gameObject().GetComponent<ds::MeshRenderer>();
        if (!target || !renderer)
            return;
        const vec3 p = target->transform().position();
        const float lift = std::max(0.0f, p.y - (kSetOrigin.y + kTinCentre.y));
        vec3 here = transform().position();
        transform().SetPosition({p.x, here.y, p.z});
        const float d = diameter * (1.0f + 0.7f * lift);
        transform().SetLocalScale({d, d, 1.0f});
        vec4 c = renderer->material->color();
        c.a = alpha / (1.0f + 2.5f * lift);
        renderer->material->SetColor(c);
    }
};

void SetLayerDeep(ds::GameObject& o, int layer) {
    o.SetLayer(layer);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) SetLayerDeep(*o.GetChild(i), layer);
}

ds::Animator& AnimatedObject(ds::GameObject& o) {
    return o.AddComponent<ds::Animator>();
}

ds::GameObject& Fill(ds::GameObject& tin, const std::string& name, float base, float depth) {
    ds::GameObject& o = P::Piece(tin, name, P::Cylinder(), P::Lit({1, 1, 1, 1}), vec3(0.0f));
    AnimatedObject(o);
    auto& level = o.AddComponent<FillLevel>();
    level.base = base;
    level.depth = depth;
    return o;
}

// The open tin with its folded bail, the lid waiting to drop and the three paint fills.
ds::GameObject& Tin(ds::GameObject& rig, LevelPreparation& prep) {
    ds::GameObject& tin = ds::GameObject::Create("GenericPaintCan", &rig);
    tin.transform().SetLocalPosition(kTinCentre);
    SkinParts body;
    P::Tin(body, {0.98f, 0.47f, 0.45f}, false);
    P::AddParts(tin, body);

    ds::GameObject& bail = ds::GameObject::Create("Bail", &tin);
    bail.transform().SetLocalPosition({0.0f, 0.2f, 0.0f});
    SkinParts wire;
    ds::Mesh& w = wire.Part("Handle", {0.45f, 0.47f, 0.52f});
    K::Tube(w, K::Arch(0.315f, 0.0f, SkinParts::kHookY - 0.2f, 12), 0.014f, 5);
    for (float side : {-1.0f, 1.0f}) K::Ball(w, 0.026f, 6, K::At({side * 0.315f, 0.0f, 0.0f}));
    K::Tube(wire.Part("Grip", {0.55f, 0.36f, 0.20f}),
            {{-0.07f, SkinParts::kHookY - 0.22f, 0.0f}, {0.07f, SkinParts::kHookY - 0.22f, 0.0f}},
            0.03f, 6);
    P::AddParts(bail, wire);
    bail.transform().SetLocalEulerAngles({80.0f, 0.0f, 0.0f});

    ds::GameObject& lid = ds::GameObject::Create("PaintCanLid", &tin);
    SkinParts lidParts;
    K::Revolve(lidParts.Part("Lid", {0.80f, 0.82f, 0.86f}),
               {{0.305f, 0.285f},
                {0.322f, 0.30f},
                {0.322f, 0.318f},
                {0.27f, 0.322f},
                {0.25f, 0.312f},
                {0.0f, 0.312f}},
               24);
    K::Revolve(lidParts.Part("LidLabel", {0.98f, 0.47f, 0.45f}),
               {{0.15f, 0.3135f}, {0.0f, 0.3135f}}, 24);
    P::AddParts(lid, lidParts);
    AnimatedObject(lid);
    lid.AddComponent<LidClose>().bail = &bail;

    prep.genericPaintCan = &tin;
    prep.paint = &Fill(tin, "Paint", kInnerBottom, kFillDepth);
    prep.paintBottom = &Fill(tin, "PaintBottom", kInnerBottom, kFillDepth / 2);
    prep.paintTop = &Fill(tin, "PaintTop", kInnerBottom + kFillDepth / 2, kFillDepth / 2);
    prep.paintCanLid = &lid;
    return tin;
}

// The hinge: a rope from above, a bracket and a hook that takes the bail; what hangs on it
// goes under the placeholder, with the smoke puff.
void Hinge(ds::GameObject& rig, LevelPreparation& prep) {
    ds::GameObject& hinge = ds::GameObject::Create("Hinge", &rig);
    hinge.transform().SetLocalPosition(kHingeStart);
    // Swaying about its own x axis swings the can across the view.
    hinge.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    SkinParts parts;
    K::Tube(parts.Part("Rope", {0.62f, 0.46f, 0.32f}), {{0, 0.05f, 0}, {0, 6.0f, 0}}, 0.018f, 6);
    K::Box(parts.Part("Bracket", {0.99f, 0.78f, 0.30f}), {0.07f, 0.05f, 0.07f}, K::At({0, 0, 0}));
    const float hook = -(kPlaceholderDrop - SkinParts::kHookY);
    K::Tube(parts.Part("Hook", {0.45f, 0.47f, 0.52f}),
            {{0, -0.04f, 0},
             {0, hook + 0.06f, 0},
             {0.035f, hook + 0.02f, 0},
             {0.0f, hook - 0.015f, 0},
             {-0.035f, hook + 0.015f, 0}},
            0.012f, 5);
    P::AddParts(hinge, parts);

    ds::GameObject& placeholder = ds::GameObject::Create("PaintItemPlaceholder", &hinge);
    placeholder.transform().SetLocalPosition({0.0f, -kPlaceholderDrop, 0.0f});

    ds::ParticleEmitterSettings smoke;
    smoke.rateOverTime = 0.0f;
    smoke.startColor = {0.98f, 0.97f, 0.95f, 0.9f};
    smoke.startLifetime = 0.7f;
    smoke.startSpeed = 0.9f;
    smoke.startSize = 0.2f;
    smoke.gravity = {0.0f, 0.5f, 0.0f};
    smoke.direction = {0.0f, 1.0f, 0.0f};
    smoke.coneAngle = 85.0f;
    smoke.coneRadius = 0.25f;
    smoke.collision = false;
    ds::GameObject& puff = ds::GameObject::Create("SmokePoof", &placeholder);
    auto& puffSystem = puff.AddComponent<ds::ParticleSystem>(smoke);
    puff.AddComponent<ds::ParticleRenderer>();
    puff.AddComponent<SmokePuff>();

    prep.hinge = &hinge;
    prep.paintItemPlaceholder = &placeholder;
    prep.rope = &hinge;
    prep.smokePoofParticleSystem = &puffSystem;
}

// The pour stream: drops falling from above the view into the tin; its local position is the
// finger's offset, in a frame laid flat over the tin so that it follows the finger.
void Stream(ds::GameObject& rig, LevelPreparation& prep) {
    ds::GameObject& frame = ds::GameObject::Create("PourFrame", &rig);
    frame.transform().SetLocalPosition(kTinCentre + vec3(0.0f, kNozzleHeight, 0.0f));
    // Local x runs to the screen's left and local y towards the viewer (the finger offset is
    // measured from the screen's right and top), local z straight down.
    frame.transform().SetLocalRotation(
        glm::quat_cast(glm::mat3(vec3(-1, 0, 0), vec3(0, 0, -1), vec3(0, -1, 0))));
    ds::ParticleEmitterSettings pour;
    pour.rateOverTime = 110.0f;
    pour.startSpeed = 1.2f;
    pour.startSize = 0.06f;
    pour.startLifetime = 0.4f;
    pour.shape = ds::EmitShape::Cone;
    pour.coneAngle = 2.0f;
    pour.coneRadius = 0.02f;
    pour.direction = {0.0f, 0.0f, 1.0f};
    pour.collision = false;
    pour.maxParticles = 200;
    ds::GameObject& stream = ds::GameObject::Create("PaintParticleSystem", &frame);
    auto& system = stream.AddComponent<ds::ParticleSystem>(pour);
    stream.AddComponent<ds::ParticleRenderer>();
    auto& link = stream.AddComponent<ParticleRendererLink>();

    // Droplets thrown up where the stream meets the paint; they fall back into it.
    ds::ParticleEmitterSettings jump;
    jump.rateOverTime = 90.0f;
    jump.startSpeed = 1.2f;
    jump.startSize = 0.05f;
    jump.gravity = {0.0f, -7.0f, 0.0f};
    jump.direction = {0.0f, 1.0f, 0.0f};
    jump.coneAngle = 55.0f;
    jump.coneRadius = 0.035f;
    jump.collision = false;
    jump.maxParticles = 60;
    ds::GameObject& splash = ds::GameObject::Create("PourSplash", &rig);
    auto& splashSystem = splash.AddComponent<ds::ParticleSystem>(jump);
    // The stream's renderer draws the splash too, in the same call: the splash lies below the
    // stream, farther from the camera, so it goes first.
    link.before = {&splashSystem};

    auto& follow = stream.AddComponent<PourStream>();
    follow.fills = {prep.paint, prep.paintBottom, prep.paintTop};
    follow.tin = prep.genericPaintCan;
    follow.tinFloor = kInnerBottom;
    follow.splash = &splashSystem;
    prep.paintParticleSystem = &system;
}

// A cordless drill, tilted up under where the tin hangs, with its three bits on the spindle.
void Drill(ds::GameObject& rig, LevelPreparation& prep) {
    ds::GameObject& drill = ds::GameObject::Create("Drill", &rig);
    // The tin's bottom once the hinge has lifted it to its second stop.
    const float hungBottom = kHingeLifted - kPlaceholderDrop - 0.30f;
    drill.transform().SetLocalPosition({0.0f, hungBottom, 0.0f});
    drill.transform().SetLocalRotation(
        glm::rotation(vec3(0.0f, 1.0f, 0.0f), glm::normalize(vec3(0.9f, 1.0f, 0.2f))));
    drill.transform().SetLocalScale(glm::vec3(0.8f));
    ds::GameObject& slide = ds::GameObject::Create("Slide", &drill);
    SkinParts parts;
    const vec3 orange{0.99f, 0.55f, 0.25f};
    const vec3 charcoal{0.25f, 0.27f, 0.32f};
    K::Box(parts.Part("Body", orange), {0.075f, 0.17f, 0.085f}, K::At({0, -0.50f, 0}));
    K::Revolve(parts.Part("Nose", charcoal),
               {{0.0f, -0.34f}, {0.07f, -0.34f}, {0.05f, -0.27f}, {0.0f, -0.27f}}, 14);
    K::Box(parts.Part("Grip", charcoal), {0.12f, 0.05f, 0.055f}, K::At({0.17f, -0.60f, 0}));
    K::Box(parts.Part("Battery", orange), {0.05f, 0.09f, 0.08f}, K::At({0.32f, -0.62f, 0}));
    K::Box(parts.Part("Trigger", {0.99f, 0.80f, 0.30f}), {0.02f, 0.025f, 0.03f},
           K::At({0.08f, -0.54f, 0}));
    P::AddParts(slide, parts);

    ds::GameObject& spindle = ds::GameObject::Create("Spindle", &slide);
    spindle.transform().SetLocalPosition({0.0f, -0.27f, 0.0f});
    SkinParts chuck;
    K::Revolve(chuck.Part("Chuck", {0.70f, 0.73f, 0.78f}),
               {{0.0f, 0.0f}, {0.038f, 0.0f}, {0.032f, 0.07f}, {0.0f, 0.07f}}, 10);
    P::AddParts(spindle, chuck);
    const float radii[3] = {0.012f, 0.02f, 0.03f};
    const char* names[3] = {"DrillBitSmall", "DrillBitMedium", "DrillBitLarge"};
    ds::GameObject* bits[3] = {};
    for (int i = 0; i < 3; ++i) {
        ds::GameObject& bit = ds::GameObject::Create(names[i], &spindle);
        SkinParts b;
        const float r = radii[i];
        K::Revolve(b.Part("Bit", {0.82f, 0.84f, 0.88f}),
                   {{0.0f, 0.07f}, {r, 0.07f}, {r, 0.25f}, {0.0f, 0.27f}}, 8);
        // A spiral flute of darker steel.
        std::vector<vec3> flute;
        for (int k = 0; k <= 16; ++k) {
            const float a = k * 0.9f;
            flute.push_back({std::cos(a) * r, 0.08f + k * 0.010f, std::sin(a) * r});
        }
        K::Tube(b.Part("Flute", {0.55f, 0.58f, 0.64f}), flute, r * 0.25f + 0.002f, 4);
        P::AddParts(bit, b);
        bits[i] = &bit;
    }
    AnimatedObject(drill);
    auto& motion = drill.AddComponent<DrillMotion>();
    motion.slide = &slide;
    motion.spindle = &spindle;

    prep.drill = &drill;
    prep.drillBitSmall = bits[0];
    prep.drillBitMedium = bits[1];
    prep.drillBitLarge = bits[2];
}

// The camera: first over the open tin, then (on "move") back and up to the hanging tin.
void Camera(ds::GameObject& root, LevelPreparation& prep) {
    ds::GameObject& o = ds::GameObject::Create("LevelPreparationCamera", &root);
    auto& camera = o.AddComponent<ds::CameraComponent>();
    camera.depth = 1.0f;
    camera.camera.backgroundColor = {0.80f, 0.93f, 0.88f, 1.0f};
    camera.camera.fieldOfView = 38.0f;
    auto& fit = o.AddComponent<CameraAspectRatioFov>();
    fit.MinFovValue = 44.0f;
    fit.MaxFovValue = 32.0f;
    fit.MinScreenAspect = 0.46f;
    fit.MaxScreenAspect = 1.4f;
    AnimatedObject(o);
    auto& move = o.AddComponent<CameraMove>();
    o.transform().SetPosition(kSetOrigin + vec3(0.6f, 2.55f, -4.1f));
    o.transform().LookAt(kSetOrigin + vec3(0.0f, 1.75f, 0.0f));
    move.toPosition = o.transform().localPosition();
    move.toRotation = o.transform().localRotation();
    // High enough to look into the open tin, so the layers are seen filling.
    o.transform().SetPosition(kSetOrigin + vec3(0.0f, 3.45f, -2.6f));
    o.transform().LookAt(kSetOrigin + kTinCentre + vec3(0.0f, -0.3f, 0.0f));
    o.AddComponent<ScreenShake>().strength = 0.02f;
    prep.levelPreparationCamera = &o;
}

}  // namespace

LevelPreparation& PreparationSet::Build(Menu& menu) {
    ds::GameObject& root = ds::GameObject::Create("LevelPreparationPhase");
    root.transform().SetPosition(kSetOrigin);
    auto& prep = root.AddComponent<LevelPreparation>();
    prep.paintingItemTemplate = &SceneArt::PaintingItemTemplate;
    WorkshopProps::Build(root);
    ds::GameObject& rig = ds::GameObject::Create("Rig", &root);
    Tin(rig, prep);
    Hinge(rig, prep);
    Stream(rig, prep);
    Drill(rig, prep);
    Camera(root, prep);
    auto& shadow = P::BlobShadow(rig, "TinShadow", {0.0f, P::kTableTop + 0.004f, 0.0f}, 0.9f, 0.38f)
                       .AddComponent<ShadowFollow>();
    shadow.preparation = &prep;
    // The set's own layer: its camera draws nothing of the room, and the room's nothing of it.
    SetLayerDeep(root, LevelPreparation::kSkinLayer);
    prep.levelPreparationCamera->GetComponent<ds::CameraComponent>()->camera.cullingMask =
        1u << LevelPreparation::kSkinLayer;
    root.SetActive(false);
    menu.CameraLevelPreperationPhase = &root;
    return prep;
}

}  // namespace game
