/*
 * Holds callbacks until their due time passes, then runs them in order of time and, on a tie, of
 * scheduling.
 */
#include "game/Services/DelayedCalls.h"

#include <algorithm>

namespace game {

void DelayedCalls::Schedule(double dueTime, std::function<void()> call) {
    pending.push_back({dueTime, nextOrder++, std::move(call)});
}

void DelayedCalls::Run(double now) {
    std::vector<Pending> due;
    auto firstLater = std::stable_partition(pending.begin(), pending.end(),
                                            [now](const Pending& p) { return p.due <= now; });
    // Due calls leave the list before any runs, so a call may schedule more without disturbing
    // this loop.
    std::move(pending.begin(), firstLater, std::back_inserter(due));
    pending.erase(pending.begin(), firstLater);
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& p : due) p.call();
}

}  // namespace game
