#pragma once

#include <optional>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Tween/AnimationCurve.h"
#include "engine/UI/Button.h"
#include "game/UI/CoinsBadge.h"
#include "game/UI/DailyReward/DailyRewardItem.h"
#include "game/UI/DailyReward/DailyRewardPopupItem.h"
#include "game/UI/DailyReward/WheelMarker.h"

namespace game {

// The daily wheel: eight slots drawn by the rules, a free spin, then re-spins for rewarded
// videos on wheels with fewer prizes, each award claimed before the next step.
class DailyRewardUI : public ds::Component {
public:
    DailyRewardSettings settings;

    ds::Ref<ds::GameObject> RotatingWheel;
    ds::Ref<ds::GameObject> ItemsPlaceholderObject;
    ds::Ref<WheelMarker> MarkerObject;
    // The slot-face template; the face's DailyRewardItemComponent shows the reward.
    ds::Template ItemTemplate;
    ds::Ref<DailyRewardPopupItem> DailyRewardPopupObject;
    // The coin counter.
    ds::Ref<CoinsBadge> coinsBadge;
    ds::Template AdNotReadyTemplate;
    ds::Ref<ds::Button> SpinButton;
    ds::Ref<ds::Button> RVSpinButton;
    ds::Ref<ds::Button> ClaimButton;
    ds::Ref<ds::Button> SkipButton;
    ds::AnimationCurve rotationAnimationCurve{
        {{0.0f, 0.0f, 0.0f, 2.8f}, {0.75f, 0.97f, 0.25f, 0.25f}, {1.0f, 1.0f, 0.0f, 0.0f}}};

    void SpinTheWheel();
    void PlayRVAndSpin();
    void ClaimPressed();
    void Skip();

    // The current wheel, in slot order.
    const std::vector<DailyRewardItem>& Rewards() const { return rewards; }
    int NumberOfSpins() const { return numberOfSpins; }
    // The wheel's angle in degrees (not wrapped).
    float WheelAngle() const { return wheelAngle; }
    // The slot the running or last spin ends on; -1 before the first spin.
    int TargetSlot() const { return targetSlot; }
    bool IsSpinning() const { return spinning; }

protected:
    void Start() override;

private:
    void ResetWheel();
    void SetWheelAngle(float degrees);
    ds::Routine Spin();
    ds::Routine PlayRewardAnimationAndUnlockItem(DailyRewardItem item);
    ds::Routine WaitForClaim();
    // Applies an award and today's date in one write.
    void Grant(const DailyRewardItem& item);
    void LogSpinEvent(const std::string& eventName, bool withAmount) const;
    static void Show(ds::Button* button, bool shown);

    std::vector<DailyRewardItem> rewards;
    int numberOfSpins = 0;
    bool rvClickedEventSend = false;
    float wheelAngle = 0.0f;
    int targetSlot = -1;
    bool spinning = false;
    // The award waiting for its claim, granted when the claim is pressed.
    std::optional<DailyRewardItem> pendingAward;
};

}  // namespace game
