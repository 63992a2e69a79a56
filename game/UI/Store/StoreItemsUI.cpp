/*
 * Fills a store grid with one cell per catalogue item of its type and carries out what the cells
 * ask for. Cell events lead to SetSelectedItem, ClaimItem or ClaimItemWithRV; the video path ends
 * in ClaimItem too, so both ways of getting an item share the Claim routine. Claim changes the
 * progress first, then plays the effects and refreshes the cells after a short pause. The cells
 * are raw pointers that a rebuild replaces, so code that runs later holds them through ds::Ref.
 */
#include "game/UI/Store/StoreItemsUI.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "game/Data/AnalyticsConstants.h"
#include "game/Data/ProgressHelper.h"
#include "game/Data/StorePurchase.h"
#include "game/Managers/AudioManager.h"
#include "game/Support/NVPAnalyticsService.h"
#include "game/Support/NVPManager.h"
#include "game/Utils/UIUtils.h"
#include "game/Utils/Vibration.h"

namespace game {

namespace {

const char* TypeName(StoreItemType type) {
    return type == StoreItemType::Floor ? "Floor" : "Bucket";
}

int MissionId() {
    return ProgressHelper::Instance().GetLastCompletedNonSpecialLevel()->levelNumber;
}

bool AdReady() {
    NVPManager* services = NVPManager::Instance();
    return services != nullptr && services->IsRewardAdReady();
}

// Shared by the video impression, click and watched events, so the three carry the same fields for
// an item.
EventParams AwardParams(const StoreItem& item) {
    EventParams params = EventParams::object();
    params[AnalyticsParameterNames::MissionID] = MissionId();
    params[AnalyticsParameterNames::AdReady] = AdReady() ? 1 : 0;
    params[AnalyticsParameterNames::AwardType] = TypeName(item.Type);
    params[AnalyticsParameterNames::AwardName] = item.Name;
    params[AnalyticsParameterNames::Location] = AnalyticsScreenNames::Store;
    params[AnalyticsParameterNames::Amount] = 1;
    return params;
}

void FailedHaptic() {
    if (Vibration::Exists())
        Vibration::Instance().VibrateFailed();
}

}  // namespace

void StoreItemsUI::OnEnable() {
    // Each activation counts as a new showing, so the impression events are logged again.
    InitStoreItems(true);
}

void StoreItemsUI::InitStoreItems(bool triggerAnalyticsEvents) {
    ds::GameObject* panel = ItemsPanel.get();
    if (panel == nullptr || !ItemTemplate)
        return;
    // Out of the grid at once, so the placeholders count only the new cells.
    const std::vector<ds::GameObject*> old = panel->children();
    // Walks a copy of the child list, because unparenting a child changes the panel's own list.
    for (ds::GameObject* child : old) {
        child->SetParent(nullptr, false);
        child->SetActive(false);
        ds::GameObject::Destroy(*child);
    }
    // These must be emptied together with the panel: UpdateStoreItems calls through the raw
    // pointers without checking them, and the current refs should name cells of the new grid only.
    storeItemObjects.clear();
    cellSubscriptions.clear();
    currentItemFloor = nullptr;
    currentItemBucket = nullptr;
    ProgressHelper& progress = ProgressHelper::Instance();
    // Taken by reference so that the IsUnlocked computed below is written back to the catalogue as
    // well as copied into the cell.
    for (StoreItem& item : progress.StoreItems) {
        if (item.Type != listItemType)
            continue;
        ds::GameObject& object = ds::GameObject::Instantiate(ItemTemplate, panel, item.Name);
        auto* cell = object.GetComponent<StoreItemObject>();
        if (cell == nullptr)
            continue;
        // An item is owned when progress says so, or from the start when it is free with no
        // condition attached. Price 0 with CanClaimWithRV stays locked until it is claimed.
        item.IsUnlocked = progress.IsItemUnlocked(item.Name) ||
                          (item.Price == 0 && !item.CanClaimWithRV && !item.IsLockedForDaily);
        cell->SetButton(item, item.IsUnlocked);
        cell->UpdateState();
        const bool current = item.Type == StoreItemType::Floor
                                 ? item.Name == progress.CurrentFloorName()
                                 : item.Name == progress.CurrentBucketName();
        // Marks the saved choice without animation. It calls SetSelectedItem directly, so
        // OnSelected is not raised and the menu floor is not refreshed during a rebuild.
        if (current)
            SetSelectedItem(*cell, false);
        ds::Ref<StoreItemObject> ref = cell;
        // The handler looks the cell up through a ref instead of keeping the raw pointer, and does
        // nothing if the cell is gone.
        cellSubscriptions.push_back(cell->OnSelected.Subscribe([this, ref] {
            if (StoreItemObject* c = ref.get()) {
                SetSelectedItem(*c, true);
                if (c->storeItem().Type == StoreItemType::Floor)
                    UpdateMenuFloor();
            }
        }));
        cellSubscriptions.push_back(
            cell->OnBuy.Subscribe([this](StoreItemObject& c) { ClaimItem(c, false); }));
        cellSubscriptions.push_back(
            cell->OnClaim.Subscribe([this](StoreItemObject& c) { ClaimItemWithRV(c); }));
        if (triggerAnalyticsEvents && !item.IsUnlocked && item.CanClaimWithRV)
            NVPAnalyticsService::LogCustomEvent(AnalyticsEventNames::RVImpression,
                                                AwardParams(item));
        storeItemObjects.push_back(cell);
    }
    if (ComingSoonTemplate)
        UIUtils::AddComingSoonItems(*panel, ComingSoonTemplate, comingSoonLines);
}

void StoreItemsUI::UpdateStoreItems() {
    // Every cell is refreshed because the balance affects them all: if a purchase takes the coins
    // from 700 to 200, another cell priced 300 must stop glowing.
    for (StoreItemObject* cell : storeItemObjects) cell->UpdateState();
}

void StoreItemsUI::SetSelectedItem(StoreItemObject& selectedItem, bool animate) {
    ProgressHelper& progress = ProgressHelper::Instance();
    // Floors and buckets each have their own current cell, bound here by reference so the
    // assignment below updates the right one.
    ds::Ref<StoreItemObject>& current = selectedItem.storeItem().Type == StoreItemType::Bucket
                                            ? currentItemBucket
                                            : currentItemFloor;
    // The old cell is cleared before the new one is marked. Selecting the current cell again
    // therefore still ends with its border on.
    if (StoreItemObject* previous = current.get())
        previous->SetSelected(false, false);
    current = &selectedItem;
    selectedItem.SetSelected(true, animate);
    if (selectedItem.storeItem().Type == StoreItemType::Bucket)
        progress.SetCurrentBucketName(selectedItem.storeItem().Name);
    else
        progress.SetCurrentFloorName(selectedItem.storeItem().Name);
}

void StoreItemsUI::ClaimItem(StoreItemObject& storeItemObject, bool isRewardedClaim) {
    StartRoutine(Claim(&storeItemObject, isRewardedClaim));
}

// Takes a ref by value because the routine outlives the call that starts it. Everything up to the
// first co_await uses the cell pointer, and after that the pointer is not touched.
ds::Routine StoreItemsUI::Claim(ds::Ref<StoreItemObject> ref, bool isRewardedClaim) {
    StoreItemObject* cell = ref.get();
    // Ignores a second request for a cell that is still in its purchase pause, so one item is not
    // paid for twice.
    if (cell == nullptr || cell->itemJustBought())
        co_return;
    const StoreItem item = cell->storeItem();
    ds::Log::Info("storeItem.Type.ToString(): {}", TypeName(item.Type));
    // Coins and the item change in one write; a failed purchase changes nothing.
    bool granted = true;
    // A rewarded claim costs no coins and leaves granted true; only the coin path can be refused.
    if (isRewardedClaim)
        StorePurchase::Grant(item);
    else
        granted = StorePurchase::BuyWithCoins(item);
    if (!granted) {
        ShowPopup(NotEnoughMoneyTemplate, "NotEnoughMoney");
        FailedHaptic();
        co_return;
    }
    EventParams params = EventParams::object();
    params[AnalyticsParameterNames::MissionID] = MissionId();
    params[AnalyticsParameterNames::ItemType] = TypeName(item.Type);
    params[AnalyticsParameterNames::ItemName] = item.Name;
    params[AnalyticsParameterNames::TransactionType] =
        isRewardedClaim ? AnalyticsParameterValues::Receive : AnalyticsParameterValues::Spend;
    params[AnalyticsParameterNames::Location] = AnalyticsScreenNames::Store;
    // Coins spent for a purchase, or one item received for a claim.
    params[AnalyticsParameterNames::Amount] = isRewardedClaim ? 1 : item.Price;
    NVPAnalyticsService::LogCustomEvent(AnalyticsEventNames::IngameTransaction, params);

    // Marks the cell unlocked and blocks further taps before any waiting starts. The later
    // UpdateStoreItems relies on that mark to hide the buttons.
    cell->DisableInteraction();
    SetSelectedItem(*cell, true);
    ds::GameObject* fx = nullptr;
    if (UnlockFxTemplate)
        fx = &ds::GameObject::Instantiate(UnlockFxTemplate, &cell->gameObject(), "UnlockFx");
    // The effect is a child of the cell and can be destroyed with it during the waits, so it is
    // looked up again before it is removed.
    ds::Ref<ds::GameObject> fxRef = fx;
    cell->PlayBuyAnimation();
    if (AudioManager::Exists())
        AudioManager::Instance().PlaySoundBuy();
    if (Vibration::Exists())
        Vibration::Instance().VibrateWin();
    if (item.Type == StoreItemType::Floor)
        UpdateMenuFloor();
    if (updateMenuCoins)
        updateMenuCoins();
    // Leaves the bought cell as it is for 0.4 seconds, then the refresh hides its buttons and ends
    // the pause. The effect goes 0.5 seconds later, 0.9 after the purchase.
    co_await ds::WaitRealSeconds(0.4);
    UpdateStoreItems();
    co_await ds::WaitRealSeconds(0.5);
    if (ds::GameObject* effect = fxRef.get())
        ds::GameObject::Destroy(*effect);
}

void StoreItemsUI::ClaimItemWithRV(StoreItemObject& storeItemObject) {
    const StoreItem item = storeItemObject.storeItem();
    // Logs the click once per item name for the life of this component; a rebuild does not clear
    // the list, and repeated taps add no events.
    if (std::find(rvClaimEventSend.begin(), rvClaimEventSend.end(), item.Name) ==
        rvClaimEventSend.end()) {
        rvClaimEventSend.push_back(item.Name);
        NVPAnalyticsService::LogCustomEvent(AnalyticsEventNames::RVClicked, AwardParams(item));
    }
    NVPManager* services = NVPManager::Instance();
    if (services == nullptr || !services->IsRewardAdReady()) {
        ShowPopup(AdNotReadyTemplate, "AdNotReady");
        FailedHaptic();
        return;
    }
    ds::Ref<StoreItemObject> ref = &storeItemObject;
    // The answer can arrive after this component is gone. The item is captured by value and the
    // Alive token is tested before anything reaches through this.
    services->ShowRewardingAd(
        AnalyticsScreenNames::Store, [this, ref, item, alive = Alive()](bool watched) {
            if (alive.expired())
                return;
            if (!watched) {
                FailedHaptic();
                return;
            }
            EventParams params = AwardParams(item);
            // Readiness belongs to the impression and click events; the watched event goes out
            // without it.
            params.erase(AnalyticsParameterNames::AdReady);
            NVPAnalyticsService::LogCustomEvent(AnalyticsEventNames::RVWatched, params);
            if (StoreItemObject* cell = ref.get())
                ClaimItem(*cell, true);
        });
}

void StoreItemsUI::UpdateMenuFloor() {
    if (updateMenuFloor)
        updateMenuFloor();
}

void StoreItemsUI::ShowPopup(const ds::Template& popup, const char* name) {
    // Popups hang under the root object and not in the grid, so a rebuild does not remove them.
    // With no root or an empty template nothing is shown.
    ds::GameObject* root = RootUIObject.get();
    if (root != nullptr && popup)
        ds::GameObject::Instantiate(popup, root, name);
}

}  // namespace game
