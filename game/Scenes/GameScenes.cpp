#include "game/Scenes/GameScenes.h"

#include "game/Scenes/DemoScene.h"
#include "game/Scenes/SandboxScene.h"

#include "engine/Core/Engine.h"

namespace game {

void RegisterGameScenes() {
    RegisterDemoScene();
    RegisterSandboxScene(ds::Engine::Instance());
}

std::string DefaultScene() {
    return "demo";
}

}  // namespace game
