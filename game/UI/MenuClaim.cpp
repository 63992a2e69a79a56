/*
 * Pays out a finished level on the claim screen, and handles the rewarded start and the skip of a
 * VIP level. ShowClaimScreen draws the reward once and leaves it in coinsToAdd and
 * RVClaimMultiplier; the claim handlers pay from those two fields, so it has to run before them.
 * Plain and rewarded claims meet in AddCoins, whose claiming flag admits one payout, and
 * AddCoinsRoutine then reports it, adds the coins and reloads the menu scene. Timer and ad
 * callbacks hold the menu's Alive token and do nothing once it has expired.
 */
#include "engine/Core/Engine.h"
#include "engine/Core/Random.h"
#include "engine/Core/SceneManager.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/CharacterGenerator/MenuCharacter.h"
#include "game/Data/AnalyticsConstants.h"
#include "game/Data/LevelHandOff.h"
#include "game/Data/ProgressHelper.h"
#include "game/Localization/Localization.h"
#include "game/Managers/SessionServices.h"
#include "game/Support/NVPManager.h"
#include "game/UI/BlackOverlay.h"
#include "game/UI/CoinsBadge.h"
#include "game/UI/Menu.h"
#include "game/UI/MenuRewards.h"
#include "game/Utils/Timing.h"
#include "game/Utils/UIUtils.h"
#include "game/Utils/Vibration.h"

