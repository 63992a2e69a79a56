#pragma once

#include <memory>

#include "engine/Render/RenderSystem.h"

namespace ds {
class Engine;
}

namespace game {

// The engine systems the game runs on, in frame order: drawing (when `render` is given),
// interface events, tweens, platform events and physics. Systems the engine already has stay as
// they are, so a test loop or a benchmark engine can be completed with it.
void AddGameSystems(ds::Engine& engine, std::unique_ptr<ds::RenderSystem> render = nullptr);

}  // namespace game
