/*
 * Keeps a showing flag and hands it to the Animator in each Update as a bool, a blend target and a
 * speed, so setting the flag takes effect at the next Update.
 */
#include "game/CharacterGenerator/CurratorCharacter.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Animator.h"

namespace game {

void CurratorCharacter::Awake() {
    animator = gameObject().GetComponent<ds::Animator>();
}

void CurratorCharacter::ShowPainting(const ds::Texture*) {
    isShowingPainting = true;
}

void CurratorCharacter::Update() {
    ds::Animator* a = animator.get();
    if (a == nullptr)
        return;
    a->SetBool("isShowingPainting", isShowingPainting);
    a->SetFloat("showPainting", isShowingPainting ? 1.0f : 0.0f);
    a->SetFloat("speed", isShowingPainting ? 1.0f : 3.0f);
}

}  // namespace game