namespace game {

namespace {

void SetText(const ds::Ref<ds::Text>& text, const std::string& value) {
    // A reference with no object behind it is skipped, so callers needn't check which widgets the
    // scene has set.
    if (ds::Text* t = text.get())
        t->text = value;
}

void SetInteractable(const ds::Ref<ds::Button>& button, bool value) {
    if (ds::Button* b = button.get())
        b->SetInteractable(value);
}

void SetButtonShown(const ds::Ref<ds::Button>& button, bool shown) {
    if (ds::Button* b = button.get())
        b->gameObject().SetActive(shown);
}

// Replaces the first "{0}" alone; a pattern without one comes back unchanged.
std::string Format(const std::string& pattern, const std::string& value) {
    std::string out = pattern;
    if (const auto at = out.find("{0}"); at != std::string::npos)
        out.replace(at, 3, value);
    return out;
}

}  // namespace

// Precondition: previousLevel is set, as it is dereferenced without a check.
void Menu::ShowClaimScreen() {
    LevelHandOff& handOff = LevelHandOff::Current();
    // The request is used up here, so the scene reload that ends a claim doesn't find it still
    // set.
    handOff.showClaimScreen = false;
    SetButtonShown(NoThanksButton, false);
    SetButtonShown(CrazyCoolNoThanksButton, false);
    const LevelData& p = *previousLevel;
    NVPManager* manager = NVPManager::Instance();
    if (manager &&
        manager->rateUsData.ShouldShowRateUs(ProgressHelper::Instance().CurrentLevel() + 1))
        manager->ShowRateUsPopup();
    // The flag keeps a repeated call from starting a second delay routine.
    if (!showNoThanksWithDelayPlaying) {
        showNoThanksWithDelayPlaying = true;
        StartRoutine(ShowNoThanksWithDelay());
    }
    if (handOff.artWork && showPainting)
        showPainting(*handOff.artWork, p.canvasColor);
    // Model shapes get the 3D stand and its camera in place of the flat painting's. The paint
    // layer may be missing, and the null pointer then asks for the plain model.
    if (IsModelShape(p.canvasShape)) {
        if (showPaintingModel)
            showPaintingModel(p.canvasShape, handOff.artWorkOnlyPaint.get());
        // The curator steps aside for the model, to the spot the set keeps for it.
        MenuCharacter* c = PaintingCharacter.get();
        if (ds::GameObject* spot = PaintingCharacterModelSpot.get(); c && spot) {
            c->transform().SetPosition(spot->transform().position());
            c->transform().SetRotation(spot->transform().rotation());
        }
        SetShown(PaintingModels3dCamera, true);
        SetShown(PaintingCamera, false);
    }
    // The draw happens once, here. A normal level that draws 50 with tryColorUsed gets coinsToAdd
    // 65 and multiplier 3, so the plain claim pays 65 and the rewarded one 195.
    const int drawn = ds::Random::Range(p.cashRewardMin, p.cashRewardMax + 1);
    const MenuRewards::Offer offer = MenuRewards::MakeOffer(p, drawn);
    coinsToAdd = offer.coinsToAdd;
    RVClaimMultiplier = offer.multiplier;

    SetShown(NormalClaimButtons, false);
    SetShown(VipClaimButtons, false);
    const bool vip = p.levelType == LevelType::CrazyCool;
    // The timer can fire after the menu is gone, hence the token check before any member is
    // touched. vip is copied because p is a local reference that has ended by then.
    Timing::Instance().CallAction(0.9f, [alive = Alive(), this, vip] {
        if (alive.expired())
            return;
        SetShown(vip ? VipClaimButtons : NormalClaimButtons, true);
    });

    const Localization& loc = Localization::Instance();
    const std::string price = UIUtils::FormatPrice(coinsToAdd);
    const std::string amount = std::to_string(RVClaimMultiplier) + " x " + price;
    const std::string noThanks = Format(loc.GetString("levelComplete.button.noThanksJustX"), price);
    if (vip) {
        SetText(VipClaimAmountText, amount);
        SetText(CrazyCoolNoThanksText, noThanks);
        // A VIP level has two dialogs, one for models and one for flat shapes, each with its own
        // coin text. The other dialogs are switched off so that one of the three is left showing.
        const bool model = IsModelShape(p.canvasShape);
        SetText(model ? coinsText3DPainting : coinsTextCrazy, price);
        SetShown(endGameDialog3DPainting, model);
        SetShown(endGameDialogCrazy, !model);
        SetShown(endGameDialog, false);
    } else {
        SetShown(endGameBonusDialog, offer.bonus != MenuRewards::Bonus::None);
        SetText(endGameBonusAmountText, offer.bonus == MenuRewards::Bonus::Plus30   ? "+30 %"
                                        : offer.bonus == MenuRewards::Bonus::Plus20 ? "+20 %"
                                                                                    : "");
        SetText(endGameThanksText, loc.GetString(offer.remarkKey));
        SetShown(endGameDialog, true);
        SetShown(endGameDialogCrazy, false);
        SetShown(endGameDialog3DPainting, false);
        SetText(coinsText, price);
        SetText(ClaimAmountText, amount);
        SetText(NoThanksText, noThanks);
    }
    if (ds::Button* claim = ClaimButton.get()) {
        // The label is looked up by its path under the button; if those child objects are renamed,
        // the localized text is no longer set.
        if (ds::GameObject* t = claim->gameObject().FindChild("TextParent/Text Claim"))
            if (auto* text = t->GetComponent<ds::Text>())
                text->text = loc.GetString("levelComplete.button.claim");
    }
    // The impression carries the multiplied amount, the same figure the click and watched events
    // report later.
    LogRewardedEvent(AnalyticsEventNames::RVImpression, AnalyticsParameterValues::Coins,
                     MenuRewards::AwardName(RVClaimMultiplier, p.levelType), offer.location,
                     coinsToAdd * RVClaimMultiplier, true);
}

ds::Routine Menu::ShowNoThanksWithDelay() {
    // Both buttons come on whatever the level type, since ShowClaimScreen shows just one of the
    // two button groups.
    co_await ds::WaitSeconds(3.0);
    SetButtonShown(NoThanksButton, true);
    SetButtonShown(CrazyCoolNoThanksButton, true);
}

// A true result also proves that services is not null; the callers rely on this when they use it
// right after.
bool Menu::AdReady() {
    return services && services->HasFacade() && services->IsRewardAdReady();
}

void Menu::LogRewardedEvent(const std::string& event, const std::string& awardType,
                            const std::string& awardName, const std::string& location, int amount,
                            bool withAdReady) {
    if (!services)
        return;
    EventParams params = EventParams::object();
    params[AnalyticsParameterNames::MissionID] = missionId;
    // Readiness is sampled at the moment of logging. The watched events leave it out, as their ad
    // has already run.
    if (withAdReady)
        params[AnalyticsParameterNames::AdReady] = AdReady() ? 1 : 0;
    params[AnalyticsParameterNames::AwardType] = awardType;
    params[AnalyticsParameterNames::AwardName] = awardName;
    params[AnalyticsParameterNames::Location] = location;
    params[AnalyticsParameterNames::Amount] = amount;
    services->LogCustomEvent(event, params);
}

void Menu::AdNotReady(ds::GameObject* parent) {
    // A null parent falls back to the menu's own object, because the popup callback takes a
    // reference.
    if (adNotReadyPopup)
        adNotReadyPopup(parent ? *parent : gameObject());
    if (Vibration::Exists())
        Vibration::Instance().VibrateFailed();
}

void Menu::OnClaimButtonClicked() {
    if (!previousLevel || claiming)
        return;
    const LevelData& p = *previousLevel;
    // Only the location is used from this offer, so the drawn value 0 doesn't matter. The amount
    // comes from the fields ShowClaimScreen filled; a new draw could differ from the price on
    // screen.
    const MenuRewards::Offer offer = MenuRewards::MakeOffer(p, 0);
    const std::string name = MenuRewards::AwardName(RVClaimMultiplier, p.levelType);
    const int amount = coinsToAdd * RVClaimMultiplier;
    // The click is reported once per menu, so pressing again after a missing ad adds no second
    // event. ShowRVAndStartVipGame shares the flag.
    if (!rvClickEventSend) {
        rvClickEventSend = true;
        LogRewardedEvent(AnalyticsEventNames::RVClicked, AnalyticsParameterValues::Coins, name,
                         offer.location, amount, true);
    }
    if (!AdReady()) {
        AdNotReady(EndGameUI.get());
        return;
    }
    // The callback outlives this call, so name, location and amount are captured by value.
    const bool started = services->ShowRewardingAd(
        offer.location, [alive = Alive(), this, name, location = offer.location, amount](bool w) {
            if (alive.expired())
                return;
            if (w)
                LogRewardedEvent(AnalyticsEventNames::RVWatched, AnalyticsParameterValues::Coins,
                                 name, location, amount, false);
            // Without the reward the player still gets the plain amount: with 40 coins and
            // multiplier 3, true pays 120 and false pays 40.
            AddCoins(w);
        });
    // The buttons are locked only when an ad really started; otherwise the player can still choose
    // either claim.
    if (started) {
        SetInteractable(ClaimButton, false);
        SetInteractable(NoThanksButton, false);
    }
}

void Menu::OnNoThanksButtonClicked() {
    AddCoins(false);
}

void Menu::OnVipClaimButtonClicked() {
    AddCoins(false);
}

void Menu::AddCoins(bool addExtraCoinsForRewardedVideo) {
    if (claiming)
        return;
    // Set before the routine starts, so a second click or a late ad callback can't pay twice. It
    // stays set, since the routine ends by loading the scene.
    claiming = true;
    StartRoutine(AddCoinsRoutine(addExtraCoinsForRewardedVideo));
}

// Gives the screen point handed to the coin badge: the centre of the VIP button for a CrazyCool
// level that has one, else of the claim button. Without a button or its RectTransform the result
// is (0, 0).
glm::vec2 Menu::ClaimOrigin() const {
    const ds::Button* from = ClaimButton.get();
    if (previousLevel && previousLevel->levelType == LevelType::CrazyCool && VipClaimButton)
        from = VipClaimButton.get();
    const auto* rect = from ? from->gameObject().GetComponent<ds::RectTransform>() : nullptr;
    return rect ? rect->ScreenCenter() : glm::vec2(0.0f);
}

ds::Routine Menu::AddCoinsRoutine(bool rewarded) {
    SetInteractable(NoThanksButton, false);
    SetInteractable(ClaimButton, false);
    SetInteractable(VipClaimButton, false);
    const int amount = rewarded ? coinsToAdd * RVClaimMultiplier : coinsToAdd;
    // Stored before the first wait, so ClaimedCoins already holds the amount when OnClaim is
    // raised.
    claimedCoins = amount;
    const std::string location =
        previousLevel ? MenuRewards::MakeOffer(*previousLevel, 0).location : std::string();
    if (services) {
        EventParams params = EventParams::object();
        params[AnalyticsParameterNames::MissionID] = missionId;
        params[AnalyticsParameterNames::ItemType] = AnalyticsParameterValues::Coins;
        params[AnalyticsParameterNames::ItemName] = AnalyticsParameterValues::Coins;
        params[AnalyticsParameterNames::TransactionType] = AnalyticsParameterValues::Receive;
        params[AnalyticsParameterNames::Location] = location;
        params[AnalyticsParameterNames::Amount] = amount;
        services->LogCustomEvent(AnalyticsEventNames::IngameTransaction, params);
    }
    // Raised before the coins are added, so a listener that reads the balance here still sees the
    // old one.
    OnClaim.Invoke(amount, rewarded);
    // The badge is left to do the adding, and awaiting it holds the scene load back until it is
    // done. Without a badge the balance is written directly, so the claim is paid either way.
    if (CoinsBadge* badge = coinsBadge.get()) {
        co_await badge->AddCoins(amount, true, ClaimOrigin());
    } else {
        ProgressHelper& progress = ProgressHelper::Instance();
        progress.SetCoins(progress.Coins() + amount);
    }
    co_await ds::WaitSeconds(0.3);
    ds::Engine::Instance().LoadScene("MenuScene");
}

void Menu::ShowRVAndStartVipGame() {
    if (!rvClickEventSend) {
        rvClickEventSend = true;
        LogRewardedEvent(AnalyticsEventNames::RVClicked, AnalyticsParameterValues::VipLevel,
                         AnalyticsParameterValues::VipLevel, AnalyticsScreenNames::MainMenuVip, 1,
                         true);
    }
    if (!AdReady()) {
        AdNotReady(&gameObject());
        return;
    }
    // Locked while the ad runs. An ad that ends without the reward unlocks it for another try; a
    // rewarded one goes on to the paint selector.
    SetInteractable(StartVipLevelButton, false);
    services->ShowRewardingAd(AnalyticsScreenNames::MainMenu, [alive = Alive(), this](bool w) {
        if (alive.expired())
            return;
        if (w) {
            LogRewardedEvent(AnalyticsEventNames::RVWatched, AnalyticsParameterValues::VipLevel,
                             AnalyticsParameterValues::VipLevel, AnalyticsScreenNames::MainMenuVip,
                             1, false);
            ShowPaintSelector();
        } else {
            SetInteractable(StartVipLevelButton, true);
            if (Vibration::Exists())
                Vibration::Instance().VibrateFailed();
        }
    });
}

void Menu::SkipVipLevel() {
    // Disabled first, because the overlay may run the skip later and a second click would advance
    // another level.
    SetInteractable(SkipVipLevelButton, false);
    // Captures nothing from the menu, so it can run even after the menu is destroyed.
    auto skip = [] {
        ProgressHelper& progress = ProgressHelper::Instance();
        progress.SetCurrentLevel(progress.CurrentLevel() + 1);
        ds::Engine::Instance().LoadScene("MenuScene");
    };
    if (BlackOverlay* overlay = blackOverlay.get())
        overlay->ShowOverlay(skip);
    else
        skip();
}

}  // namespace game
