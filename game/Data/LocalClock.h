#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <ratio>

namespace game {

// 100-nanosecond ticks, the unit of stored dates.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
// A wall-clock date and time in the player's time zone.
using LocalDateTime = std::chrono::local_time<Ticks>;

// The player's local date and time; tests replace the source to make dates exact.
class LocalClock {
public:
    static LocalDateTime Now();
    // An empty function restores the system clock.
    static void SetSource(std::function<LocalDateTime()> source);
};

}  // namespace game
