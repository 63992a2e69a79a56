#include "game/Scenes/MenuModelStand.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/Texture.h"
#include "game/Animation/Rotator.h"
#include "game/CharacterGenerator/MenuCharacter.h"
#include "game/Game/Models/CanvasModels.h"
#include "game/Scenes/MenuRoom.h"
#include "game/Scenes/PropPieces.h"
#include "game/Scenes/SceneArt.h"
#include "game/UI/Menu.h"

namespace game {

namespace {

// The models are about 4 units across; on the stand they are a little over a metre.
constexpr float kModelScale = 0.27f;
constexpr float kPlinthHeight = 0.95f;

// A model's pieces, built once per shape and shared by every later menu.
const CanvasModel& CachedModel(CanvasShape shape) {
    static std::map<CanvasShape, CanvasModel> models;
    auto it = models.find(shape);
    if (it == models.end())
        it = models.emplace(shape, BuildCanvasModel(shape)).first;
    return it->second;
}

bool IsPaintPiece(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.find("paint") != std::string::npos;
}

// Keeps the paint layer's texture as long as the model that wears it.
class PaintLayer : public ds::Component {
public:
    std::shared_ptr<ds::Texture> texture;
};

std::shared_ptr<ds::Mesh> PlinthMesh() {
    static std::shared_ptr<ds::Mesh> mesh = ds::Mesh::Cylinder(0.6f, kPlinthHeight, 40);
    return mesh;
}

std::shared_ptr<ds::Mesh> CapMesh() {
    static std::shared_ptr<ds::Mesh> mesh = ds::Mesh::Cylinder(0.66f, 0.06f, 40);
    return mesh;
}

}  // namespace

ds::GameObject& MenuModelStand::Build(Menu& menu, ds::GameObject& easel) {
    ds::GameObject& stand = ds::GameObject::Create("ModelStand");
    stand.transform().SetPosition(easel.transform().position() + glm::vec3(0.0f, 0.0f, 0.2f));
    // The stand itself stays active so the models container can be found by name (the VIP
    // curator looks for it); only its base shows and hides with a model.
    ds::GameObject& base = ds::GameObject::Create("Base", &stand);
    PropPieces::Piece(&base, "Plinth", PlinthMesh(), PropPieces::Lit({0.97f, 0.95f, 0.92f, 1.0f}),
                      {0.0f, kPlinthHeight * 0.5f, 0.0f});
    PropPieces::Piece(&base, "Cap", CapMesh(), PropPieces::Lit({0.62f, 0.44f, 0.30f, 1.0f}),
                      {0.0f, kPlinthHeight + 0.03f, 0.0f});

    // The scene's "3D painting models menu screen": the model shown is its only child.
    ds::GameObject& models = ds::GameObject::Create(MenuCharacter::kModelsObject, &stand);
    models.transform().SetLocalPosition({0.0f, kPlinthHeight + 0.06f, 0.0f});
    models.transform().SetLocalScale(glm::vec3(kModelScale));
    // Turns slowly, so the player sees the paint all round.
    models.AddComponent<Rotator>().speed = {0.0f, 0.3f, 0.0f};
    base.SetActive(false);

    // The curator steps to the stand's left, turned towards the model.
    ds::GameObject& spot = ds::GameObject::Create("PaintingCharacterModelSpot", &stand);
    spot.transform().SetLocalPosition({-1.25f, 0.0f, -0.1f});
    spot.transform().SetLocalEulerAngles({0.0f, 32.0f, 0.0f});
    menu.PaintingCharacterModelSpot = &spot;

    ds::Ref<ds::GameObject> easelRef(&easel), baseRef(&base), modelsRef(&models);
    menu.showPaintingModel = [easelRef, baseRef, modelsRef](CanvasShape shape,
                                                            const ds::Image* paint) {
        ds::GameObject* holder = modelsRef.get();
        if (holder == nullptr)
            return;
        for (ds::GameObject* old : holder->children()) ds::GameObject::Destroy(*old);
        const CanvasModel& model = CachedModel(shape);
        if (model.pieces.empty())
            return;
        ds::GameObject& shown = ds::GameObject::Create(model.name, holder);
        auto& layer = shown.AddComponent<PaintLayer>();
        if (paint != nullptr && paint->width > 0 && paint->height > 0)
            layer.texture = SceneArt::UploadToSpare(*paint);
        for (const CanvasModelPiece& piece : model.pieces) {
            auto material = PropPieces::Lit(piece.color);
            if (layer.texture && IsPaintPiece(piece.materialName))
                material->SetMainTexture(layer.texture.get());
            PropPieces::Piece(&shown, piece.materialName, piece.mesh, std::move(material));
        }
        MenuRoom::OnLayer(shown, holder->layer());
        // The stand takes the easel's place.
        if (ds::GameObject* e = easelRef.get())
            e->SetActive(false);
        if (ds::GameObject* b = baseRef.get())
            b->SetActive(true);
    };
    return stand;
}

}  // namespace game
