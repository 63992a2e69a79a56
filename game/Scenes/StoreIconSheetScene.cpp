/*
 * Builds a scene that lays the store catalogue out as a nine-column grid. A camera and canvas come
 * first, then each item gets a cell with its icon and name, placed by its index in the list.
 * Registration only hands the builder to the engine under the scene's name.
 */
#include "game/Scenes/StoreIconSheetScene.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/CameraComponent.h"
#include "engine/Render/Texture.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Data/ProgressHelper.h"
#include "game/Game/Looks/StoreIcons.h"

namespace game {

namespace {

void BuildSheet() {
    auto& camera = ds::GameObject::Create("Main Camera");
    camera.AddComponent<ds::CameraComponent>().camera.backgroundColor = {0.97f, 0.95f, 0.92f, 1.0f};
    ds::Canvas& canvas = ds::UIFactory::CreateCanvas("Canvas");
    canvas.referenceResolution = {1600.0f, 1400.0f};
    ds::GameObject& root = canvas.gameObject();
    const auto& items = ProgressHelper::Instance().StoreItems;
    constexpr int kColumns = 9;
    // Rounds up so that a part-filled last row counts: 20 items give 28 / 9 = 3 rows. An empty
    // list gives 0, but the loop that divides by it then never runs.
    const int rows = (static_cast<int>(items.size()) + kColumns - 1) / kColumns;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        // The halves centre the cell and the subtraction puts row 0 at the highest y: of 20 items,
        // index 10 lands in column 1, row 1, at anchor (0.167, 0.5).
        const glm::vec2 anchor{(col + 0.5f) / kColumns, 1.0f - (row + 0.5f) / rows};
        ds::RectTransform& cell =
            ds::UIFactory::CreateRect(root, items[i].Name, anchor, {170.0f, 200.0f});
        ds::UIImage& icon =
            ds::UIFactory::CreateImage(cell.gameObject(), "Icon", {0.5f, 0.6f}, {150.0f, 150.0f});
        if (auto texture = StoreIcons::Texture(items[i].Type, items[i].Name)) {
            ds::Sprite sprite;
            sprite.size = {static_cast<float>(StoreIcons::kSize),
                           static_cast<float>(StoreIcons::kSize)};
            sprite.texture = std::move(texture);
            icon.sprite = sprite;
        }
        ds::UIFactory::CreateText(cell.gameObject(), "Name", items[i].DisplayName, 19, {0.5f, 0.0f},
                                  {168.0f, 48.0f}, {0.2f, 0.2f, 0.3f, 1.0f});
    }
}

}  // namespace

void RegisterStoreIconSheetScene() {
    ds::Engine::Instance().RegisterScene("StoreIconSheet", &BuildSheet);
}

}  // namespace game
