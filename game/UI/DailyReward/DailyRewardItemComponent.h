#pragma once

#include <memory>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace ds {
class Text;
class Texture;
class UIImage;
}  // namespace ds

namespace game {

// One slot's face on the wheel: a coin, a loop or an item picture, with its amount.
class DailyRewardItemComponent : public ds::Component {
public:
    ds::Ref<ds::UIImage> ItemImage;
    ds::Ref<ds::UIImage> CoinImage;
    ds::Ref<ds::UIImage> LoopImage;
    ds::Ref<ds::Text> ItemText;

    void SetCoinReward(int coins);
    void SetLoopsReward(int loops);
    void SetItemReward(std::shared_ptr<ds::Texture> sprite);

private:
    void Show(ds::UIImage* image);
};

}  // namespace game
