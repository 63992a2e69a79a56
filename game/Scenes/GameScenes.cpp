#include "game/Scenes/GameScenes.h"

#include "game/Scenes/DemoScene.h"
#include "game/Scenes/HudPreviewScene.h"

namespace game {

void RegisterGameScenes() {
    RegisterDemoScene();
    RegisterHudPreviewScenes();
}

std::string DefaultScene() {
    return "demo";
}

}  // namespace game
