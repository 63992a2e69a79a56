#pragma once

#include <string>

#include "game/Data/LevelDataProvider.h"

namespace game {

// JSON dumps of level rows for the command line (--dump-level, --dump-levels).
class LevelDump {
public:
    // The row GetLevel(index) returns on a fresh table with a fresh progress store, as a JSON
    // object with LevelData's field names (colours as "#RRGGBBAA", enumerations by name);
    // "null" for a negative index.
    static std::string Level(int index);
    // Every row of the embedded table, unadjusted, as a JSON array.
    static std::string All();
    // One row as it stands now (picked colours and all), in the same shape.
    static std::string Row(const LevelData& level);
    // The progress a fresh store reports: 1 extra loop (the daily loop every store starts with)
    // and level index 0.
    static LevelProgressSource FreshStore();
};

}  // namespace game
