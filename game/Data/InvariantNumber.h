#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// Lenient integer reading of stored numbers, independent of the user's locale.
class InvariantNumber {
public:
    // Blanks around, an optional leading sign, digits and "," group separators after the first
    // digit ("  -637,000,000 "); nullopt on anything else or beyond 64 bits.
    static std::optional<std::int64_t> ParseInt64Lenient(std::string_view text);
};

}  // namespace game
