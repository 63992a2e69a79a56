#include "game/Data/InvariantNumber.h"

#include <limits>

namespace game {

namespace {

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Accumulates as a negative number so that the minimum value parses without overflow.
std::optional<std::int64_t> ParseSigned(std::string_view text, bool allowGroups, std::int64_t min,
                                        std::int64_t max) {
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c == ',' && allowGroups)
            continue;
        if (c < '0' || c > '9')
            return std::nullopt;
        const int digit = c - '0';
        if (value < (min + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        if (value < -max)
            return std::nullopt;
        value = -value;
    }
    if (value < min)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::int32_t> InvariantNumber::ParseInt32(std::string_view text) {
    const auto value = ParseSigned(text, false, std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max());
    if (!value)
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

std::optional<std::int64_t> InvariantNumber::ParseInt64Lenient(std::string_view text) {
    return ParseSigned(text, true, std::numeric_limits<std::int64_t>::min(),
                       std::numeric_limits<std::int64_t>::max());
}

}  // namespace game
