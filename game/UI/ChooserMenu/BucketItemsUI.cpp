/*
 * Fills a panel with one cell per offered bucket skin and carries a tap through to the stored
 * choice. Enabling the component rebuilds the cells. A cell's OnSelected leads straight to
 * SetSelectedItem, while OnClaim goes through a rewarded video to the Claim routine, which unlocks
 * the skin and then selects it by the same path. The cells are kept as raw pointers, so that list
 * and the subscriptions are cleared whenever the panel's children are destroyed.
 */
#include "game/UI/ChooserMenu/BucketItemsUI.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "game/Data/AnalyticsConstants.h"
#include "game/Data/LevelDataProvider.h"
#include "game/Data/ProgressHelper.h"
#include "game/Data/RemoteKeys.h"
#include "game/Managers/AudioManager.h"
#include "game/Support/NVPAnalyticsService.h"
#include "game/Support/NVPManager.h"
#include "game/Support/RemoteConfigHelper.h"
#include "game/Utils/Vibration.h"

namespace game {

namespace {

bool StartsWith(const std::string& text, const char* prefix) {
    // Searching backwards from position 0 can only match at the very start, so the rest of the
    // text is not scanned.
    return text.rfind(prefix, 0) == 0;
}

bool AdReady() {
    NVPManager* services = NVPManager::Instance();
    // A missing NVPManager counts as no ad ready, which the analytics then report as 0.
    return services != nullptr && services->IsRewardAdReady();
}

void Haptic(bool win) {
    if (!Vibration::Exists())
        return;
    if (win)
        Vibration::Instance().VibrateWin();
    else
        Vibration::Instance().VibrateFailed();
}

}  // namespace

void BucketItemsUI::OnEnable() {
    const int current = ProgressHelper::Instance().CurrentLevel();
    completedLevelData =
        current > 0 ? LevelDataProvider::Instance().GetLevel(current - 1) : nullptr;
    // Passing true logs an impression for each locked video skin every time the list is enabled.
    InitBucketItems(true);
}

int BucketItemsUI::MissionId() const {
    ProgressHelper& progress = ProgressHelper::Instance();
    const auto level = currentLocation == "prelevel-bucket"
                           ? progress.GetCurrentLevel()
                           : progress.GetLastCompletedNonSpecialLevel();
    // Without a level the id is 0, so the MissionID parameter is still sent.
    return level ? level->levelNumber : 0;
}

EventParams BucketItemsUI::AwardParams(const StoreItem& item, bool withAdReady) const {
    EventParams params = EventParams::object();
    params[AnalyticsParameterNames::MissionID] = MissionId();
    // AdReady goes with the impression and the click; the event for a watched video leaves it out.
    if (withAdReady)
        params[AnalyticsParameterNames::AdReady] = AdReady() ? 1 : 0;
    params[AnalyticsParameterNames::AwardType] = "Bucket";
    params[AnalyticsParameterNames::AwardName] = item.Name;
    params[AnalyticsParameterNames::Location] = AnalyticsScreenNames::Store;
    params[AnalyticsParameterNames::Amount] = 1;
    return params;
}

// Works on copies of the store items in three steps: sort the groups, move the soda can, then
// filter. With `improved` set it also changes the player's progress, because it unlocks the soda
// can.
std::vector<StoreItem> BucketItemsUI::OfferedSkins(bool improved) {
    ProgressHelper& progress = ProgressHelper::Instance();
    std::vector<StoreItem> list;
    for (const StoreItem& item : progress.StoreItems)
        if (!item.Name.empty())
            list.push_back(item);
    // "Bucket", "Toy" and "Mustard" skins first, each group keeping table order.
    std::stable_partition(list.begin(), list.end(), [](const StoreItem& item) {
        return StartsWith(item.DisplayName, "Bucket") || StartsWith(item.DisplayName, "Toy") ||
               StartsWith(item.DisplayName, "Mustard");
    });
    if (improved && !list.empty()) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!StartsWith(list[i].DisplayName, "SodaCan Red"))
                continue;
            // Unlocked before the filter below asks IsItemUnlocked, so the skin comes out of this
            // call as owned.
            progress.UnlockItem(list[i].Name);
            StoreItem soda = list[i];
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            // Position 1 is counted before the filter runs. For example [A, B, C, Soda] becomes
            // [A, Soda, B, C]. If the soda can was the only item, the list is empty after the
            // erase, and min picks position 0 instead of one past the end.
            list.insert(list.begin() + std::min<std::ptrdiff_t>(1, std::ssize(list)), soda);
        }
    }
    std::vector<StoreItem> offered;
    for (StoreItem& item : list) {
        if (item.Type != StoreItemType::Bucket)
            continue;
        // A skin is open if it is owned, or if it costs nothing and needs neither a video nor a
        // daily reward. An unowned skin with a price is dropped below unless a video can claim it.
        item.IsUnlocked = progress.IsItemUnlocked(item.Name) ||
                          (item.Price == 0 && !item.CanClaimWithRV && !item.IsLockedForDaily);
        if (item.IsUnlocked || item.CanClaimWithRV)
            offered.push_back(item);
    }
    return offered;
}

