#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Animator.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/Data/StoreLoop.h"

namespace game {

// The loop pack button of the menu and the store tabs: the extra loops held and the price of
// the next step of the ladder.
class LoopsButton : public ds::Component {
public:
    ds::Ref<ds::Button> LoopsMainButton;
    ds::Ref<ds::Button> LoopsBuyButton;
    ds::Ref<ds::Text> CurrentLoopsAmountText;
    ds::Ref<ds::Text> LoopsBuyButtonText;
    ds::Ref<ds::Text> LoopImageText;
    ds::Ref<ds::Animator> animator;
    ds::Template UnlockLoopFxTemplate;
    ds::Template NotEnoughMoneyTemplate;
    ds::Event<> OnClick;
    // The menu's loops text follows a purchase (set by the menu; may stay empty).
    std::function<void()> updateMenuLoops;

    void UpdateLoopsButton();
    void UpdateStateAndTexts(bool enabled, int plusLoopsNumber, bool showBuyButton,
                             int buyButtonPrice);
    void DisablePlusLoopButtons(bool disable, bool hideBuyButton);
    void OnBuyLoopClicked();
    void PlayBuyAnimation(std::function<void()> onChangeTextCallback);
    void ShowNotEnoughMoney();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    const StoreLoop* currentClaimedLoops = nullptr;
    const StoreLoop* currentNextLoops = nullptr;
    std::vector<ds::Subscription> subscriptions;
};

}  // namespace game
