#pragma once

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Routine.h"

namespace game {

// Plays one routine whenever the object's animator fires a trigger; a trigger while it still
// plays starts it again from the top. Subclasses write the routine and name the trigger.
class TriggeredRoutine : public ds::Component {
protected:
    explicit TriggeredRoutine(std::string triggerName) : trigger(std::move(triggerName)) {}
    void Awake() override;
    virtual ds::Routine Play() = 0;

private:
    std::string trigger;
    ds::RoutineHandle playing;
};

// Poses its object by the animator's "AnimStateTime" (0 at the start, 1 at the end), and at 0
// when it wakes.
class AnimStateFollower : public ds::Component {
protected:
    void Awake() override;
    virtual void Pose(float t) = 0;
};

}  // namespace game
