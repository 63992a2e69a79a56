/*
 * Offers the next loop pack either for coins or for a rewarded video, and reports each stage to
 * analytics. UpdateLoopsButton caches the claimed and next packs and canBuyMoreLoops, which the
 * impression event and the delayed unlocking read later, so it has to run before them. A tap
 * raises OnClick, and the owner connects that to OnBuyLoopClicked, which branches to BuyWithCoins
 * or WatchVideo. Both paths end in PlayBuyAnimation and Advanced once StorePurchase has accepted
 * the step.
 */
#include "game/UI/Store/LoopsButtonStartMenu.h"

#include "engine/UI/Canvas.h"
#include "game/Data/AnalyticsConstants.h"
#include "game/Data/ProgressHelper.h"
#include "game/Data/StorePurchase.h"
#include "game/Managers/AudioManager.h"
#include "game/Support/NVPAnalyticsService.h"
#include "game/Support/NVPManager.h"
#include "game/Utils/Timing.h"
#include "game/Utils/UIUtils.h"
#include "game/Utils/Vibration.h"

namespace game {

namespace {

// A null services manager counts as no ad ready, so the events can still be logged with AdReady at
// 0.
bool AdReady() {
    NVPManager* services = NVPManager::Instance();
    return services != nullptr && services->IsRewardAdReady();
}

// The fields every loops event of the start menu carries.
EventParams LoopsParams(const std::string& packName, int amount) {
    EventParams params = EventParams::object();
    params[AnalyticsParameterNames::MissionID] =
        ProgressHelper::Instance().GetLastCompletedNonSpecialLevel()->levelNumber;
    params[AnalyticsParameterNames::Location] = AnalyticsScreenNames::MainMenu;
    params[AnalyticsParameterNames::Amount] = amount;
    params[AnalyticsParameterNames::AwardType] = AnalyticsParameterValues::Loops;
    params[AnalyticsParameterNames::AwardName] = packName;
    return params;
}

// The unit of amount follows the type: BuyWithCoins passes Spend with a price in coins, WatchVideo
// passes Receive with a number of loops.
void LogTransaction(const std::string& packName, const std::string& type, int amount) {
    EventParams params = EventParams::object();
    params[AnalyticsParameterNames::MissionID] =
        ProgressHelper::Instance().GetLastCompletedNonSpecialLevel()->levelNumber;
    params[AnalyticsParameterNames::ItemType] = AnalyticsParameterValues::Loops;
    params[AnalyticsParameterNames::ItemName] = packName;
    params[AnalyticsParameterNames::TransactionType] = type;
    params[AnalyticsParameterNames::Location] = AnalyticsScreenNames::MainMenu;
    params[AnalyticsParameterNames::Amount] = amount;
    NVPAnalyticsService::LogCustomEvent(AnalyticsEventNames::IngameTransaction, params);
}

void Haptic(bool won) {
    if (!Vibration::Exists())
        return;
    if (won)
        Vibration::Instance().VibrateWin();
    else
        Vibration::Instance().VibrateFailed();
}

}  // namespace

void LoopsButtonStartMenu::Awake() {
    if (ds::Button* main = LoopsMainButton.get())
        subscriptions.push_back(main->onClick.Subscribe([this] { OnClick.Invoke(); }));
    subscriptions.push_back(
        ProgressHelper::Instance().OnCoinsChange.Subscribe([this] { UpdateLoopsButton(); }));
    // The refresh comes before the impression, which needs the canBuyMoreLoops and
    // currentNextLoops it sets. Both start out false and null, so in the other order nothing would
    // be logged.
    UpdateLoopsButton();
    if (canBuyMoreLoops)
        RvImpression();
}

void LoopsButtonStartMenu::OnEnable() {
    ProgressHelper& progress = ProgressHelper::Instance();
    // Set before the refresh, since UpdateLoopsButton writes this same value into LoopsAmountText.
    progress.LoopsPurchaseAmount = 5;
    if (ds::Text* text = LoopsAmountText.get())
        text->text = std::to_string(progress.LoopsPurchaseAmount);
    UpdateLoopsButton();
}

void LoopsButtonStartMenu::UpdateLoopsButton() {
    ProgressHelper& progress = ProgressHelper::Instance();
    currentClaimedLoops = progress.CurrentPurchasedPlusLoopsObject();
    currentNextLoops = progress.NextPurchasedPlusLoopsObject();
    // Two conditions must hold: the claimed pack is below the cap, and the ladder has a next pack.
    // With a cap of 20, a claimed LoopNumber of 15 passes the first test, but the button is still
    // hidden if no next pack follows.
    canBuyMoreLoops =
        currentClaimedLoops == nullptr || currentClaimedLoops->LoopNumber < progress.MaxPlusLoops;
    // Past the ladder's last step there is nothing left to sell.
    canBuyMoreLoops = canBuyMoreLoops && currentNextLoops != nullptr;
    const int price = currentNextLoops ? currentNextLoops->Price : 0;
    UpdateStateAndTexts(canBuyMoreLoops, progress.LoopsPurchaseAmount,
                        currentNextLoops != nullptr && progress.Coins() >= price, price);
}

// The affordability flag is left unnamed because it has no effect here. The button stays active
// when coins are short, and the tap then leads to ShowNotEnoughMoney.
void LoopsButtonStartMenu::UpdateStateAndTexts(bool enabled, int plusLoopsNumber, bool,
                                               int buyButtonPrice) {
    if (ds::Text* text = LoopsAmountText.get())
        text->text = std::to_string(plusLoopsNumber);
    if (!enabled) {
        DisablePlusLoopButtons(true, true);
        return;
    }
    if (ds::Text* text = CurrentPriceText.get())
        text->text = UIUtils::FormatPrice(buyButtonPrice);
    DisablePlusLoopButtons(false, false);
}

// One button serves as both the main and the buy button, so hideBuyButton takes the whole pill
// away, and a later call with false is needed to bring it back.
void LoopsButtonStartMenu::DisablePlusLoopButtons(bool disable, bool hideBuyButton) {
    if (ds::Button* main = LoopsMainButton.get()) {
        main->gameObject().SetActive(!hideBuyButton);
        main->SetInteractable(!disable);
    }
}

void LoopsButtonStartMenu::OnBuyLoopClicked() {
    ds::Button* main = LoopsMainButton.get();
    // OnClick is public and can be raised by other means than a tap, so the lock set during a
    // purchase is checked here too. Without this a second purchase could start while the first is
    // still animating.
    if (main == nullptr || !main->interactable())
        return;
    if (loopsButtonsType() == LoopsButtonType::coins)
        BuyWithCoins();
    else
        WatchVideo();
}

void LoopsButtonStartMenu::BuyWithCoins() {
    ProgressHelper& progress = ProgressHelper::Instance();
    const StoreLoop* next = progress.NextPurchasedPlusLoopsObject();
    if (next == nullptr)
        return;
    // Taken by value before the ladder advances, so that LogTransaction below gets the name and
    // price of the pack that was paid for.
    const StoreLoop pack = *next;
    if (progress.Coins() < pack.Price) {
        ShowNotEnoughMoney();
        Haptic(false);
        return;
    }
    // The coins and the ladder step are kept in one write.
    if (!StorePurchase::BuyNextLoopPack())
        return;
    // The lock follows the purchase, as a coin change raised inside it would refresh the button
    // and enable it again. The pill stays visible for the animation.
    DisablePlusLoopButtons(true, false);
    LogTransaction(pack.Name, AnalyticsParameterValues::Spend, pack.Price);
    PlayBuyAnimation([this] { UpdateLoopsButton(); });
    Advanced();
}

void LoopsButtonStartMenu::WatchVideo() {
    ProgressHelper& progress = ProgressHelper::Instance();
    const StoreLoop* next = progress.NextPurchasedPlusLoopsObject();
    if (next == nullptr)
        return;
    // The name and the amount are copied because the video ends much later, when the next pack may
    // be a different one. The click, watch and transaction events then all describe the same
    // offer.
    const std::string packName = next->Name;
    const int amount = progress.LoopsPurchaseAmount;
    EventParams clicked = LoopsParams(packName, amount);
    clicked[AnalyticsParameterNames::AdReady] = AdReady() ? 1 : 0;
    // Logged before the readiness check, so taps made with no ad available are counted too, with
    // AdReady at 0.
    NVPAnalyticsService::LogCustomEvent(AnalyticsEventNames::RVClicked, clicked);
    NVPManager* services = NVPManager::Instance();
    if (services == nullptr || !services->IsRewardAdReady()) {
        ShowAdNotReady();
        Haptic(false);
        return;
    }
    // The answer can arrive after the menu is gone, so the alive token is tested before anything
    // touches this. A video that was not watched to the end grants nothing and leaves the button
    // as it was.
    services->ShowRewardingAd(
        AnalyticsScreenNames::MainMenu, [this, packName, amount, alive = Alive()](bool watched) {
            if (alive.expired() || !watched)
                return;
            NVPAnalyticsService::LogCustomEvent(AnalyticsEventNames::RVWatched,
                                                LoopsParams(packName, amount));
            LogTransaction(packName, AnalyticsParameterValues::Receive, amount);
            if (!StorePurchase::GrantNextLoopPack())
                return;
            // The refresh moves currentNextLoops on to the following pack, so the impression
            // logged after it is for the new offer. It is skipped when nothing is left to sell.
            PlayBuyAnimation([this] {
                UpdateLoopsButton();
                if (canBuyMoreLoops)
                    RvImpression();
            });
            Advanced();
            // Blocks another tap until the refresh queued by PlayBuyAnimation enables the button
            // again.
            if (ds::Button* main = LoopsMainButton.get())
                main->SetInteractable(false);
        });
}

void LoopsButtonStartMenu::Advanced() {
    if (updateMenuLoops)
        updateMenuLoops();
    if (AudioManager::Exists())
        AudioManager::Instance().PlaySoundBuy();
    Haptic(true);
}

// Two timers run from the same moment: the callback at 0.2 seconds and the final button state at
// 0.7. The callback is expected to refresh canBuyMoreLoops, because the second timer reads it.
void LoopsButtonStartMenu::PlayBuyAnimation(std::function<void()> onChangeTextCallback) {
    if (ds::Animator* a = animator.get())
        a->SetTrigger("buy");
    if (UnlockLoopFxTemplate)
        if (ds::Button* main = LoopsMainButton.get())
            ds::GameObject::Instantiate(UnlockLoopFxTemplate, &main->gameObject(), "UnlockLoopFx");
    Timing::Instance().CallAction(0.2f,
                                  [callback = std::move(onChangeTextCallback), alive = Alive()] {
                                      if (!alive.expired() && callback)
                                          callback();
                                  });
    // The button comes back when there is still a step to sell; after the last one it stays
    // hidden.
    Timing::Instance().CallAction(0.7f, [this, alive = Alive()] {
        // The flag is read when the timer fires, not when it is set. After the last pack the
        // refresh at 0.2 has made it false, so both arguments are true and the pill is disabled
        // and hidden.
        if (!alive.expired())
            DisablePlusLoopButtons(!canBuyMoreLoops, !canBuyMoreLoops);
    });
}

void LoopsButtonStartMenu::ShowNotEnoughMoney() {
    if (NotEnoughMoneyTemplate)
        if (ds::Canvas* root = UIUtils::GetRootCanvas())
            ds::GameObject::Instantiate(NotEnoughMoneyTemplate, &root->gameObject(),
                                        "NotEnoughMoney");
}

void LoopsButtonStartMenu::ShowAdNotReady(ds::GameObject* parent) {
    if (!AdNotReadyTemplate)
        return;
    // Climbs from this object until one has no parent. For a button inside a card inside a menu
    // with nothing above it, the message goes under the menu.
    if (parent == nullptr) {
        parent = &gameObject();
        while (parent->parent() != nullptr) parent = parent->parent();
    }
    ds::GameObject::Instantiate(AdNotReadyTemplate, parent, "AdNotReady");
}

void LoopsButtonStartMenu::RvImpression() {
    if (loopsButtonsType() != LoopsButtonType::rv)
        return;
    // Uses the pack cached by the last UpdateLoopsButton, so the event matches the offer on
    // display.
    const StoreLoop* next = currentNextLoops;
    if (next == nullptr)
        return;
    EventParams params = LoopsParams(next->Name, ProgressHelper::Instance().LoopsPurchaseAmount);
    params[AnalyticsParameterNames::AdReady] = AdReady() ? 1 : 0;
    NVPAnalyticsService::LogCustomEvent(AnalyticsEventNames::RVImpression, params);
}

}  // namespace game
