/*
 * Shows the gallery panel alone on a canvas of its own, without going through the menu. The panel
 * gets a host whose close action loads the menu, so leaving it ends up where it normally lives.
 */
#include "game/Scenes/GalleryPreviewScene.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/CameraComponent.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIFactory.h"
#include "game/UI/GalleryScreen.h"
#include "game/UI/MenuPanels.h"

namespace game {

namespace {

void BuildGalleryPreview() {
    ds::GameObject& camera = ds::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<ds::CameraComponent>().camera.backgroundColor = {0.99f, 0.95f, 0.91f, 1.0f};
    ds::GameObject& root = ds::UIFactory::CreateCanvas("Canvas").gameObject();
    MenuPanelHost host;
    // Captures nothing, so it stays valid after this builder and its local host are gone.
    host.close = [] { ds::Engine::Instance().LoadScene("MenuScene"); };
    GalleryScreen::Build(ds::UIFactory::CreateStretched(root, MenuPanels::Gallery).gameObject(),
                         host);
}

}  // namespace

void RegisterGalleryPreviewScene() {
    ds::Engine::Instance().RegisterScene("GalleryPreview", &BuildGalleryPreview);
}

}  // namespace game
