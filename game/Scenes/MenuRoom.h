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
    // Builds the set and hands the menu its cameras, characters, frames, easel and floor.
    static void Build(Menu& menu);
};

}  // namespace game
