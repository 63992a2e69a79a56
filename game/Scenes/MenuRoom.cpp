#include "game/Scenes/MenuRoom.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/Core/ColorVec.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/CameraComponent.h"
#include "engine/Render/LightComponent.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/Texture.h"
#include "game/CharacterGenerator/CharacterModels.h"
#include "game/CharacterGenerator/CurratorCharacter.h"
#include "game/CharacterGenerator/MenuCharacter.h"
#include "game/CharacterGenerator/RandomMaterialColors.h"
#include "game/Scenes/MenuModelStand.h"
#include "game/Scenes/PropPieces.h"
#include "game/Scenes/SceneArt.h"
#include "game/UI/CameraAspectRatioFov.h"
#include "game/UI/Menu.h"
#include "game/Utils/AspectRatio.h"

namespace game {

namespace {

using glm::vec3;

// Textures shown in the set live as long as the objects that show them.
class TextureKeeper : public ds::Component {
public:
    std::shared_ptr<ds::Texture> texture;
};

// Where the start screen's wall shows its three paintings, the middle one larger.
struct FrameSpot {
    const char* name;
    vec3 centre;
    glm::vec2 size;
};
constexpr FrameSpot kFrames[] = {{"GalleryImage1", {-1.55f, 2.55f, 2.95f}, {0.8f, 1.08f}},
                                 {"GalleryImage2", {0.0f, 2.7f, 2.95f}, {1.02f, 1.4f}},
                                 {"GalleryImage3", {1.55f, 2.55f, 2.95f}, {0.8f, 1.08f}}};
constexpr float kMoulding = 0.09f;

// Every frame's four bars around its picture, in the wall's space: one mesh, made once, so
// the wall's frames cost one draw every menu frame.
std::shared_ptr<ds::Mesh> Mouldings() {
    static const std::shared_ptr<ds::Mesh> mesh = [] {
        const float t = kMoulding;
        std::vector<PropPieces::Box> bars;
        for (const FrameSpot& f : kFrames) {
            const glm::vec2 s = f.size;
            bars.push_back({f.centre + vec3(0, s.y / 2 + t / 2, 0), {s.x + 2 * t, t, 0.08f}});
            bars.push_back({f.centre + vec3(0, -s.y / 2 - t / 2, 0), {s.x + 2 * t, t, 0.08f}});
            bars.push_back({f.centre + vec3(-s.x / 2 - t / 2, 0, 0), {t, s.y, 0.08f}});
            bars.push_back({f.centre + vec3(s.x / 2 + t / 2, 0, 0), {t, s.y, 0.08f}});
        }
        return PropPieces::Boxes(bars);
    }();
    return mesh;
}

// A picture quad in a frame's place on the wall (its bars are the wall's Mouldings); returns
// what shows a picture in it.
std::function<void(const ds::Image*)> Frame(ds::GameObject& wall, const FrameSpot& spot) {
    ds::GameObject& frame = ds::GameObject::Create(spot.name, &wall);
    frame.transform().SetLocalPosition(spot.centre);
    const glm::vec2 size = spot.size;
    auto canvasMaterial = std::make_shared<ds::Material>(ds::ShaderKind::Unlit);
    canvasMaterial->SetColor({0.96f, 0.94f, 0.90f, 1.0f});
    ds::GameObject& picture = PropPieces::Piece(
        &frame, "Picture", PropPieces::Quad(), canvasMaterial, {0, 0, -0.01f}, {size.x, size.y, 1});
    auto& keeper = picture.AddComponent<TextureKeeper>();
    return [&keeper, canvasMaterial](const ds::Image* image) {
        keeper.texture = image ? SceneArt::Upload(*image) : nullptr;
        canvasMaterial->SetMainTexture(keeper.texture.get());
        canvasMaterial->SetColor(keeper.texture ? glm::vec4(1.0f)
                                                : glm::vec4(0.96f, 0.94f, 0.90f, 1.0f));
    };
}

// Moves a camera sideways on landscape screens (wider than tall), so the subject of its shot
// stands left of the interface the menu docks on the right; back again on portrait ones.
class LandscapeShift : public ds::Component {
public:
    vec3 offset{0.0f};

protected:
    void LateUpdate() override {
        const int landscape = AspectRatio::GetAspectRatio() > 1.0f ? 1 : 0;
        if (landscape == applied)
            return;
        if (applied < 0)
            portrait = transform().position();
        applied = landscape;
        transform().SetPosition(landscape ? portrait + offset : portrait);
    }

private:
    vec3 portrait{0.0f};
    int applied = -1;  // 1 landscape, 0 portrait, -1 not yet
};

ds::GameObject& Camera(const std::string& name, vec3 eye, vec3 target, float fov,
                       float landscapeShift) {
    ds::GameObject& o = ds::GameObject::Create(name);
    o.transform().SetPosition(eye);
    o.transform().LookAt(target);
    auto& camera = o.AddComponent<ds::CameraComponent>();
    camera.camera.backgroundColor = {0.99f, 0.92f, 0.86f, 1.0f};
    camera.camera.fieldOfView = fov;
    // Taller screens see a little more of the room.
    auto& fit = o.AddComponent<CameraAspectRatioFov>();
    fit.MinFovValue = fov + 8.0f;
    fit.MaxFovValue = fov - 6.0f;
    fit.MinScreenAspect = 0.46f;
    fit.MaxScreenAspect = 1.4f;
    o.AddComponent<LandscapeShift>().offset = {landscapeShift, 0.0f, 0.0f};
    return o;
}

// A presenter with all four figures, recoloured per level when it is the suited host.
MenuCharacter& Presenter(const std::string& name, vec3 position, float yaw, bool presenting) {
    ds::GameObject& root = ds::GameObject::Create(name);
    root.transform().SetPosition(position);
    root.transform().SetEulerAngles({0, yaw, 0});
    auto& menuCharacter = root.AddComponent<MenuCharacter>();
    auto figure = [&](const char* figureName, void (*build)(ds::GameObject&)) {
        ds::GameObject& o = ds::GameObject::Create(figureName, &root);
        build(o);
        o.AddComponent<CurratorCharacter>().isShowingPainting = presenting;
        o.SetActive(false);
        return &o;
    };
    menuCharacter.femaleCharacter = figure("Woman", &CharacterModels::Woman);
    ds::GameObject* man = figure("Man", &CharacterModels::Man);
    man->FindChild("Head/BeardFull")->SetActive(true);
    menuCharacter.maleCharacter = man;
    menuCharacter.bonusCharacter = figure("Painter", &CharacterModels::Bonus);
    ds::GameObject* vip = figure("Host", &CharacterModels::Vip);
    auto& colors = vip->AddComponent<RandomMaterialColors>();
    for (const char* slot : {"Hair", "Suit", "Shirt", "Tie"})
        colors.materials.push_back(CharacterModels::Paint(slot, ds::Color::White()));
    // Hair, suit, shirt and tie that go together.
    colors.colorCombinations = {
        {{{0.16f, 0.14f, 0.16f, 1},
          {0.20f, 0.22f, 0.36f, 1},
          {0.97f, 0.97f, 0.98f, 1},
          {0.92f, 0.30f, 0.36f, 1}}},
        {{{0.36f, 0.24f, 0.18f, 1},
          {0.52f, 0.22f, 0.36f, 1},
          {0.99f, 0.95f, 0.88f, 1},
          {0.98f, 0.76f, 0.30f, 1}}},
        {{{0.62f, 0.60f, 0.62f, 1},
          {0.16f, 0.42f, 0.42f, 1},
          {0.95f, 0.97f, 1.0f, 1},
          {0.96f, 0.52f, 0.40f, 1}}},
        {{{0.20f, 0.16f, 0.14f, 1},
          {0.90f, 0.86f, 0.78f, 1},
          {0.40f, 0.58f, 0.86f, 1},
          {0.26f, 0.26f, 0.40f, 1}}},
    };
    menuCharacter.crazyCoolCharacter = vip;
    return menuCharacter;
}

// Three pictures for an empty gallery: loops of two paints dripped on a light canvas, the way
// a first swing paints them. Made once.
const std::vector<ds::Image>& DefaultPaintings() {
    static const std::vector<ds::Image> paintings = [] {
        const ds::Color pairs[3][2] = {{{0.98f, 0.47f, 0.45f, 1}, {1.0f, 0.78f, 0.30f, 1}},
                                       {{0.40f, 0.66f, 0.98f, 1}, {0.70f, 0.56f, 0.96f, 1}},
                                       {{0.33f, 0.80f, 0.66f, 1}, {0.98f, 0.60f, 0.75f, 1}}};
        std::vector<ds::Image> out;
        for (int k = 0; k < 3; ++k) {
            ds::Image image;
            image.width = 160;
            image.height = 220;
            image.pixels.assign(static_cast<std::size_t>(image.width) * image.height * 4, 255);
            for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
                image.pixels[i] = 246;
                image.pixels[i + 1] = 240;
                image.pixels[i + 2] = 230;
            }
            for (int d = 0; d < 420; ++d) {
                const float t = d / 420.0f;
                const float turns = 2.5f + k;
                const float a = t * turns * 6.2831853f + k;
                const float r = 20.0f + 55.0f * t;
                const float cx = 80 + std::cos(a) * r * (0.8f + 0.2f * k / 2.0f);
                const float cy = 110 + std::sin(a * (k == 1 ? 2.0f : 1.0f)) * r * 1.2f;
                const ds::Color c = pairs[k][d % 7 < 4 ? 0 : 1];
                const float radius = 3.0f + 3.0f * std::abs(std::sin(d * 0.37f));
                for (int y = int(cy - radius); y <= int(cy + radius); ++y) {
                    for (int x = int(cx - radius); x <= int(cx + radius); ++x) {
                        if (x < 0 || y < 0 || x >= image.width || y >= image.height)
                            continue;
                        const float dist = std::hypot(x - cx, y - cy);
                        const float cover = std::clamp(radius - dist, 0.0f, 1.0f);
                        std::uint8_t* p =
                            &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
                        p[0] = static_cast<std::uint8_t>(p[0] + (c.r * 255 - p[0]) * cover);
                        p[1] = static_cast<std::uint8_t>(p[1] + (c.g * 255 - p[1]) * cover);
                        p[2] = static_cast<std::uint8_t>(p[2] + (c.b * 255 - p[2]) * cover);
                    }
                }
            }
            out.push_back(std::move(image));
        }
        return out;
    }();
    return paintings;
}

}  // namespace

