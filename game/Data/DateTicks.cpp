/*
 * Converts between local date-times and tick counts measured from a fixed epoch, and reads and
 * writes those counts as decimal text.
 */
#include "game/Data/DateTicks.h"

#include "game/Data/InvariantNumber.h"

namespace game {

namespace {

using namespace std::chrono;

constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

LocalDateTime TickEpoch() {
    return LocalDateTime{local_days{year{1} / January / 1}};
}

}  // namespace

std::int64_t DateTicks::FromDateTime(LocalDateTime time) {
    return (time - TickEpoch()).count();
}

std::optional<LocalDateTime> DateTicks::ToDateTime(std::int64_t ticks) {
    if (ticks < 0 || ticks > kMaxTicks)
        return std::nullopt;
    return TickEpoch() + Ticks{ticks};
}

std::string DateTicks::FormatDate(LocalDateTime time) {
    // Flooring to whole days drops the time of day: 17:45 and 08:00 on one date give the same
    // text.
    const LocalDateTime midnight{floor<days>(time)};
    return std::to_string(FromDateTime(midnight));
}

std::optional<LocalDateTime> DateTicks::Parse(const std::string& text) {
    const auto ticks = InvariantNumber::ParseInt64Lenient(text);
    if (!ticks)
        return std::nullopt;
    return ToDateTime(*ticks);
}

}  // namespace game
