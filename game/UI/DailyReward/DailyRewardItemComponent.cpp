/*
 * Fills one reward slot by showing the picture that fits the reward and hiding the other two.
 * Coins and loops come with a text; an item shows its picture alone. A slot can be refilled with
 * another kind, as each setter sets both the pictures and the text's visibility.
 */
#include "game/UI/DailyReward/DailyRewardItemComponent.h"

#include "engine/Core/GameObject.h"
#include "engine/Render/Texture.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIImage.h"
#include "game/Utils/UIUtils.h"

namespace game {

void DailyRewardItemComponent::Show(ds::UIImage* image) {
    // A null image matches none of the pictures, so those present are all hidden.
    for (ds::UIImage* each : {ItemImage.get(), CoinImage.get(), LoopImage.get()}) {
        if (each != nullptr)
            each->gameObject().SetActive(each == image);
    }
}

void DailyRewardItemComponent::SetCoinReward(int coins) {
    Show(CoinImage.get());
    if (ds::Text* text = ItemText.get()) {
        // An earlier item reward may have switched the text off.
        text->gameObject().SetActive(true);
        text->text = UIUtils::FormatPrice(coins);
    }
}

void DailyRewardItemComponent::SetLoopsReward(int loops) {
    Show(LoopImage.get());
    if (ds::Text* text = ItemText.get()) {
        text->gameObject().SetActive(true);
        text->text = std::string("+").append(std::to_string(loops));
    }
}

void DailyRewardItemComponent::SetItemReward(std::shared_ptr<ds::Texture> sprite) {
    Show(ItemImage.get());
    if (ds::Text* text = ItemText.get())
        text->gameObject().SetActive(false);
    // Without a texture the image keeps its earlier picture.
    if (ds::UIImage* image = ItemImage.get(); image != nullptr && sprite) {
        ds::Sprite s;
        // The size is read first, because the move below empties the pointer.
        s.size = {static_cast<float>(sprite->Width()), static_cast<float>(sprite->Height())};
        s.texture = std::move(sprite);
        image->sprite = s;
        image->color = ds::Color::White();
    }
}

}  // namespace game
