#include "game/Scenes/GameScenes.h"

#include "engine/Core/Engine.h"
#include "game/Scenes/CharacterPreviewScene.h"
#include "game/Scenes/ClaimPreviewScene.h"
#include "game/Scenes/DailyRewardScene.h"
#include "game/Scenes/DemoScene.h"
#include "game/Scenes/GalleryPreviewScene.h"
#include "game/Scenes/HudPreviewScene.h"
#include "game/Scenes/MainScene.h"
#include "game/Scenes/MenuScene.h"
#include "game/Scenes/SandboxScene.h"
#include "game/Scenes/StoreIconSheetScene.h"
#include "game/Scenes/StorePreviewScene.h"
#include "game/UI/ButtonSoundPlayer.h"
#include "game/UI/ChooserMenu/ChooserLayout.h"
#include "game/UI/ChooserMenu/ChooserUiV2View.h"
#include "game/UI/GalleryScreen.h"

namespace game {

void RegisterGameScenes() {
    ButtonSoundPlayer::EnableForEveryButton();
    RegisterDemoScene();
    RegisterSandboxScene(ds::Engine::Instance());
    RegisterHudPreviewScenes();
    RegisterMainScene(ds::Engine::Instance());
    RegisterMenuScenes();
    RegisterCharacterPreviewScene();
    RegisterStoreIconSheetScene();
    RegisterDailyRewardScene();
    RegisterStorePreviewScene();
    RegisterGalleryPreviewScene();
    RegisterClaimPreviewScene();
    // The menu's gallery panel is the gallery screen.
    GalleryScreen::Register();
    // The staged preparation screen is the menu's ChooserUiV2 panel.
    ChooserUiV2View::Register();
    // The classic chooser is the menu's ChooserUI panel.
    ChooserLayout::Register();
}

std::string DefaultScene() {
    return "LoadingScene";
}

}  // namespace game
