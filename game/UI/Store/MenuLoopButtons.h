#pragma once

#include "engine/Core/GameObject.h"

namespace game {

class Menu;

// The loop pack buttons on the menu's next-level card, beside the loops held: the plain one
// and the start-menu ones for a video or for coins, of which the menu shows one by the remote
// flags.
class MenuLoopButtons {
public:
    static void Build(Menu& menu, ds::GameObject& card);
};

}  // namespace game
