/*
 * Sells the next loop pack for coins and keeps the price, the count and the enabled state in step
 * with ProgressHelper. Coin changes, enabling and the end of a purchase all lead to
 * UpdateLoopsButton, which reads the ladder and passes the result through UpdateStateAndTexts to
 * DisablePlusLoopButtons. Taps only raise OnClick, so the owner must connect it to
 * OnBuyLoopClicked for a purchase to happen. A purchase locks the buttons, starts the animation
 * and leaves the unlocking to a delayed refresh.
 */
#include "game/UI/Store/LoopsButton.h"

#include "engine/UI/Canvas.h"
#include "game/Data/AnalyticsConstants.h"
#include "game/Data/ProgressHelper.h"
#include "game/Data/StorePurchase.h"
#include "game/Localization/Localization.h"
#include "game/Managers/AudioManager.h"
#include "game/Support/NVPAnalyticsService.h"
#include "game/Utils/Timing.h"
#include "game/Utils/UIUtils.h"
#include "game/Utils/Vibration.h"

namespace game {

// Either button may be unset: MenuLoopButtons, for one, fills in only LoopsBuyButton. The
// subscribing is done once, so a button assigned after this call gets no taps.
void LoopsButton::Awake() {
    for (ds::Button* b : {LoopsMainButton.get(), LoopsBuyButton.get()})
        if (b != nullptr)
            subscriptions.push_back(b->onClick.Subscribe([this] { OnClick.Invoke(); }));
    subscriptions.push_back(
        ProgressHelper::Instance().OnCoinsChange.Subscribe([this] { UpdateLoopsButton(); }));
    UpdateLoopsButton();
}

void LoopsButton::OnEnable() {
    ProgressHelper::Instance().LoopsPurchaseAmount = 5;
    if (ds::Text* text = LoopImageText.get())
        text->text = "+5 " + Localization::Instance().GetString("general.loops");
    UpdateLoopsButton();
}

void LoopsButton::UpdateLoopsButton() {
    ProgressHelper& progress = ProgressHelper::Instance();
    currentClaimedLoops = progress.CurrentPurchasedPlusLoopsObject();
    currentNextLoops = progress.NextPurchasedPlusLoopsObject();
    // Having claimed no pack counts as being below the cap. With MaxPlusLoops at 20, a claimed
    // LoopNumber of 15 keeps the button enabled, while 20 disables it.
    const bool enabled =
        currentClaimedLoops == nullptr || currentClaimedLoops->LoopNumber < progress.MaxPlusLoops;
    const int price = currentNextLoops ? currentNextLoops->Price : 0;
    // An exact match is enough: 100 coins against a price of 100 gives true. UpdateStateAndTexts
    // uses the flag for the glow alone and hides nothing by it.
    const bool showBuy = currentNextLoops != nullptr && progress.Coins() >= price;
    UpdateStateAndTexts(enabled, progress.CurrentPlusLoops(), showBuy, price);
    const bool capped =
        currentClaimedLoops != nullptr && currentClaimedLoops->LoopNumber >= progress.MaxPlusLoops;
    if (!capped)
        if (ds::Text* text = LoopsBuyButtonText.get())
            text->text = UIUtils::FormatPrice(price);
}

void LoopsButton::UpdateStateAndTexts(bool enabled, int plusLoopsNumber, bool showBuyButton,
                                      int buyButtonPrice) {
    if (ds::Text* text = CurrentLoopsAmountText.get())
        text->text = "+" + std::to_string(plusLoopsNumber);
    if (!enabled) {
        DisablePlusLoopButtons(true, true);
        return;
    }
    if (ds::Text* text = LoopsBuyButtonText.get())
        text->text = UIUtils::FormatPrice(buyButtonPrice);
    DisablePlusLoopButtons(false, false);
    if (ds::Animator* a = animator.get())
        a->SetBool("glow", showBuyButton);
}

// The flags are separate because a purchase locks the buttons but keeps the price in view (true,
// false), while the cap removes the buy button as well (true, true). The main button is never
// hidden here.
void LoopsButton::DisablePlusLoopButtons(bool disable, bool hideBuyButton) {
    if (ds::Button* buy = LoopsBuyButton.get()) {
        buy->gameObject().SetActive(!hideBuyButton);
        buy->SetInteractable(!disable);
    }
    if (ds::Button* main = LoopsMainButton.get())
        main->SetInteractable(!disable);
}

void LoopsButton::OnBuyLoopClicked() {
    ProgressHelper& progress = ProgressHelper::Instance();
    const StoreLoop* next = progress.NextPurchasedPlusLoopsObject();
    if (next == nullptr)
        return;
    // Copied by value before buying, so the event below names the pack just sold and its price
    // even once the ladder has moved on.
    const StoreLoop pack = *next;
    if (progress.Coins() < pack.Price) {
        ShowNotEnoughMoney();
        if (Vibration::Exists())
            Vibration::Instance().VibrateFailed();
        return;
    }
    // The coins and the ladder step are kept in one write.
    if (!StorePurchase::BuyNextLoopPack())
        return;
    // Locked after the purchase, because a coin change raised during it would run
    // UpdateLoopsButton and unlock the buttons again. The refresh handed to PlayBuyAnimation lifts
    // the lock.
    DisablePlusLoopButtons(true, false);
    EventParams params = EventParams::object();
    params[AnalyticsParameterNames::MissionID] =
        progress.GetLastCompletedNonSpecialLevel()->levelNumber;
    params[AnalyticsParameterNames::ItemType] = AnalyticsParameterValues::Loops;
    params[AnalyticsParameterNames::ItemName] = pack.Name;
    params[AnalyticsParameterNames::TransactionType] = AnalyticsParameterValues::Spend;
    params[AnalyticsParameterNames::Location] = AnalyticsScreenNames::Store;
    params[AnalyticsParameterNames::Amount] = pack.Price;
    NVPAnalyticsService::LogCustomEvent(AnalyticsEventNames::IngameTransaction, params);
    PlayBuyAnimation([this] { UpdateLoopsButton(); });
    if (updateMenuLoops)
        updateMenuLoops();
    if (AudioManager::Exists())
        AudioManager::Instance().PlaySoundBuy();
    if (Vibration::Exists())
        Vibration::Instance().VibrateWin();
}

void LoopsButton::PlayBuyAnimation(std::function<void()> onChangeTextCallback) {
    if (ds::Animator* a = animator.get()) {
        a->SetBool("glow", false);
        a->SetTrigger("buyLoop");
    }
    if (UnlockLoopFxTemplate)
        if (ds::Button* main = LoopsMainButton.get())
            ds::GameObject::Instantiate(UnlockLoopFxTemplate, &main->gameObject(), "UnlockLoopFx");
    // The text changes 0.09 seconds into the animation. The component may be destroyed in that
    // time and the callback captures it, so the alive token has to be tested before the call.
    Timing::Instance().CallAction(0.09f,
                                  [callback = std::move(onChangeTextCallback), alive = Alive()] {
                                      if (!alive.expired() && callback)
                                          callback();
                                  });
}

void LoopsButton::ShowNotEnoughMoney() {
    if (NotEnoughMoneyTemplate)
        if (ds::Canvas* root = UIUtils::GetRootCanvas())
            ds::GameObject::Instantiate(NotEnoughMoneyTemplate, &root->gameObject(),
                                        "NotEnoughMoney");
}

}  // namespace game
