/*
 * Makes a panel appear by taking its CanvasGroup from transparent to opaque in a routine that
 * OnEnable starts and OnDisable stops.
 */
#include "game/UI/MenuTransition.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/UI/CanvasGroup.h"

namespace game {

void MenuTransition::Awake() {
    canvasGroup = gameObject().GetComponent<ds::CanvasGroup>();
    if (!canvasGroup)
        canvasGroup = &gameObject().AddComponent<ds::CanvasGroup>();
}

void MenuTransition::OnEnable() {
    // Zeroed here because FadeIn writes no alpha until its first end of frame.
    if (canvasGroup)
        canvasGroup->alpha = 0.0f;
    transitionRoutine = StartRoutine(FadeIn());
}

void MenuTransition::OnDisable() {
    transitionRoutine.Stop();
}

// Real time, so a panel opened in a paused game (the quit question) still fades in.
ds::Routine MenuTransition::FadeIn() {
    const double start = ds::Time::UnscaledTime();
    while (canvasGroup) {
        co_await ds::EndOfFrame();
        // The group may have gone during the wait, so it is tested again before the write.
        if (!canvasGroup)
            break;
        const float a = static_cast<float>((ds::Time::UnscaledTime() - start) / duration);
        if (a >= 1.0f) {
            canvasGroup->alpha = 1.0f;
            break;
        }
        canvasGroup->alpha = a;
    }
}

}  // namespace game
