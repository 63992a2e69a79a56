#pragma once

#include <array>
#include <functional>

#include "engine/Core/Color.h"
#include "engine/Platform/Image.h"
#include "game/Data/LevelData.h"

namespace ds {
class GameObject;
}

namespace game {

class Menu;

// The menu's 3D set: a gallery wall with three frames and a presenter before it (seen by the
// gallery camera on the start screen), and an easel with the finished painting and its
// curator (seen by the painting camera on the claim screen), on the player's floor.
class MenuRoom {
public:
    // Layers of the two corners of the room (the can's layer is 8).
    static constexpr int kStartSetLayer = 10;
    static constexpr int kClaimSetLayer = 11;

    // Builds the set and hands the menu its cameras, characters, frames, easel and floor.
    static void Build(Menu& menu);
    // Puts an object and everything under it on a layer.
    static void OnLayer(ds::GameObject& root, int layer);
};

}  // namespace game
