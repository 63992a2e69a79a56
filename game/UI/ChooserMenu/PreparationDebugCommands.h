#pragma once

namespace game {

// Tester commands for the staged preparation. "level-colors #RRGGBB #RRGGBB" gives the
// current level row a start and an end colour, so a two-colour preparation can be tried
// (the level table has none).
class PreparationDebugCommands {
public:
    static void Register();
};

}  // namespace game
