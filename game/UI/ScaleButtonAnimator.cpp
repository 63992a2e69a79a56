/*
 * Turns pointer presses into the animator's press state; Awake fetches the animator once, and
 * without one both handlers do nothing.
 */
#include "game/UI/ScaleButtonAnimator.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Animator.h"

namespace game {

void ScaleButtonAnimator::Awake() {
    anim = gameObject().GetComponent<ds::Animator>();
}

void ScaleButtonAnimator::OnPointerDown(const ds::PointerEventData&) {
    if (anim)
        anim->SetBool("Tap", true);
}

void ScaleButtonAnimator::OnPointerUp(const ds::PointerEventData&) {
    if (anim)
        anim->SetBool("Tap", false);
}

}  // namespace game
