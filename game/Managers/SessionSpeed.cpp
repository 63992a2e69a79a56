/*
 * Sets the global time scale for the level's normal speed, fast-forward and pauses, and switches
 * the can along with it. Both pauses save the running scale in pauseTimeScale, and ResumeGame
 * restores it. ResumeGame does not end a gradual pause's routine, so StopGradualPause has to come
 * first while one is running, or the routine would go on lowering the clock.
 */
#include "game/Managers/SessionSpeed.h"

#include <algorithm>

#include "engine/Core/Component.h"
#include "engine/Core/Time.h"
#include "engine/UI/CanvasGroup.h"
#include "game/Managers/FastForwardControl.h"
#include "game/Managers/SessionCan.h"

namespace game {

namespace {

float Clamped(float scale) {
    return std::clamp(scale, 0.0f, 999.0f);
}

}  // namespace

void SessionSpeed::PauseGame() {
    if (isGamePaused)
        return;
    // Saved before the clock is zeroed, since ResumeGame restores this value.
    pauseTimeScale = ds::Time::TimeScale();
    isGamePaused = true;
    ds::Time::SetTimeScale(0.0f);
    // With the normal speed at 0 too, DecreaseSpeed during a pause leaves the clock stopped.
    defaultTimeScale = 0.0f;
    can.SetCanEnabled(false);
    can.SetPaintersEnabled(false);
}

void SessionSpeed::ResumeGame() {
    if (!isGamePaused)
        return;
    isGamePaused = false;
    ds::Time::SetTimeScale(Clamped(pauseTimeScale));
    defaultTimeScale = pauseTimeScale;
    can.SetCanEnabled(true);
    can.SetPaintersEnabled(true);
}

void SessionSpeed::PauseGameGradually(ds::Component& host, ds::Ref<ds::GameObject> skipButton) {
    if (isGamePaused)
        return;
    pauseTimeScale = ds::Time::TimeScale();
    can.SetCanEnabled(false);
    // Marked as paused from the first frame, so another pause request during the slowdown returns
    // early and cannot overwrite pauseTimeScale.
    isGamePaused = isGamePausedGradually = true;
    pauseGameGraduallyRoutine.Stop();
    pauseGameGraduallyRoutine = host.StartRoutine(PauseGraduallyRoutine(std::move(skipButton)));
}

void SessionSpeed::StopGradualPause() {
    pauseGameGraduallyRoutine.Stop();
    isGamePausedGradually = false;
}

ds::Routine SessionSpeed::PauseGraduallyRoutine(ds::Ref<ds::GameObject> skipButton) {
    // Loses 0.02 a frame, so a scale of 2 takes about 100 frames to stop. The last step can land
    // just below 0, hence the clamp for the clock.
    for (float t = pauseTimeScale; t > 0.0f;) {
        t -= 0.02f;
        ds::Time::SetTimeScale(Clamped(t));
        defaultTimeScale = t;
        co_await ds::EndOfFrame();
    }
    // The painters stay on during the slowdown and go off only once the clock stands still.
    can.SetPaintersEnabled(false);
    // Real seconds, because scaled time no longer advances here.
    co_await ds::WaitRealSeconds(2.0);
    // Looked up only after the wait, as the button may be gone by then.
    ds::GameObject* skip = skipButton.get();
    if (skip == nullptr)
        co_return;
    skip->SetActive(true);
    auto* group = skip->GetComponent<ds::CanvasGroup>();
    if (group == nullptr)
        co_return;
    group->alpha = 0.0f;
    for (double passed = 0.0; passed < 0.33;) {
        co_await ds::NextFrame();
        const float dt = ds::Time::UnscaledDeltaTime();
        passed += dt;
        // Alpha gains 3 per real second: at 60 frames a second that is 0.05 a frame, full after 20
        // frames.
        group->alpha = std::min(1.0f, group->alpha + 3.0f * dt);
    }
}

void SessionSpeed::FollowToggle(FastForwardControl& toggle) {
    // The callbacks hold `this`, so the subscriptions must not outlive this object.
    doubleSpeedSubscription = toggle.SubscribeDoubleSpeed([this] { IncreaseSpeed(); });
    normalSpeedSubscription = toggle.SubscribeNormalSpeed([this] { DecreaseSpeed(); });
}

void SessionSpeed::StopFollowingToggle() {
    doubleSpeedSubscription.Reset();
    normalSpeedSubscription.Reset();
}

void SessionSpeed::IncreaseSpeed() {
    targetTimeScale = kFastForwardScale;
    ds::Time::SetTimeScale(kFastForwardScale);
}

void SessionSpeed::DecreaseSpeed() {
    // Fast-forward leaves defaultTimeScale untouched, so a level at 1.5 goes to 5 and back to 1.5.
    targetTimeScale = defaultTimeScale;
    ds::Time::SetTimeScale(defaultTimeScale);
}

void SessionSpeed::SetTimeScale(float scale) {
    ds::Time::SetTimeScale(Clamped(scale));
    defaultTimeScale = scale;
}

void SessionSpeed::ResetToDefault(LevelType type) {
    const float scale = type == LevelType::CrazyCool ? 1.5f : 2.0f;
    ds::Time::SetTimeScale(scale);
    defaultTimeScale = scale;
}

}  // namespace game
