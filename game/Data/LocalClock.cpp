/*
 * Gives the local wall-clock time from an installed source or, when none is set, from the system
 * clock shifted by the zone offset.
 */
#include "game/Data/LocalClock.h"

#include <ctime>
#include <utility>

namespace game {

namespace {

std::function<LocalDateTime()>& Source() {
    static std::function<LocalDateTime()> source;
    return source;
}

LocalDateTime SystemNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t nowSeconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&nowSeconds, &local);
    // tm_gmtoff is the zone offset in effect at that instant, daylight saving included.
    const auto sinceEpoch = duration_cast<Ticks>(now.time_since_epoch()) +
                            duration_cast<Ticks>(seconds{local.tm_gmtoff});
    // The shifted count is stored as local time with no zone attached: 12:00 UTC with an offset of
    // 7200 seconds becomes 14:00.
    return LocalDateTime{sinceEpoch};
}

}  // namespace

LocalDateTime LocalClock::Now() {
    auto& source = Source();
    return source ? source() : SystemNow();
}

void LocalClock::SetSource(std::function<LocalDateTime()> source) {
    Source() = std::move(source);
}

}  // namespace game
