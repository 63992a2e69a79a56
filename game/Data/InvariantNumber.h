#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// Integer reading of table cells and stored numbers, independent of the user's locale.
class InvariantNumber {
public:
    // Blanks around, an optional leading sign and at least one digit ("  -42 "); nullopt on
    // anything else or on overflow.
    static std::optional<std::int32_t> ParseInt32(std::string_view text);
    // As ParseInt32, 64-bit, and also accepting "," group separators after the first digit
    // ("637,000,000").
    static std::optional<std::int64_t> ParseInt64Lenient(std::string_view text);
};

}  // namespace game
