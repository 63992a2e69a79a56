#pragma once

#include <string_view>

#include "engine/Core/Color.h"

namespace game {

// Conversions of sheet cell text (invariant culture); each throws std::invalid_argument with a
// short reason when the text does not convert.
class SheetCell {
public:
    // An integer with optional surrounding white space and sign.
    static int ToInt(std::string_view text);
    // A finite decimal number with optional surrounding white space and sign ("0.5", "1e2").
    static float ToFloat(std::string_view text);
    // An HTML colour "#RRGGBB" or "#RRGGBBAA".
    static ds::Color ToColor(std::string_view text);
    // Lower-case ASCII copy.
    static std::string Lower(std::string_view text);
    // The text without white space at either end.
    static std::string_view Trim(std::string_view text);
};

}  // namespace game
