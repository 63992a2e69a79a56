#include "game/Scenes/GameScenes.h"

#include "engine/Core/Engine.h"
#include "game/Scenes/DemoScene.h"
#include "game/Scenes/HudPreviewScene.h"
#include "game/Scenes/SandboxScene.h"

namespace game {

void RegisterGameScenes() {
    RegisterDemoScene();
    RegisterSandboxScene(ds::Engine::Instance());
    RegisterHudPreviewScenes();
}

std::string DefaultScene() {
    return "demo";
}

}  // namespace game
