#pragma once

#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "game/Data/LevelData.h"

namespace game {

class FastForwardControl;
class SessionCan;

// The game clock's speed during a level: the level's normal time scale, fast-forward, and the
// immediate and gradual pauses, which stop and restart the can with the clock.
class SessionSpeed {
public:
    static constexpr float kFastForwardScale = 5.0f;

    explicit SessionSpeed(SessionCan& sessionCan) : can(sessionCan) {}
    SessionSpeed(const SessionSpeed&) = delete;
    SessionSpeed& operator=(const SessionSpeed&) = delete;

    void PauseGame();
    void ResumeGame();
    // Starts slowing the clock to a stop on `host`; `skipButton` then fades in. Does nothing
    // while paused.
    void PauseGameGradually(ds::Component& host, ds::Ref<ds::GameObject> skipButton);
    // Ends a running gradual pause without resuming.
    void StopGradualPause();
    // Follows the fast-forward toggle: on is IncreaseSpeed, off DecreaseSpeed.
    void FollowToggle(FastForwardControl& toggle);
    void StopFollowingToggle();
    void IncreaseSpeed();
    void DecreaseSpeed();
    // The clock at `scale` clamped to [0, 999]; the level's normal speed becomes `scale`.
    void SetTimeScale(float scale);
    // The level type's normal speed: 1.5 for crazy-cool levels, else 2.
    void ResetToDefault(LevelType type);

    bool isGamePaused = false;
    bool isGamePausedGradually = false;
    // The time scale a pause saved.
    float pauseTimeScale = 2.0f;
    float defaultTimeScale = 2.0f;
    // The time scale the speed controls chose last.
    float targetTimeScale = 2.0f;
    ds::RoutineHandle pauseGameGraduallyRoutine;

private:
    ds::Routine PauseGraduallyRoutine(ds::Ref<ds::GameObject> skipButton);

    SessionCan& can;
    ds::Subscription doubleSpeedSubscription;
    ds::Subscription normalSpeedSubscription;
};

}  // namespace game
