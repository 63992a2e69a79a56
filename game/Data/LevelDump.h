#pragma once

#include <string>

namespace game {

// JSON dumps of level rows for the command line (--dump-level, --dump-levels).
class LevelDump {
public:
    // The row GetLevel(index) returns, as a JSON object with LevelData's field names; colours as
    // "#RRGGBBAA". Empty object text "null" for a negative index.
    static std::string Level(int index);
    // Every row of the table as a JSON array.
    static std::string All();
};

}  // namespace game
