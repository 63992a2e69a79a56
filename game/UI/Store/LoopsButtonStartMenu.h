#pragma once

#include <functional>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Animator.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/Data/StoreLoop.h"

namespace game {

enum class LoopsButtonType { rv = 0, coins = 1 };

// The start menu's loop pack button: the next step of the ladder for a rewarded video, or, with
// a price text, for coins.
class LoopsButtonStartMenu : public ds::Component {
public:
    ds::Ref<ds::Button> LoopsMainButton;
    ds::Ref<ds::Text> LoopsAmountText;
    // Present only on the coins flavour.
    ds::Ref<ds::Text> CurrentPriceText;
    ds::Ref<ds::Animator> animator;
    ds::Template UnlockLoopFxTemplate;
    ds::Template NotEnoughMoneyTemplate;
    ds::Template AdNotReadyTemplate;
    ds::Event<> OnClick;
    // The menu's loops text follows a purchase (set by the menu; may stay empty).
    std::function<void()> updateMenuLoops;

    void UpdateLoopsButton();
    void UpdateStateAndTexts(bool enabled, int plusLoopsNumber, bool showBuyButton,
                             int buyButtonPrice);
    void DisablePlusLoopButtons(bool disable, bool hideBuyButton);
    // The main button's tap: a video or a purchase, by the flavour.
    void OnBuyLoopClicked();
    void PlayBuyAnimation(std::function<void()> onChangeTextCallback);
    void ShowNotEnoughMoney();
    // Under parent, or under the top of this button's hierarchy without one.
    void ShowAdNotReady(ds::GameObject* parent = nullptr);
    void RvImpression();

    LoopsButtonType loopsButtonsType() const {
        return CurrentPriceText ? LoopsButtonType::coins : LoopsButtonType::rv;
    }
    bool CanBuyMoreLoops() const { return canBuyMoreLoops; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void BuyWithCoins();
    void WatchVideo();
    void Advanced();

    const StoreLoop* currentClaimedLoops = nullptr;
    const StoreLoop* currentNextLoops = nullptr;
    bool canBuyMoreLoops = false;
    std::vector<ds::Subscription> subscriptions;
};

}  // namespace game
