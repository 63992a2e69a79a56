#pragma once

#include "engine/Core/Routine.h"

#include <memory>
#include <vector>

namespace ds {

// Runs started routines: resumes each one whose wait is over, in the phase the wait belongs to.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait; `owner` may be null for engine routines.
    RoutineHandle Start(Routine routine, Component* owner);
    void StopAll(Component* owner);
    // The routine phase after Update: every wait but end-of-frame.
    void RunUpdatePhase();
    // After rendering: end-of-frame waits.
    void RunEndOfFramePhase();
    std::size_t Count() const { return records.size(); }

    // Stops a record; its frame is destroyed now, or right after it suspends when it is running.
    static void Stop(RoutineRecord& record);
    static bool InEndOfFramePhase();

private:
    void RunPhase(bool endOfFrame);
    static void Resume(RoutineRecord& record);
    static bool WaitIsOver(const RoutineWait& wait, bool endOfFrame);
    void Sweep();

    std::vector<std::shared_ptr<RoutineRecord>> records;
};

}  // namespace ds
