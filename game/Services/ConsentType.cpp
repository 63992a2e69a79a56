/*
 * Turns the two consent enums into fixed names for debug output, falling back to a set name for a
 * value outside the enum.
 */
#include "game/Services/ConsentType.h"

namespace game {

std::string_view ToString(ConsentType consent) {
    switch (consent) {
        case ConsentType::UA:
            return "UA";
        case ConsentType::NPA:
            return "NPA";
        case ConsentType::PA:
            return "PA";
        case ConsentType::NE:
            return "NE";
        case ConsentType::UNKNOWN:
            return "UNKNOWN";
    }
    // Reached only by a number cast to the enum that matches no member, such as 9.
    return "UNKNOWN";
}

std::string_view ToString(ConsentFormType form) {
    switch (form) {
        case ConsentFormType::NONE:
            return "NONE";
        case ConsentFormType::ANY:
            return "ANY";
        case ConsentFormType::NO_PURCHASE:
            return "NO_PURCHASE";
    }
    return "NONE";
}

}  // namespace game
