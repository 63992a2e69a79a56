#pragma once

#include <memory>

#include "engine/Render/RenderSystem.h"

namespace ds {
class Engine;
}

namespace game {

// The engine systems the game runs on, in frame order: drawing (when `render` is given),
// interface events, tweens, platform events and physics. Systems the engine already has stay as
// they are, so a test loop or a benchmark engine can be completed with it. Called once, as the
// engine is built: the progress, the gallery and the start-up's remote-value wait start as in a
// fresh process, from the preference file and data folder in use now.
void AddGameSystems(ds::Engine& engine, std::unique_ptr<ds::RenderSystem> render = nullptr);

}  // namespace game
