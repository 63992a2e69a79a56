/*
 * Animates the award popup. The intro chooses between a store picture and a loops count, then
 * grows and turns the object; the outro shows confetti and shrinks the object back to zero, the
 * scale from which the next intro grows. Both are routines, awaited by the caller in that order.
 */
#include "game/UI/DailyReward/DailyRewardPopupItem.h"

#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIImage.h"
#include "game/Data/ProgressHelper.h"
#include "game/Game/Looks/StoreIcons.h"

namespace game {

// The guard lets the intro run this setup early: a later call by the engine would otherwise put
// the scale back to zero in mid-animation.
void DailyRewardPopupItem::Start() {
    if (started)
        return;
    started = true;
    if (ds::GameObject* confetti = ConfetiAnimationObject.get())
        confetti->SetActive(false);
    transform().SetLocalScale(glm::vec3(0.0f));
}

ds::Routine DailyRewardPopupItem::PlayAwardIntroAnimation(DailyRewardItem item) {
    Start();
    const bool isItem = item.Type == DailyRewardItemType::Item;
    if (ds::UIImage* image = ItemImage.get()) {
        image->gameObject().SetActive(isItem);
        if (isItem) {
            for (const StoreItem& storeItem : ProgressHelper::Instance().StoreItems) {
                if (storeItem.Name != item.Name)
                    continue;
                if (auto texture = StoreIcons::Texture(storeItem.Type, storeItem.Name)) {
                    ds::Sprite sprite;
                    sprite.size = {static_cast<float>(StoreIcons::kSize),
                                   static_cast<float>(StoreIcons::kSize)};
                    sprite.texture = std::move(texture);
                    image->sprite = sprite;
                }
                break;
            }
        }
    }
    if (ds::UIImage* loops = LoopsImage.get())
        loops->gameObject().SetActive(!isItem);
    if (ds::Text* text = ItemText.get()) {
        text->gameObject().SetActive(!isItem);
        text->text = "+" + std::to_string(item.Amount);
    }
    ds::Tweens::Scale(transform(), 1.0f, 0.8f).SetEase(ScaleAnimationCurve);
    // Adding -720 degrees makes two full turns, so the popup ends at the rotation it began with.
    // The scale tween also lasts 0.8 seconds, so awaiting the turn covers both.
    ds::TweenHandle turn =
        ds::Tweens::LocalRotate(transform(), {0.0f, 0.0f, -720.0f}, 0.8f, ds::RotateMode::Add)
            .SetEase(ds::Ease::InOutCirc);
    co_await turn;
}

ds::Routine DailyRewardPopupItem::PlayOutroAnimationForReward() {
    ds::GameObject* confetti = ConfetiAnimationObject.get();
    if (confetti != nullptr)
        confetti->SetActive(true);
    ds::TweenHandle shrink =
        ds::Tweens::Scale(transform(), 0.0f, 0.4f).SetDelay(1.5).SetEase(ds::Ease::InCubic);
    co_await shrink;
    // The object may have gone during the 1.9 seconds of delay and shrinking, so the reference is
    // read again.
    if ((confetti = ConfetiAnimationObject.get()) != nullptr)
        confetti->SetActive(false);
}

}  // namespace game