void BucketItemsUI::InitBucketItems(bool triggerAnalyticsEvents) {
    ds::GameObject* panel = ItemsPanel.get();
    if (panel == nullptr || !ItemTemplate)
        return;
    // This is a copy of the child list, so the loop does not depend on what Destroy does to the
    // panel's own list.
    const std::vector<ds::GameObject*> old = panel->children();
    for (auto it = old.rbegin(); it != old.rend(); ++it) ds::GameObject::Destroy(**it);
    // These pointers belong to the cells just destroyed; UpdateStoreItems would call through them
    // if they stayed.
    storeItemObjects.clear();
    cellSubscriptions.clear();
    currentItemBucket = nullptr;
    const std::string current = ProgressHelper::Instance().CurrentBucketName();
    const bool improved = RemoteConfigHelper::GetBool(RemoteKeys::LevelPrepImproved, false);
    for (const StoreItem& item : OfferedSkins(improved)) {
        ds::GameObject& made = ds::GameObject::Instantiate(ItemTemplate, panel, item.Name);
        auto* cell = made.GetComponent<StoreItemObject>();
        if (cell == nullptr)
            continue;
        cell->SetButton(item, item.IsUnlocked);
        cell->UpdateState();
        // Marks the stored skin without animation and without onPlayerChoice, since the player has
        // not picked anything yet. onSkinPlaced still runs.
        if (item.Name == current)
            SetSelectedItem(*cell, false, false);
        ds::Ref<StoreItemObject> ref = cell;
        cellSubscriptions.push_back(cell->OnSelected.Subscribe([this, ref] {
            if (StoreItemObject* c = ref.get())
                SetSelectedItem(*c, true, true);
        }));
        cellSubscriptions.push_back(
            cell->OnClaim.Subscribe([this](StoreItemObject& c) { ClaimItemWithRV(c); }));
        if (triggerAnalyticsEvents && !item.IsUnlocked && item.CanClaimWithRV)
            NVPAnalyticsService::LogCustomEvent(AnalyticsEventNames::RVImpression,
                                                AwardParams(item, true));
        storeItemObjects.push_back(cell);
    }
}

void BucketItemsUI::SetSelectedItem(StoreItemObject& selectedItem, bool animate,
                                    bool simulateNextButton) {
    if (selectedItem.storeItem().Type != StoreItemType::Bucket)
        return;
    // The old cell is cleared before the new one is marked. When the same cell is tapped again,
    // the reverse order would leave it unselected.
    if (StoreItemObject* previous = currentItemBucket.get())
        previous->SetSelected(false, true);
    currentItemBucket = &selectedItem;
    selectedItem.SetSelected(true, animate);
    // Copied out of the cell, so the name stays valid for onPlayerChoice even if onSkinPlaced
    // rebuilds the list.
    const std::string name = selectedItem.storeItem().Name;
    // onSkinPlaced takes no argument, so the name must be stored before the callback runs for it
    // to be found there.
    ProgressHelper::Instance().SetCurrentBucketName(name);
    if (onSkinPlaced)
        onSkinPlaced();
    if (simulateNextButton && onPlayerChoice)
        onPlayerChoice(name);
}

