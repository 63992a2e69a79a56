#include "game/Scenes/GameSystems.h"

#include "engine/Core/Engine.h"
#include "engine/Physics/PhysicsSystem.h"
#include "engine/Platform/PlatformSystem.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Tween/TweenSystem.h"
#include "engine/UI/EventSystem.h"
#include "game/Data/ProgressHelper.h"
#include "game/Managers/GalleryManager.h"
#include "game/Support/RemoteConfigHelper.h"

namespace game {

namespace {

template <typename T>
void AddOnce(ds::Engine& engine) {
    if (engine.GetSystem<T>() == nullptr)
        engine.AddSystem(std::make_unique<T>());
}

// Process-wide game state that an earlier engine in this process (a test, a benchmark) may have
// left: the progress read from another preference file, the gallery of another data folder and
// the start-up's passed wait for the remote values. Each is made afresh on first use.
void ForgetEarlierEngines() {
    ProgressHelper::DestroyInstance();
    GalleryManager::DestroyInstance();
    RemoteConfigHelper::ResetReadiness();
}

}  // namespace

void AddGameSystems(ds::Engine& engine, std::unique_ptr<ds::RenderSystem> render) {
    ForgetEarlierEngines();
    if (render && engine.GetSystem<ds::RenderSystem>() == nullptr)
        engine.AddSystem(std::move(render));
    AddOnce<ds::EventSystem>(engine);
    AddOnce<ds::TweenSystem>(engine);
    AddOnce<ds::PlatformSystem>(engine);
    AddOnce<ds::PhysicsSystem>(engine);
}

}  // namespace game
