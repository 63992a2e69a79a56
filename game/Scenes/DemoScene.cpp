/*
 * Draws one sample of each kind of thing the engine can show: lit and textured meshes, moving
 * particles and a layer of widgets. Loading the scene makes two checker textures first, then the
 * 3D world that uses them, then the screen on top. After that two small components keep it moving,
 * one turning the cube and one feeding simulated drops to a renderer on the same object.
 */
#include "game/Scenes/DemoScene.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Particles/ParticleEmitter.h"
#include "engine/Platform/Image.h"
#include "engine/Render/CameraComponent.h"
#include "engine/Render/LightComponent.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleRenderer.h"
#include "engine/Render/Texture.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"

#include <memory>

namespace game {

using namespace ds;

namespace {

// A two-tone checker picture.
Image Checker(int size, int cells, glm::u8vec4 a, glm::u8vec4 b) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Multiplying before dividing keeps the cells even when the size isn't a multiple of
            // their number. With size 128 and 8 cells a cell is 16 pixels, so pixel (20, 5) is in
            // cell (1, 0), an odd sum, and takes `b`.
            const bool odd = ((x * cells / size) + (y * cells / size)) % 2 == 1;
            const glm::u8vec4 c = odd ? b : a;
            std::uint8_t* p = image.Row(y) + x * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    return image;
}

// Turns its object at a steady rate.
class Spinner : public Component {
public:
    // The default turns about the y axis, once round in 9 seconds.
    glm::vec3 degreesPerSecond{0.0f, 40.0f, 0.0f};

protected:
    // Scaled by the frame's time, so the speed doesn't depend on the frame rate.
    void Update() override { transform().Rotate(degreesPerSecond * Time::DeltaTime()); }
};

// A fountain of coloured drops drawn as billboards.
class Fountain : public Component {
protected:
    void Awake() override {
        ParticleEmitterSettings s;
        s.rateOverTime = 320.0f;  // about 500 live drops
        s.startColor = {0.98f, 0.45f, 0.55f, 0.9f};
        s.startLifetime = 1.6f;
        s.startSpeed = 4.0f;
        s.startSize = 0.12f;
        s.direction = {0.0f, 1.0f, 0.0f};
        s.coneAngle = 18.0f;
        s.collision = false;
        emitter = std::make_unique<ParticleEmitter>(s);
        emitter->Play();
    }
    void Update() override {
        // The pose is set before the step, so drops born in this frame start from where the object
        // is now, and the renderer gets the list after the step.
        emitter->SetPose(transform().position(), transform().rotation());
        emitter->Step(Time::DeltaTime(), nullptr);
        // Looked up each frame, so the renderer may be added before or after this component.
        // Without one the drops still move but aren't drawn.
        if (auto* r = gameObject().GetComponent<ParticleRenderer>())
            r->SetParticles(emitter->Particles());
    }

private:
    // Created in Awake and used unchecked in Update.
    std::unique_ptr<ParticleEmitter> emitter;
};

// Owns the demo's GPU textures, made once a GL context is current.
class DemoTextures : public Component {
public:
    // The materials take plain pointers to these textures, so this component must live as long as
    // the objects drawn with them.
    std::shared_ptr<Texture> checker;
    std::shared_ptr<Texture> floor;
};

// Both textures must be set already, as their pointers are copied into the materials here.
void BuildWorld(DemoTextures& textures) {
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<CameraComponent>();
    camera.camera.fieldOfView = 50.0f;
    camera.camera.backgroundColor = {0.80f, 0.88f, 0.95f, 1.0f};
    cameraObject.transform().SetPosition({0.0f, 3.2f, -8.0f});
    cameraObject.transform().LookAt({0.0f, 0.8f, 0.0f});

    GameObject& light = GameObject::Create("Directional Light");
    light.AddComponent<LightComponent>();
    light.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});

    // Takes over the mesh and returns the new object for placing. The return type is written out
    // because a deduced one would drop the reference and try to copy the object.
    const auto addMesh = [](const std::string& name, std::unique_ptr<Mesh> mesh,
                            std::shared_ptr<Material> material) -> GameObject& {
        GameObject& o = GameObject::Create(name);
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = std::move(mesh);
        r.material = std::move(material);
        return o;
    };

    auto floorMaterial = std::make_shared<Material>(ShaderKind::Lit);
    floorMaterial->SetMainTexture(textures.floor.get());
    floorMaterial->SetTextureScale("_MainTex", {4.0f, 4.0f});
    addMesh("Floor", Mesh::Plane(14.0f, 14.0f, 4), floorMaterial);

    auto coral = std::make_shared<Material>(ShaderKind::Lit);
    coral->SetColor({0.98f, 0.50f, 0.42f, 1.0f});
    addMesh("Sphere", Mesh::Sphere(0.8f), coral).transform().SetPosition({-1.8f, 0.8f, 0.5f});

    auto teal = std::make_shared<Material>(ShaderKind::Lit);
    teal->SetColor({0.30f, 0.72f, 0.70f, 1.0f});
    GameObject& cube = addMesh("Cube", Mesh::Cube(1.1f), teal);
    cube.transform().SetPosition({1.9f, 0.9f, 0.8f});
    cube.AddComponent<Spinner>();

    auto picture = std::make_shared<Material>(ShaderKind::Unlit);
    picture->SetMainTexture(textures.checker.get());
    // Shows the quad from both sides.
    picture->cull = CullMode::Off;
    addMesh("Picture", Mesh::Quad(2.0f, 2.0f), picture).transform().SetPosition({0.0f, 1.6f, 2.5f});

    GameObject& fountain = GameObject::Create("Fountain");
    fountain.transform().SetPosition({0.0f, 0.0f, 0.5f});
    fountain.AddComponent<ParticleRenderer>();
    fountain.AddComponent<Fountain>();
}

