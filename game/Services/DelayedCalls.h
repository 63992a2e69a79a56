#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace game {

// Calls due at a point of real time, run by whoever ticks the list.
class DelayedCalls {
public:
    void Schedule(double dueTime, std::function<void()> call);
    // Runs every call due by `now`, earliest first; calls scheduled meanwhile wait a tick.
    void Run(double now);
    void Clear() { pending.clear(); }
    std::size_t Count() const { return pending.size(); }

private:
    struct Pending {
        double due;
        long long order;
        std::function<void()> call;
    };
    std::vector<Pending> pending;
    long long nextOrder = 0;
};

}  // namespace game
