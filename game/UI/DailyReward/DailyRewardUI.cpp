/*
 * Runs the daily wheel from the draw to the saved award. A spin picks its slot first and then
 * turns the wheel to it, so the animation never decides the prize. The award routine then waits
 * while the claim button is visible; pressing it stores the award and hides the button, which lets
 * the routine go on. After that the player may leave or watch a video, which draws a new wheel and
 * spins again. The spin count links these rounds: it makes later wheels poorer and numbers the
 * analytics events.
 */
#include "game/UI/DailyReward/DailyRewardUI.h"

#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Platform/PreferenceStore.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIImage.h"
#include "game/Data/AnalyticsConstants.h"
#include "game/Data/LocalClock.h"
#include "game/Data/ProgressHelper.h"
#include "game/Game/Looks/StoreIcons.h"
#include "game/Managers/AudioManager.h"
#include "game/Support/NVPAnalyticsService.h"
#include "game/Support/NVPManager.h"
#include "game/UI/CoinsBadge.h"
#include "game/UI/DailyReward/DailyRewardItemComponent.h"
#include "game/UI/DailyReward/DailyRewardPopupItem.h"
#include "game/UI/DailyReward/DailyRewardRules.h"
#include "game/UI/DailyReward/WheelMarker.h"
#include "game/Utils/UIUtils.h"
#include "game/Utils/Vibration.h"

