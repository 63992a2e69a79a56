/*
 * Reads a signed 64-bit integer from loosely formatted text by trimming blanks, taking one sign,
 * requiring a digit and folding the digits into a negative running value.
 */
#include "game/Data/InvariantNumber.h"

#include <limits>

namespace game {

namespace {

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<std::int64_t> InvariantNumber::ParseInt64Lenient(std::string_view text) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    // Accumulates as a negative number so that the minimum value parses without overflow.
    std::int64_t value = 0;
    for (char c : text) {
        if (c == ',')
            continue;
        if (c < '0' || c > '9')
            return std::nullopt;
        const int digit = c - '0';
        // Tested before the multiplication, because signed overflow is undefined. For digit 8 the
        // bound is -922337203685477580, so that value passes and becomes the minimum; for digit 9
        // the bound ends in 579 and the same value is refused.
        if (value < (kMin + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (negative)
        return value;
    // The minimum has no positive counterpart in 64 bits, so negating it would overflow.
    if (value == kMin)
        return std::nullopt;
    return -value;
}

}  // namespace game
