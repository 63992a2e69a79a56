/*
 * Keeps one process-wide hand-off, created empty on the first call.
 */
#include "game/Data/LevelHandOff.h"

namespace game {

LevelHandOff& LevelHandOff::Current() {
    static LevelHandOff handOff;
    return handOff;
}

}  // namespace game