void BuildScreen() {
    Canvas& canvas = UIFactory::CreateCanvas("Canvas");
    GameObject& root = canvas.gameObject();
    // The offset of 110 is half the bar's height, which sets it flush with the top edge.
    UIImage& bar = UIFactory::CreateImage(root, "TopBar", {0.5f, 1.0f}, {1080, 220},
                                          Color{0.20f, 0.22f, 0.35f, 0.92f}, {0, -110});
    UIFactory::CreateText(bar.gameObject(), "Title", "Drip Swing", 96, {0.5f, 0.5f}, {1000, 200})
        .bold = true;

    UIImage& card = UIFactory::CreateImage(root, "Card", {0.5f, 0.0f}, {960, 520},
                                           Color{1.0f, 1.0f, 1.0f, 0.9f}, {0, 420});
    const Color ink{0.18f, 0.18f, 0.25f, 1.0f};
    // The three lines step down by 110, the height of their boxes, so they meet without
    // overlapping.
    UIFactory::CreateText(card.gameObject(), "Latin", "Swing the can, drip the paint!", 50,
                          {0.5f, 1.0f}, {900, 110}, ink, {0, -90});
    UIFactory::CreateText(card.gameObject(), "Cyrillic", "Раскачай ведро и рисуй!", 50,
                          {0.5f, 1.0f}, {900, 110}, ink, {0, -200});
    UIFactory::CreateText(card.gameObject(), "CJK", "摇摆油漆桶 · ペンキ · 페인트", 50,
                          {0.5f, 1.0f}, {900, 110}, ink, {0, -310});
    UIFactory::CreateButton(card.gameObject(), "PlayButton", "PLAY", {0.5f, 0.0f}, {420, 120},
                            Color{0.99f, 0.62f, 0.25f, 1.0f}, {0, 90});
}

}  // namespace

void RegisterDemoScene() {
    // The textures are made when the scene is built and not at registration, since they need a
    // current GL context.
    Engine::Instance().RegisterScene("demo", [] {
        GameObject& holder = GameObject::Create("DemoTextures");
        auto& textures = holder.AddComponent<DemoTextures>();
        textures.checker =
            Texture::FromImage(Checker(128, 8, {250, 248, 240, 255}, {70, 150, 205, 255}));
        textures.floor =
            Texture::FromImage(Checker(64, 4, {214, 208, 196, 255}, {188, 180, 168, 255}));
        // The floor material repeats the picture four times each way, which needs coordinates
        // beyond 1 to wrap round.
        textures.floor->SetWrap(TextureWrap::Repeat);
        BuildWorld(textures);
        BuildScreen();
    });
}

}  // namespace game
