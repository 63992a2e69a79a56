#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "game/Data/LevelData.h"
#include "game/Services/EventParams.h"
#include "game/UI/Store/StoreItemObject.h"

namespace game {

// The skin list of the staged preparation: one store cell (StoreItemObject) per bucket skin
// the player owns or can claim with a video, the "Bucket", "Toy" and "Mustard" skins first.
// It is rebuilt each time it becomes active; selecting a cell makes it CurrentBucketName and
// tells the set piece; a claim runs a rewarded video and unlocks the skin for good.
//
// The staged screen wires it with:
//   items.ItemsPanel = &content;  items.ItemTemplate = &StoreCells::ItemCell;
//   items.UnlockFxTemplate = &StoreCells::UnlockFx;  items.RootUIObject = &screen;
//   items.AdNotReadyTemplate = popup;  items.currentLocation = "prelevel-bucket";
//   items.onSkinPlaced = [&] { levelPreparation.SetPaintingObject(); };
//   items.onPlayerChoice = [&](const std::string& name) { ui.ChooseItemWithDelay(name); };
class BucketItemsUI : public ds::Component {
public:
    ds::Template AdNotReadyTemplate;
    ds::Ref<ds::GameObject> RootUIObject;
    ds::Ref<ds::GameObject> ItemsPanel;
    ds::Template ItemTemplate;
    ds::Template UnlockFxTemplate;
    // Where the list shows; "prelevel-bucket" reports the current level's number in
    // analytics, anything else the last completed non-special level's.
    std::string currentLocation;
    // The set piece places the selected skin (LevelPreparation::SetPaintingObject).
    std::function<void()> onSkinPlaced;
    // A selection the player made (ChooserUiV2::ChooseItemWithDelay).
    std::function<void(const std::string& name)> onPlayerChoice;
    // The menu's coin text follows a claim; may stay empty.
    std::function<void()> updateMenuCoins;
    // The menu redraws its floor (UpdateMenuFloor); may stay empty.
    std::function<void()> updateMenuFloor;

    void InitBucketItems(bool triggerAnalyticsEvents);
    void SetSelectedItem(StoreItemObject& selectedItem, bool animate, bool simulateNextButton);
    void ClaimItemWithRV(StoreItemObject& storeItemObject);
    void ClaimItem(StoreItemObject& storeItemObject, bool isRewardedClaim);
    void UpdateStoreItems();
    void ShowAdNotReady();
    void UpdateMenuFloor();

    const std::vector<StoreItemObject*>& Cells() const { return storeItemObjects; }
    StoreItemObject* Selected() const { return currentItemBucket.get(); }
    // The skins the list offers, in order, from the catalogue (improved: "SodaCan Red" second).
    static std::vector<StoreItem> OfferedSkins(bool improved);

protected:
    void OnEnable() override;

private:
    ds::Routine Claim(ds::Ref<StoreItemObject> cell);
    int MissionId() const;
    EventParams AwardParams(const StoreItem& item, bool withAdReady) const;

    std::shared_ptr<LevelData> completedLevelData;
    std::vector<StoreItemObject*> storeItemObjects;
    ds::Ref<StoreItemObject> currentItemBucket;
    std::vector<std::string> rvClaimEventSend;
    std::vector<ds::Subscription> cellSubscriptions;
};

}  // namespace game
