#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Tween/AnimationCurve.h"
#include "game/UI/DailyReward/DailyRewardItem.h"

namespace ds {
class Text;
class UIImage;
}  // namespace ds

namespace game {

// The award popup for loops and items: it spins in with the prize, then confetti and out.
class DailyRewardPopupItem : public ds::Component {
public:
    ds::Ref<ds::UIImage> LoopsImage;
    ds::Ref<ds::UIImage> ItemImage;
    ds::Ref<ds::Text> ItemText;
    ds::Ref<ds::GameObject> ConfetiAnimationObject;
    ds::AnimationCurve ScaleAnimationCurve = ds::AnimationCurve::EaseInOut(0, 0, 1, 1);

    // Shows the prize and grows in while turning; ends when the turn ends.
    ds::Routine PlayAwardIntroAnimation(DailyRewardItem item);
    // Confetti, then shrinks away; ends when it is gone.
    ds::Routine PlayOutroAnimationForReward();

protected:
    void Start() override;

private:
    bool started = false;
};

}  // namespace game