void MenuRoom::Build(Menu& menu) {
    menu.DefaultGalleryImages = DefaultPaintings();
    ds::GameObject& lightObject = ds::GameObject::Create("Directional Light");
    lightObject.transform().SetEulerAngles({34.0f, 18.0f, 0.0f});
    auto& light = lightObject.AddComponent<ds::LightComponent>();
    light.light.intensity = 0.5f;
    light.light.ambient = {0.62f, 0.60f, 0.62f};

    // The floor takes the player's floor; the walls stay a warm cream.
    ds::GameObject& floor = ds::GameObject::Create("Floor");
    floor.transform().SetPosition({-5.0f, 0.0f, 0.0f});
    auto& floorView = floor.AddComponent<ds::MeshRenderer>();
    floorView.mesh = std::shared_ptr<ds::Mesh>(ds::Mesh::Plane(30.0f, 14.0f, 1));
    floorView.material = PropPieces::Lit({0.80f, 0.66f, 0.52f, 1.0f});
    menu.floorObject = &floor;
    menu.updateFloor = [&floorView](const std::string& name) {
        if (auto material = SceneArt::FloorMaterial(name)) {
            material->SetTextureScale("_MainTex", material->GetTextureScale("_MainTex") * 3.0f);
            floorView.material = material;
        }
    };
    ds::GameObject& wall = ds::GameObject::Create("Wall");
    PropPieces::Piece(&wall, "WallFace", PropPieces::Quad(),
                      PropPieces::Lit({0.98f, 0.89f, 0.80f, 1.0f}), {-5.0f, 3.0f, 3.0f},
                      {30.0f, 6.0f, 1.0f});
    PropPieces::Piece(&wall, "Skirting", PropPieces::Cube(),
                      PropPieces::Lit({0.96f, 0.96f, 0.94f, 1.0f}), {-5.0f, 0.08f, 2.97f},
                      {30.0f, 0.16f, 0.06f});
    // The start screen's wall: three paintings in wooden frames.
    for (std::size_t i = 0; i < std::size(kFrames); ++i)
        menu.galleryFrames[i] = Frame(wall, kFrames[i]);
    ds::GameObject& mouldings = PropPieces::Piece(&wall, "Mouldings", Mouldings(),
                                                  PropPieces::Lit({0.45f, 0.31f, 0.22f, 1.0f}));

    // The claim screen's easel, off to the side of the same room.
    ds::GameObject& easel = ds::GameObject::Create("Easel");
    easel.transform().SetPosition({-10.0f, 0.0f, 1.2f});
    const auto wood = PropPieces::Lit({0.62f, 0.44f, 0.30f, 1.0f});
    PropPieces::Piece(&easel, "LegLeft", PropPieces::Cube(), wood, {-0.42f, 0.9f, 0.05f},
                      {0.07f, 1.9f, 0.07f}, {-6, 0, -8});
    PropPieces::Piece(&easel, "LegRight", PropPieces::Cube(), wood, {0.42f, 0.9f, 0.05f},
                      {0.07f, 1.9f, 0.07f}, {-6, 0, 8});
    PropPieces::Piece(&easel, "LegBack", PropPieces::Cube(), wood, {0.0f, 0.85f, 0.45f},
                      {0.07f, 1.8f, 0.07f}, {22, 0, 0});
    PropPieces::Piece(&easel, "Shelf", PropPieces::Cube(), wood, {0.0f, 0.62f, -0.06f},
                      {1.05f, 0.07f, 0.16f});
    auto canvasMaterial = std::make_shared<ds::Material>(ds::ShaderKind::Unlit);
    ds::GameObject& painting =
        PropPieces::Piece(&easel, "Painting", PropPieces::Quad(), canvasMaterial,
                          {0.0f, 1.42f, -0.12f}, {1.02f, 1.0f * 1572 / 1086, 1.0f}, {-6, 0, 0});
    auto& keeper = painting.AddComponent<TextureKeeper>();
    menu.showPainting = [&keeper, &painting, canvasMaterial](const ds::Image& art, ds::Color) {
        keeper.texture = SceneArt::Upload(art);
        canvasMaterial->SetMainTexture(keeper.texture.get());
        // A photographed model is square, a flat painting portrait: the board fits the picture.
        if (art.width > 0 && art.height > 0) {
            const float height = 1.02f * static_cast<float>(art.height) / art.width;
            painting.transform().SetLocalScale({1.02f, height, 1.0f});
            painting.transform().SetLocalPosition({0.0f, 0.72f + height * 0.5f, -0.12f});
        }
    };
    // A 3D painting takes the easel's place on a stand of its own.
    ds::GameObject& stand = MenuModelStand::Build(menu, easel);

    menu.GalleryCamera =
        &Camera("GalleryCamera", {0.0f, 1.45f, -5.6f}, {0.0f, 1.05f, 2.0f}, 50, 1.5f);
    menu.PaintingCamera =
        &Camera("PaintingCamera", {-10.5f, 1.55f, -3.6f}, {-10.45f, 1.3f, 1.2f}, 48, 1.0f);
    // The 3D painting on its stand, seen by a camera of its own.
    ds::GameObject& modelsCamera =
        Camera("PaintingModels3dCamera", {-10.5f, 1.45f, -3.4f}, {-10.45f, 1.2f, 1.2f}, 48, 1.0f);
    modelsCamera.SetActive(false);
    menu.PaintingModels3dCamera = &modelsCamera;
    menu.NewGameCharacter = &Presenter("NewGameCharacter", {1.05f, 0.0f, 0.9f}, -18.0f, false);
    menu.PaintingCharacter = &Presenter("PaintingCharacter", {-11.15f, 0.0f, 0.9f}, 14.0f, true);

    // Each face's camera draws only its own corner of the room: the start screen's wall and
    // presenter, or the claim screen's easel, stand and curator.
    for (const FrameSpot& frame : kFrames) OnLayer(*wall.FindChild(frame.name), kStartSetLayer);
    OnLayer(mouldings, kStartSetLayer);
    OnLayer(menu.NewGameCharacter->gameObject(), kStartSetLayer);
    for (ds::GameObject* o : {&easel, &stand, &menu.PaintingCharacter->gameObject()})
        OnLayer(*o, kClaimSetLayer);
    menu.GalleryCamera->GetComponent<ds::CameraComponent>()->camera.cullingMask &=
        ~(1u << kClaimSetLayer);
    for (ds::GameObject* camera : {menu.PaintingCamera.get(), &modelsCamera})
        camera->GetComponent<ds::CameraComponent>()->camera.cullingMask &= ~(1u << kStartSetLayer);
}

void MenuRoom::OnLayer(ds::GameObject& root, int layer) {
    root.SetLayer(layer);
    for (ds::GameObject* child : root.children()) OnLayer(*child, layer);
}

}  // namespace game
