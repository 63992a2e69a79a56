/*
 * Runs one store cell: SetButton copies the item in and wires the clicks, UpdateState then picks
 * what the cell shows, and taps leave as OnSelected, OnBuy or OnClaim for the owning grid to
 * handle. The cell itself neither spends coins nor grants items. After a purchase
 * DisableInteraction raises justBought, which mutes taps until the next UpdateState lowers it.
 * SetButton has to come before UpdateState, which reads the stored item and unlocked flag.
 */
#include "game/UI/Store/StoreItemObject.h"

#include "engine/Core/GameObject.h"
#include "engine/Render/Texture.h"
#include "game/Data/ProgressHelper.h"
#include "game/Game/Looks/StoreIcons.h"
#include "game/Managers/AudioManager.h"
#include "game/Utils/UIUtils.h"
#include "game/Utils/Vibration.h"

namespace game {

bool StoreItemObject::Shown(const ds::Ref<ds::Button>& button) {
    return button.get() != nullptr && button.get()->gameObject().activeSelf();
}

void StoreItemObject::SetButton(const StoreItem& storeItem, bool isUnlocked) {
    if (ds::GameObject* border = selectedBorder.get())
        border->SetActive(false);
    item = storeItem;
    unlocked = isUnlocked;
    if (ds::UIImage* image = itemImage.get()) {
        // Without a texture for this type and name the image keeps its earlier sprite and colour.
        if (auto texture = StoreIcons::Texture(item.Type, item.Name)) {
            ds::Sprite sprite;
            sprite.size = {static_cast<float>(texture->Width()),
                           static_cast<float>(texture->Height())};
            sprite.texture = std::move(texture);
            image->sprite = sprite;
            image->color = ds::Color::White();
        }
    }
    if (ds::Text* text = priceText.get())
        text->text = UIUtils::FormatPrice(item.Price);
    // Drops the subscriptions of an earlier binding, so a cell bound twice does not raise its
    // events twice per click.
    clicks.clear();
    if (ds::Button* cell = upperButton.get())
        clicks.push_back(cell->onClick.Subscribe([this] { Tapped(); }));
    if (ds::Button* buy = buyButton.get())
        clicks.push_back(buy->onClick.Subscribe([this] {
            if (!justBought)
                OnBuy.Invoke(*this);
        }));
    if (ds::Button* claim = claimButton.get())
        clicks.push_back(claim->onClick.Subscribe([this] { OnClaim.Invoke(*this); }));
}

void StoreItemObject::Tapped() {
    // DisableInteraction has already set unlocked, so without this check a tap during the purchase
    // pause would count as a selection.
    if (justBought)
        return;
    if (unlocked) {
        OnSelected.Invoke();
        if (Vibration::Exists())
            Vibration::Instance().VibrateForButton();
        if (ds::Animator* a = animator.get())
            a->SetTrigger("click");
    } else if (Shown(buyButton)) {
        // A tap anywhere on a locked cell acts like whichever of its buttons is showing; with the
        // padlock up neither is, and the tap does nothing.
        OnBuy.Invoke(*this);
    } else if (Shown(claimButton)) {
        OnClaim.Invoke(*this);
    }
}

void StoreItemObject::UpdateState() {
    const int coins = ProgressHelper::Instance().Coins();
    // Glows for a locked item whose price is covered: with 500 coins a 500 item glows and a 501
    // one does not.
    PlayItemAvailableAnimation(!unlocked && coins >= item.Price);
    if (ds::UIImage* image = itemImage.get())
        image->gameObject().SetActive(true);
    ds::GameObject* padlock = DailyRewardLockedIcon.get();
    if (padlock != nullptr)
        padlock->SetActive(false);
    // The branch order sets the priority: daily lock, then video claim, then coins. A locked item
    // with Price 300 and CanClaimWithRV therefore shows just the claim button.
    if (item.AvailableForDailyReward && item.IsLockedForDaily && !unlocked) {
        ShowBuyButton(false);
        ShowClaimButton(false);
        if (padlock != nullptr)
            padlock->SetActive(true);
        if (ds::UIImage* image = itemImage.get())
            image->gameObject().SetActive(false);
    } else if (item.CanClaimWithRV && !unlocked) {
        ShowBuyButton(false);
        ShowClaimButton(true);
    } else if (!unlocked && item.Price >= 1) {
        ShowBuyButton(true);
        ShowClaimButton(false);
    } else {
        ShowBuyButton(false);
        ShowClaimButton(false);
    }
    justBought = false;
}

void StoreItemObject::DisableInteraction() {
    if (ds::Button* buy = buyButton.get())
        buy->SetInteractable(false);
    if (ds::Button* claim = claimButton.get())
        claim->SetInteractable(false);
    // UpdateState works from this flag and not from the saved progress, so it must be set before
    // the refresh that hides the buttons.
    unlocked = true;
    justBought = true;
}

void StoreItemObject::PlayBuyAnimation() {
    if (ds::Animator* a = animator.get()) {
        a->SetTrigger("buy");
        // Stops the glow right away, as the UpdateState that would clear it runs only after the
        // purchase pause.
        a->SetBool("glow", false);
    }
}

void StoreItemObject::PlayItemAvailableAnimation(bool play) {
    if (ds::Animator* a = animator.get())
        a->SetBool("glow", play);
}

void StoreItemObject::ShowBuyButton(bool show) {
    if (ds::Button* buy = buyButton.get()) {
        buy->gameObject().SetActive(show);
        // Undoes DisableInteraction, also when the button is being hidden.
        buy->SetInteractable(true);
    }
}

void StoreItemObject::ShowClaimButton(bool show) {
    if (ds::Button* claim = claimButton.get()) {
        claim->gameObject().SetActive(show);
        claim->SetInteractable(true);
    }
}

void StoreItemObject::SetSelected(bool selected, bool playSelectAnimation) {
    if (ds::GameObject* border = selectedBorder.get())
        border->SetActive(selected);
    if (selected && playSelectAnimation)
        if (ds::Animator* a = animator.get())
            a->SetTrigger("click");
}

}  // namespace game
