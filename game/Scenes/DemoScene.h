#pragma once

namespace game {

// Registers "demo": a lit mesh, a textured quad, particles and a screen of widgets with text in
// three scripts, a look at the whole drawing path.
void RegisterDemoScene();

}  // namespace game
