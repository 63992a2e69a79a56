#include "game/Scenes/MenuScene.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/CameraComponent.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Localization/Localization.h"
#include "game/Scenes/Autoplay.h"
#include "game/Scenes/SceneArt.h"
#include "game/Support/RemoteConfigHelper.h"
#include "game/Support/ServiceObjects.h"
#include "game/UI/LoadingScene.h"
#include "game/UI/MenuScreen.h"

namespace game {

namespace {

using ds::Color;
using ds::UIFactory;

const Color kInk{0.20f, 0.19f, 0.30f, 1.0f};
const Color kCoral{0.98f, 0.47f, 0.45f, 1.0f};
const Color kCream{1.0f, 0.98f, 0.95f, 1.0f};

void Backdrop(Color color) {
    auto& camera = ds::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<ds::CameraComponent>().camera.backgroundColor = {color.r, color.g, color.b,
                                                                         1.0f};
}

ds::Text& Title(ds::GameObject& root) {
    ds::Text& title = UIFactory::CreateText(root, "Title", Localization::Instance().GetString("general.gameTitle"), 120, {0.5f, 1.0f},
                                            {1000, 200}, kCoral, {0, -260});
    title.bold = true;
    return title;
}

void BuildLoading() {
    Backdrop({0.99f, 0.90f, 0.84f, 1.0f});
    // The long-lived services wake here, before the first screen needs them.
    ServiceObjects::Create();
    ds::GameObject::Create("RemoteConfigHelper").AddComponent<RemoteConfigHelper>();
    ds::GameObject& root = UIFactory::CreateCanvas("Canvas").gameObject();
    Title(root);
    auto& loading = root.AddComponent<LoadingScene>();
    loading.loadingText = &UIFactory::CreateText(root, "LoadingText", "", 60, {0.5f, 0.0f},
                                                 {900, 120}, kInk, {0, 300});
}

void BuildMenu() {
    Backdrop({0.99f, 0.90f, 0.84f, 1.0f});
    ds::GameObject& root = UIFactory::CreateCanvas("Canvas").gameObject();
    auto& menu = root.AddComponent<MenuScreen>();
    Title(root);
    ds::UIImage& card =
        UIFactory::CreateImage(root, "Card", {0.5f, 0.5f}, {880, 1080}, kCream, {0, 60});
    SceneArt::Round(card, {880, 1080}, 70);
    menu.lastArtwork = &UIFactory::CreateImage(card.gameObject(), "LastArtwork", {0.5f, 0.5f},
                                               {620, 900}, Color::White(), {0, 20});
    ds::Text& level =
        UIFactory::CreateText(root, "LevelText", "", 84, {0.5f, 0.0f}, {900, 130}, kInk, {0, 470});
    level.bold = true;
    menu.levelText = &level;
    ds::Button& play =
        UIFactory::CreateButton(root, "PlayButton", Localization::Instance().GetString("menu.play"),
                                {0.5f, 0.0f}, {560, 180}, kCoral, {0, 260});
    if (auto* image = play.gameObject().GetComponent<ds::UIImage>())
        SceneArt::Round(*image, {560, 180}, 90);
    if (ds::GameObject* t = play.gameObject().FindChild("Text")) {
        if (auto* text = t->GetComponent<ds::Text>()) {
            text->fontSize = 80;
            text->bold = true;
        }
    }
    menu.subscriptions.push_back(play.onClick.Subscribe([&menu] { menu.Play(); }));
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