namespace game {

namespace {

int MissionId() {
    return ProgressHelper::Instance().GetLastCompletedNonSpecialLevel()->levelNumber;
}

bool AdReady() {
    NVPManager* services = NVPManager::Instance();
    return services != nullptr && services->IsRewardAdReady();
}

const char* TypeName(DailyRewardItemType type) {
    switch (type) {
        case DailyRewardItemType::Coins:
            return "Coins";
        case DailyRewardItemType::Item:
            return "Item";
        case DailyRewardItemType::Loops:
            return "Loops";
    }
    return "";
}

}  // namespace

// A button that is not set in the scene is skipped, so callers need no check of their own.
void DailyRewardUI::Show(ds::Button* button, bool shown) {
    if (button != nullptr)
        button->gameObject().SetActive(shown);
}

void DailyRewardUI::Start() {
    // The wheel starts at normal speed, whatever time scale was in force before.
    ds::Time::SetTimeScale(1.0f);
    Show(SpinButton.get(), true);
    Show(RVSpinButton.get(), false);
    Show(SkipButton.get(), false);
    Show(ClaimButton.get(), false);
    ResetWheel();
}

// wheelAngle keeps the full angle, such as 2430, because the next tween starts from it; an angle
// read back from the transform could be wrapped.
void DailyRewardUI::SetWheelAngle(float degrees) {
    wheelAngle = degrees;
    if (ds::GameObject* wheel = RotatingWheel.get())
        wheel->transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

// Builds a new wheel from the current spin count and the items still locked, so it has to run
// before the spin that uses it. Without a holder or a template the rewards are still drawn and
// only their faces are left out.
void DailyRewardUI::ResetWheel() {
    ds::GameObject* holder = ItemsPlaceholderObject.get();
    if (holder != nullptr)
        for (ds::GameObject* face : holder->children()) ds::GameObject::Destroy(*face);
    SetWheelAngle(0.0f);
    rewards = DailyRewardRules::DrawWheel(settings, numberOfSpins, DailyRewardRules::Candidates(),
                                          ProgressHelper::Instance().DailyRewardPlusLoops());
    const auto& items = ProgressHelper::Instance().StoreItems;
    for (std::size_t i = 0; holder != nullptr && ItemTemplate && i < rewards.size(); ++i) {
        ds::GameObject& face =
            ds::GameObject::Instantiate(ItemTemplate, holder, "Slot" + std::to_string(i));
        // Slot i sits at i times 45 degrees, the layout TargetAngle relies on to bring it to the
        // top.
        face.transform().SetLocalEulerAngles({0.0f, 0.0f, i * DailyRewardRules::kSlotDegrees});
        auto* view = face.GetComponent<DailyRewardItemComponent>();
        if (view == nullptr)
            continue;
        const DailyRewardItem& reward = rewards[i];
        if (reward.Type == DailyRewardItemType::Loops) {
            view->SetLoopsReward(reward.Amount);
        } else if (reward.Type == DailyRewardItemType::Item) {
            // The reward carries only the item's name, so its type, which the icon also needs, is
            // looked up in the store list.
            for (const StoreItem& item : items) {
                if (item.Name == reward.Name) {
                    view->SetItemReward(StoreIcons::Texture(item.Type, item.Name));
                    break;
                }
            }
        } else {
            view->SetCoinReward(reward.Amount);
        }
    }
    if (WheelMarker* marker = MarkerObject.get()) {
        // The rotation is set before SetStatic, which copies it into the marker's body. The lean
        // keeps the blade to one side of the peg that rests at the top.
        marker->transform().SetLocalEulerAngles({0.0f, 0.0f, -30.0f});
        marker->SetStatic(true);
    }
    // Half a slot back from zero, so the wheel rests with the border between slots 0 and 1 at the
    // top and points at no prize yet.
    SetWheelAngle(-22.5f);
}

// The flag is set before the routine starts, so a second press cannot start another spin while the
// wheel turns.
void DailyRewardUI::SpinTheWheel() {
    if (spinning)
        return;
    spinning = true;
    StartRoutine(Spin());
}

// One whole round: hide the buttons, turn the wheel, hand over the award, then offer the next
// spin. References are read again after a wait, since their objects may be gone by then.
ds::Routine DailyRewardUI::Spin() {
    ds::Button* spin = SpinButton.get();
    ds::Button* skip = SkipButton.get();
    for (ds::Button* b : {spin, skip}) {
        if (b != nullptr)
            b->SetInteractable(false);
    }
    if (spin != nullptr)
        ds::Tweens::Scale(spin->transform(), 0.01f, 0.3f);
    if (skip != nullptr) {
        // The skip button finishes last, after 0.5 seconds, so its tween does the clean-up for
        // both buttons. They get back their full size and input before being hidden, so a later
        // Show brings them up ready to use.
        ds::Tweens::Scale(skip->transform(), 0.01f, 0.3f)
            .SetDelay(0.2)
            .OnComplete([this, alive = Alive()] {
                // The tween can outlive this component; the token tells whether `this` may still
                // be used.
                if (alive.expired())
                    return;
                for (ds::Button* b : {SpinButton.get(), SkipButton.get()}) {
                    if (b != nullptr)
                        b->SetInteractable(true);
                }
                if (ds::Button* s = SkipButton.get())
                    s->transform().SetLocalScale(glm::vec3(1.0f));
                if (ds::Button* s = SpinButton.get())
                    s->transform().SetLocalScale(glm::vec3(1.0f));
                Show(SpinButton.get(), false);
                Show(RVSpinButton.get(), false);
                Show(SkipButton.get(), false);
            });
    }

    const int k = ds::Random::Range(0, DailyRewardRules::kSlots - 1);
    // WaitForClaim finds the award through targetSlot, so it is set before the turn begins. For
    // slot 2 the target is 2520 - 90 = 2430 degrees: six full turns and 270, which brings the slot
    // at 90 degrees to the top after 3.375 seconds.
    targetSlot = k;
    const float target = DailyRewardRules::TargetAngle(k);
    const float seconds = DailyRewardRules::SpinSeconds(target);
    // The setter captures `this` without a token of its own, so the tween is linked to this
    // component.
    ds::TweenHandle turn = ds::Tweens::Float(wheelAngle, target, seconds,
                                             [this](float angle) { SetWheelAngle(angle); })
                               .SetEase(rotationAnimationCurve)
                               .SetLink(*this);
    WheelMarker* marker = MarkerObject.get();
    // At -50 degrees the blade's tip is about 4.15 from the wheel's centre, just outside the pegs,
    // which reach 4.12. The marker is therefore clear of them during the fast first half.
    if (marker != nullptr)
        ds::Tweens::LocalRotate(marker->transform(), {0.0f, 0.0f, -50.0f}, 0.1f);

    // The marker is released at half time, so the pegs knock it only while the spin runs out.
    co_await ds::WaitSeconds(seconds / 2.0f);
    if ((marker = MarkerObject.get()) != nullptr)
        marker->SetStatic(false);
    const DailyRewardItem& aim = rewards[static_cast<std::size_t>(k)];
    ds::Log::Info("TargetItem{} Type: {} {} {}", k, TypeName(aim.Type), aim.Name, aim.Amount);
    co_await turn;
    // Sets the exact end angle, whatever value the last tween step delivered.
    SetWheelAngle(target);
    spinning = false;

    co_await ds::WaitSeconds(0.5);
    co_await PlayRewardAnimationAndUnlockItem(rewards[static_cast<std::size_t>(k)]);
    Show(RVSpinButton.get(), true);
    Show(SkipButton.get(), true);
    // Counted before the event is logged, so the event carries the number of the spin on offer: 1
    // after the free spin. ResetWheel uses the same count for the next wheel's limits.
    ++numberOfSpins;
    LogSpinEvent(AnalyticsEventNames::RVImpression, false);
}

// The item is taken by value, so the routine keeps its own copy across the waits. Coins are
// claimed first and then shown flying to the counter; loops and items appear in the popup first
// and leave it after the claim. Saving is done by ClaimPressed, and this routine only shows and
// logs the award.
ds::Routine DailyRewardUI::PlayRewardAnimationAndUnlockItem(DailyRewardItem item) {
    EventParams params = EventParams::object();
    params[AnalyticsParameterNames::MissionID] = MissionId();
    if (item.Type == DailyRewardItemType::Coins) {
        co_await WaitForClaim();
        // Without a popup rectangle the coins start from the screen position 0, 0.
        glm::vec2 from{0.0f};
        if (DailyRewardPopupItem* popup = DailyRewardPopupObject.get())
            if (auto* rect = popup->gameObject().GetComponent<ds::RectTransform>())
                from = rect->ScreenCenter();
        if (CoinsBadge* badge = coinsBadge.get())
            co_await badge->ShowCreditedCoins(item.Amount, from);
        params[AnalyticsParameterNames::ItemType] = AnalyticsParameterValues::Coins;
        params[AnalyticsParameterNames::ItemName] = AnalyticsParameterValues::Coins;
    } else {
        DailyRewardPopupItem* popup = DailyRewardPopupObject.get();
        if (popup != nullptr) {
            // The popup is switched on before its intro, which does its own setup and so does not
            // depend on when Start is called.
            popup->gameObject().SetActive(true);
            co_await popup->PlayAwardIntroAnimation(item);
        }
        co_await WaitForClaim();
        if ((popup = DailyRewardPopupObject.get()) != nullptr) {
            co_await popup->PlayOutroAnimationForReward();
            popup->gameObject().SetActive(false);
        }
        params[AnalyticsParameterNames::ItemType] =
            item.Type == DailyRewardItemType::Loops ? AnalyticsParameterValues::Loops : "Bucket";
        params[AnalyticsParameterNames::ItemName] = item.Name;
    }
    params[AnalyticsParameterNames::TransactionType] = AnalyticsParameterValues::Receive;
    params[AnalyticsParameterNames::Location] = AnalyticsScreenNames::DailyReward;
    params[AnalyticsParameterNames::Amount] = item.Amount;
    NVPAnalyticsService::LogCustomEvent(AnalyticsEventNames::IngameTransaction, params);
}

// The pending award is set before the button appears, so a press finds it. The wait then checks
// every 0.1 seconds whether the button has been hidden, which is how ClaimPressed reports back;
// with no claim button it ends at once.
ds::Routine DailyRewardUI::WaitForClaim() {
    pendingAward = targetSlot >= 0 ? std::optional(rewards[static_cast<std::size_t>(targetSlot)])
                                   : std::nullopt;
    if (ds::Button* claim = ClaimButton.get()) {
        claim->gameObject().SetActive(true);
        claim->SetInteractable(true);
    }
    Show(RVSpinButton.get(), false);
    Show(SkipButton.get(), false);
    while (ClaimButton.get() != nullptr && ClaimButton.get()->gameObject().activeSelf())
        co_await ds::WaitSeconds(0.1);
}

// A hidden button means the claim was already taken, so a second press does nothing. Hiding the
// button also ends the wait in WaitForClaim.
void DailyRewardUI::ClaimPressed() {
    ds::Button* claim = ClaimButton.get();
    if (claim == nullptr || !claim->gameObject().activeSelf())
        return;
    claim->SetInteractable(false);
    claim->gameObject().SetActive(false);
    if (pendingAward)
        Grant(*pendingAward);
    // Emptied after the grant, so one award cannot be given twice.
    pendingAward.reset();
}

void DailyRewardUI::Grant(const DailyRewardItem& item) {
    // The award and the date are kept together: a process killed after the claim has both.
    ProgressHelper& progress = ProgressHelper::Instance();
    ds::PreferenceStore::Instance().Batch([&] {
        switch (item.Type) {
            case DailyRewardItemType::Coins:
                progress.SetCoins(progress.Coins() + item.Amount);
                break;
            case DailyRewardItemType::Loops:
                // This total is what the draw compares with maxDailyPlusLoops, so claimed loops
                // bring that cap nearer.
                progress.SetDailyRewardPlusLoops(progress.DailyRewardPlusLoops() + item.Amount);
                break;
            case DailyRewardItemType::Item:
                progress.UnlockItem(item.Name);
                break;
        }
        progress.SetLastDailyRewardTime(LocalClock::Now());
    });
}

// The spin count is added to the award name, so the impression, click and watched events of one
// offer share a name.
void DailyRewardUI::LogSpinEvent(const std::string& eventName, bool withAmount) const {
    EventParams params = EventParams::object();
    params[AnalyticsParameterNames::MissionID] = MissionId();
    params[AnalyticsParameterNames::AdReady] = AdReady() ? 1 : 0;
    params[AnalyticsParameterNames::AwardType] = AnalyticsParameterValues::DailyRewardSpinWheel;
    params[AnalyticsParameterNames::AwardName] =
        AnalyticsParameterValues::DailyRewardRespin + std::to_string(numberOfSpins);
    params[AnalyticsParameterNames::Location] = AnalyticsScreenNames::DailyReward;
    if (withAmount)
        params[AnalyticsParameterNames::Amount] = 1;
    NVPAnalyticsService::LogCustomEvent(eventName, params);
}

void DailyRewardUI::PlayRVAndSpin() {
    if (spinning)
        return;
    // Repeated presses on one offer, for example while no ad is ready, log a single click; the
    // flag is cleared after a rewarded video.
    if (!rvClickedEventSend) {
        rvClickedEventSend = true;
        LogSpinEvent(AnalyticsEventNames::RVClicked, true);
    }
    NVPManager* services = NVPManager::Instance();
    if (services == nullptr || !services->IsRewardAdReady()) {
        if (AdNotReadyTemplate)
            if (ds::Canvas* root = UIUtils::GetRootCanvas())
                ds::GameObject::Instantiate(AdNotReadyTemplate, &root->gameObject(), "AdNotReady");
        if (Vibration::Exists())
            Vibration::Instance().VibrateFailed();
        return;
    }
    services->ShowRewardingAd(AnalyticsScreenNames::DailyReward,
                              [this, alive = Alive()](bool rewarded) {
                                  // The scene may have been left while the video played, and a
                                  // video closed early earns no spin.
                                  if (alive.expired() || !rewarded)
                                      return;
                                  LogSpinEvent(AnalyticsEventNames::RVWatched, true);
                                  // The new wheel is drawn before the spin, which reads its
                                  // rewards and starting angle. The spin count does not change
                                  // here, as it was raised when the previous round ended.
                                  ResetWheel();
                                  SpinTheWheel();
                                  rvClickedEventSend = false;
                              });
}

// Grant stores the award at the claim, so leaving needs no save here.
void DailyRewardUI::Skip() {
    ds::SceneManager::LoadScene("MenuScene");
}

}  // namespace game