void BucketItemsUI::ClaimItemWithRV(StoreItemObject& storeItemObject) {
    const StoreItem item = storeItemObject.storeItem();
    // RVClicked is logged once per skin name for as long as this component lives. Later taps still
    // go on to the video.
    if (std::find(rvClaimEventSend.begin(), rvClaimEventSend.end(), item.Name) ==
        rvClaimEventSend.end()) {
        rvClaimEventSend.push_back(item.Name);
        NVPAnalyticsService::LogCustomEvent(AnalyticsEventNames::RVClicked,
                                            AwardParams(item, true));
    }
    NVPManager* services = NVPManager::Instance();
    // Checked after the click is logged, so a tap with no ad ready is counted too.
    if (services == nullptr || !services->IsRewardAdReady()) {
        ShowAdNotReady();
        Haptic(false);
        return;
    }
    ds::Ref<StoreItemObject> ref = &storeItemObject;
    // The answer may come much later, so no bare cell pointer is captured: `alive` is tested
    // before anything touches `this`, `item` is a copy for the analytics, and the cell is looked
    // up through a Ref.
    services->ShowRewardingAd(AnalyticsScreenNames::Store,
                              [this, ref, item, alive = Alive()](bool watched) {
                                  if (alive.expired())
                                      return;
                                  if (!watched) {
                                      Haptic(false);
                                      return;
                                  }
                                  NVPAnalyticsService::LogCustomEvent(
                                      AnalyticsEventNames::RVWatched, AwardParams(item, false));
                                  if (StoreItemObject* cell = ref.get())
                                      ClaimItem(*cell, true);
                              });
}

void BucketItemsUI::ClaimItem(StoreItemObject& storeItemObject, bool) {
    StartRoutine(Claim(&storeItemObject));
}

// All changes to the player's progress happen before the first wait, so a routine that stops
// during the waits still leaves the skin unlocked and selected. Only the refresh and the effect's
// removal come later.
ds::Routine BucketItemsUI::Claim(ds::Ref<StoreItemObject> ref) {
    StoreItemObject* cell = ref.get();
    if (cell == nullptr)
        co_return;
    const StoreItem item = cell->storeItem();
    ds::Log::Info("storeItem.Type.ToString(): Bucket");
    EventParams params = EventParams::object();
    params[AnalyticsParameterNames::MissionID] = MissionId();
    params[AnalyticsParameterNames::ItemType] = "Bucket";
    params[AnalyticsParameterNames::ItemName] = item.Name;
    params[AnalyticsParameterNames::TransactionType] = AnalyticsParameterValues::Receive;
    params[AnalyticsParameterNames::Location] = AnalyticsScreenNames::Store;
    params[AnalyticsParameterNames::Amount] = 1;
    NVPAnalyticsService::LogCustomEvent(AnalyticsEventNames::IngameTransaction, params);

    cell->DisableInteraction();
    // Unlocked before it is selected, so the set piece and the game scene see an owned skin.
    ProgressHelper::Instance().UnlockItem(item.Name);
    cell->MarkUnlocked();
    SetSelectedItem(*cell, true, true);
    ds::GameObject* fx = UnlockFxTemplate ? &ds::GameObject::Instantiate(
                                                UnlockFxTemplate, &cell->gameObject(), "UnlockFx")
                                          : nullptr;
    // The effect hangs under the cell and may vanish with it, so it is looked up again after the
    // waits, 0.9 seconds in total.
    ds::Ref<ds::GameObject> fxRef = fx;
    cell->PlayBuyAnimation();
    if (AudioManager::Exists())
        AudioManager::Instance().PlaySoundBuy();
    Haptic(true);
    ProgressHelper::Instance().SetCurrentBucketName(item.Name);
    if (updateMenuCoins)
        updateMenuCoins();
    co_await ds::WaitRealSeconds(0.4);
    // Refreshes all cells, not just the claimed one, 0.4 seconds after the buy animation was
    // started.
    UpdateStoreItems();
    co_await ds::WaitRealSeconds(0.5);
    if (ds::GameObject* effect = fxRef.get())
        ds::GameObject::Destroy(*effect);
}

void BucketItemsUI::UpdateStoreItems() {
    for (StoreItemObject* cell : storeItemObjects) cell->UpdateState();
}

void BucketItemsUI::ShowAdNotReady() {
    ds::GameObject* root = RootUIObject.get();
    // Without a root or a popup template nothing is shown; ClaimItemWithRV still gives the failure
    // vibration.
    if (root != nullptr && AdNotReadyTemplate)
        ds::GameObject::Instantiate(AdNotReadyTemplate, root, "AdNotReady");
}

void BucketItemsUI::UpdateMenuFloor() {
    if (updateMenuFloor)
        updateMenuFloor();
}

}  // namespace game
