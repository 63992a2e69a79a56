#include "game/Scenes/GameSystems.h"

#include "engine/Core/Engine.h"
#include "engine/Physics/PhysicsSystem.h"
#include "engine/Platform/PlatformSystem.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Tween/TweenSystem.h"
#include "engine/UI/EventSystem.h"

namespace game {

namespace {

template <typename T>
void AddOnce(ds::Engine& engine) {
    if (engine.GetSystem<T>() == nullptr)
        engine.AddSystem(std::make_unique<T>());
}

}  // namespace

void AddGameSystems(ds::Engine& engine, std::unique_ptr<ds::RenderSystem> render) {
    if (render && engine.GetSystem<ds::RenderSystem>() == nullptr)
        engine.AddSystem(std::move(render));
    AddOnce<ds::EventSystem>(engine);
    AddOnce<ds::TweenSystem>(engine);
    AddOnce<ds::PlatformSystem>(engine);
    AddOnce<ds::PhysicsSystem>(engine);
}

}  // namespace game
