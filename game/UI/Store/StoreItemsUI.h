#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "game/Data/StoreItemType.h"
#include "game/UI/Store/StoreItemObject.h"

namespace game {

// One store grid (floors or buckets): a cell per catalogue item of its type, rebuilt whenever
// it becomes active, then placeholders. Buying, claiming with a video and selecting happen here.
class StoreItemsUI : public ds::Component {
public:
    StoreItemType listItemType = StoreItemType::Floor;
    ds::Ref<ds::GameObject> ItemsPanel;
    ds::Template ItemTemplate;
    ds::Template UnlockFxTemplate;
    ds::Template ComingSoonTemplate;
    int comingSoonLines = 4;
    ds::Template AdNotReadyTemplate;
    ds::Template NotEnoughMoneyTemplate;
    ds::Ref<ds::GameObject> RootUIObject;
    // The menu's floor and coin text follow a purchase (set by the menu; may stay empty).
    std::function<void()> updateMenuFloor;
    std::function<void()> updateMenuCoins;

    void InitStoreItems(bool triggerAnalyticsEvents);
    void UpdateStoreItems();
    void SetSelectedItem(StoreItemObject& selectedItem, bool animate);
    void ClaimItem(StoreItemObject& storeItemObject, bool isRewardedClaim);
    void ClaimItemWithRV(StoreItemObject& storeItemObject);
    void UpdateMenuFloor();

    const std::vector<StoreItemObject*>& Cells() const { return storeItemObjects; }

protected:
    void OnEnable() override;

private:
    ds::Routine Claim(ds::Ref<StoreItemObject> cell, bool isRewardedClaim);
    void ShowPopup(const ds::Template& popup, const char* name);

    std::vector<StoreItemObject*> storeItemObjects;
    ds::Ref<StoreItemObject> currentItemFloor;
    ds::Ref<StoreItemObject> currentItemBucket;
    std::vector<std::string> rvClaimEventSend;
    std::vector<ds::Subscription> cellSubscriptions;
};

}  // namespace game
