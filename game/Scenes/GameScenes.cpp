#include "game/Scenes/GameScenes.h"

#include "game/Scenes/DemoScene.h"

namespace game {

void RegisterGameScenes() {
    RegisterDemoScene();
}

std::string DefaultScene() {
    return "demo";
}

}  // namespace game
