/*
 * Shows the store panel alone on a canvas, with the camera and service objects made before it.
 */
#include "game/Scenes/StorePreviewScene.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/CameraComponent.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/UIFactory.h"
#include "game/Support/ServiceObjects.h"
#include "game/UI/MenuPanels.h"
#include "game/UI/Store/StorePanel.h"

namespace game {

namespace {

void BuildStorePreview() {
    auto& camera = ds::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<ds::CameraComponent>().camera.backgroundColor = {0.99f, 0.90f, 0.84f, 1.0f};
    // The services the menu would have woken (ads for the video claims).
    ServiceObjects::Create();
    ds::GameObject& root = ds::UIFactory::CreateCanvas("Canvas").gameObject();
    MenuPanelHost host;
    // Closing loads this same scene again, which rebuilds the panel from scratch.
    host.close = [] { ds::Engine::Instance().LoadScene("StorePreview"); };
    MenuPanels::Build(MenuPanels::Store, root, host);
}

}  // namespace

void RegisterStorePreviewScene() {
    // The builder asks MenuPanels for the store, so the panel has to be registered before the
    // scene is loaded.
    StorePanel::Register();
    ds::Engine::Instance().RegisterScene("StorePreview", &BuildStorePreview);
}

}  // namespace game
