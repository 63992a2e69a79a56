#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Animator.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIImage.h"
#include "game/Data/StoreItem.h"

namespace game {

// One cell of a store grid: the item's picture and, while it is locked, how it can be had (a
// price button, a rewarded-video claim button or the daily wheel's padlock).
class StoreItemObject : public ds::Component {
public:
    ds::Ref<ds::UIImage> itemImage;
    // The whole cell.
    ds::Ref<ds::Button> upperButton;
    ds::Ref<ds::Button> buyButton;
    ds::Ref<ds::Button> claimButton;
    ds::Ref<ds::GameObject> selectedBorder;
    ds::Ref<ds::GameObject> DailyRewardLockedIcon;
    ds::Ref<ds::Text> priceText;
    ds::Ref<ds::Animator> animator;

    ds::Event<> OnSelected;
    ds::Event<StoreItemObject&> OnBuy;
    ds::Event<StoreItemObject&> OnClaim;

    // Binds the cell to an item and wires its buttons.
    void SetButton(const StoreItem& item, bool unlocked);
    // Glow, buttons and padlock from the item and the balance; ends a purchase's pause.
    void UpdateState();
    void DisableInteraction();
    void PlayBuyAnimation();
    void PlayItemAvailableAnimation(bool play);
    void ShowBuyButton(bool show);
    void ShowClaimButton(bool show);
    void SetSelected(bool selected, bool playSelectAnimation);

    const StoreItem& storeItem() const { return item; }
    bool isUnlocked() const { return unlocked; }
    bool itemJustBought() const { return justBought; }
    // Marks the cell unlocked (a claim or purchase just granted it).
    void MarkUnlocked() { unlocked = true; }

private:
    void Tapped();
    static bool Shown(const ds::Ref<ds::Button>& button);

    StoreItem item;
    bool unlocked = false;
    bool justBought = false;
    std::vector<ds::Subscription> clicks;
};

}  // namespace game
