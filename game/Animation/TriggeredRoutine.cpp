/*
 * Hooks components to the animator on their own object when they wake: a trigger restarts a
 * routine, a float poses the object. Without an animator no hook is made.
 */
#include "game/Animation/TriggeredRoutine.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Animator.h"

namespace game {

void TriggeredRoutine::Awake() {
    if (auto* animator = gameObject().GetComponent<ds::Animator>())
        animator->OnTrigger(trigger, [this] {
            playing.Stop();
            playing = StartRoutine(Play());
        });
}

void AnimStateFollower::Awake() {
    Pose(0.0f);
    if (auto* animator = gameObject().GetComponent<ds::Animator>())
        animator->OnFloat("AnimStateTime", [this](float t) { Pose(t); });
}

}  // namespace game
