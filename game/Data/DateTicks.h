#pragma once

#include "game/Data/LocalClock.h"

#include <cstdint>
#include <optional>
#include <string>

namespace game {

// Dates stored as decimal counts of 100-ns ticks since 0001-01-01 00:00 (proleptic Gregorian).
class DateTicks {
public:
    // Ticks of the given time itself.
    static std::int64_t FromDateTime(LocalDateTime time);
    // The time of a tick count; nullopt outside 0001-01-01 .. 9999-12-31 23:59:59.9999999.
    static std::optional<LocalDateTime> ToDateTime(std::int64_t ticks);
    // The decimal tick count of the midnight that starts the time's calendar date.
    static std::string FormatDate(LocalDateTime time);
    // Reads a stored tick count (blanks, a sign and "," groups allowed); nullopt when it does not
    // parse or lies outside the representable dates.
    static std::optional<LocalDateTime> Parse(const std::string& text);
};

}  // namespace game
