#pragma once

namespace ds {
class Engine;
}

namespace game {

// Registers "MainScene", the game scene: camera, light, floors, the canvas with its outline
// and paint mask, the can on its rope with the bucket skin, the 3D canvas models with their
// projector and camera, the HUD and the session controller. Adds a PhysicsSystem to the engine
// when it has none.
void RegisterMainScene(ds::Engine& engine);

}  // namespace game
