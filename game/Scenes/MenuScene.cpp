#include "game/Scenes/MenuScene.h"

#include "engine/Core/ColorVec.h"
#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/CameraComponent.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Data/LevelHandOff.h"
#include "game/Data/ProgressHelper.h"
#include "game/Localization/Localization.h"
#include "game/Managers/LiveSessionServices.h"
#include "game/Scenes/Autoplay.h"
#include "game/Scenes/MenuLayout.h"
#include "game/Scenes/MenuRoom.h"
#include "game/Scenes/PreparationSet.h"
#include "game/Scenes/SceneArt.h"
#include "game/Support/RemoteConfigHelper.h"
#include "game/Support/ServiceObjects.h"
#include "game/UI/BlackOverlay.h"
#include "game/UI/ChooserMenu/ChooserLayout.h"
#include "game/UI/ExitAppPopup.h"
#include "game/UI/LoadingScene.h"
#include "game/UI/Menu.h"
#include "game/UI/MenuPanels.h"
#include "game/UI/Settings.h"
#include "game/UI/SettingsScreen.h"
#include "game/UI/StorageNotice.h"
#include "game/Utils/SceneSettings.h"

namespace game {

namespace {

using ds::Color;
using ds::UIFactory;

const Color kInk{0.20f, 0.19f, 0.30f, 1.0f};
const Color kCoral{0.98f, 0.47f, 0.45f, 1.0f};

void Backdrop(Color color) {
    auto& camera = ds::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<ds::CameraComponent>().camera.backgroundColor =
        glm::vec4(ds::ToVec3(color), 1.0f);
}

void BuildLoading() {
    Backdrop({0.99f, 0.90f, 0.84f, 1.0f});
    // The long-lived services wake here, before the first screen needs them.
    ServiceObjects::Create();
    // Says so on every screen when progress cannot be saved.
    StorageNotice::Create();
    ds::GameObject::Create("RemoteConfigHelper").AddComponent<RemoteConfigHelper>();
    ds::GameObject& root = UIFactory::CreateCanvas("Canvas").gameObject();
    ds::Text& title = UIFactory::CreateText(root, "Title",
                                            Localization::Instance().GetString("general.gameTitle"),
                                            120, {0.5f, 1.0f}, {1000, 200}, kCoral, {0, -260});
    title.bold = true;
    auto& loading = root.AddComponent<LoadingScene>();
    loading.loadingText = &UIFactory::CreateText(root, "LoadingText", "", 60, {0.5f, 0.0f},
                                                 {900, 120}, kInk, {0, 300});
}

// Keeps the menu's services alive as long as the scene.
class MenuServicesHolder : public ds::Component {
public:
    LiveSessionServices services;
};

void BuildMenu() {
    ds::GameObject& sceneObject = ds::GameObject::Create("SceneSettings");
    sceneObject.AddComponent<SceneSettings>().currentScene = SceneName::Menu;
    ds::GameObject& root = UIFactory::CreateCanvas("Canvas").gameObject();
    auto& menu = root.AddComponent<Menu>();
    menu.services = &root.AddComponent<MenuServicesHolder>().services;
    MenuRoom::Build(menu);
    // The staged preparation's set piece, hidden until the menu shows it.
    PreparationSet::Build(menu);
    MenuLayout::Build(menu, root);

    // Panels: settings is ours; the store, gallery and choosers come from their screens.
    Settings& settings = SettingsScreen::Build(root);
    menu.SettingsUI = settings.gameObject().parent();
    if (ds::Button* close = settings.closeButton.get())
        menu.Bind(*close, [&menu] { menu.HideSettings(); });
    auto panel = [&](const char* id, std::function<void()> close) {
        return &MenuPanels::Build(id, root, MenuPanelHost{&menu, std::move(close)});
    };
    menu.StoreUI = panel(MenuPanels::Store, [&menu] { menu.HideStore(); });
    // The store tabs' loop buttons follow the same remote flags as the menu's.
    menu.loopsButtonStoreTab1 = menu.StoreUI->FindChild("FloorsTab/LoopsButton");
    menu.loopsButtonStoreTab2 = menu.StoreUI->FindChild("BucketsTab/LoopsButton");
    menu.loopsButtonStoreTab3 = menu.StoreUI->FindChild("CollectionTab/LoopsButton");
    menu.GalleryUI = panel(MenuPanels::Gallery, [&menu] { menu.HideGallery(); });
    if (!MenuPanels::IsRegistered(MenuPanels::Chooser))
        ChooserLayout::Register();
    menu.ChooserUI = panel(MenuPanels::Chooser, [&menu] { menu.HideChooser(); });
    menu.ChooserUiV2 = panel(MenuPanels::ChooserV2, [&menu] { menu.HideChooser(); });
    // Panels start closed, even for the one frame before a due daily wheel takes over.
    for (const auto* p :
         {&menu.SettingsUI, &menu.StoreUI, &menu.GalleryUI, &menu.ChooserUI, &menu.ChooserUiV2})
        if (ds::GameObject* o = p->get())
            o->SetActive(false);
    // Nothing is in progress on the menu: everything is already saved.
    menu.ExitPopup = &ExitAppPopup::Create(root, "exit.messageMenu").gameObject();
    menu.blackOverlay = &BlackOverlay::Create(root);
    if (Autoplay::Active())
        root.AddComponent<AutoplayMenuDriver>().menu = &menu;
}

}  // namespace

void RegisterMenuScenes() {
    ds::Engine& engine = ds::Engine::Instance();
    engine.RegisterScene("LoadingScene", &BuildLoading);
    engine.RegisterScene("MenuScene", &BuildMenu);
}

}  // namespace game
