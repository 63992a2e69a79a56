/*
 * Applies store purchases and grants to the shared ProgressHelper inside PreferenceStore batches.
 * Paid and free routes end in the same helpers, Select for items and Advance for loop packs; the
 * paid ones first check and deduct coins. The bought flag stays false when a batch callback
 * returns early.
 */
#include "game/Data/StorePurchase.h"

#include "engine/Platform/PreferenceStore.h"
#include "game/Data/ProgressHelper.h"

namespace game {

namespace {

void Select(ProgressHelper& progress, const StoreItem& item) {
    progress.UnlockItem(item.Name);
    if (item.Type == StoreItemType::Floor)
        progress.SetCurrentFloorName(item.Name);
    else
        progress.SetCurrentBucketName(item.Name);
}

// One step of the ladder: the loops first, then the step, as the packs count them.
void Advance(ProgressHelper& progress) {
    // The total grows by LoopsPurchaseAmount, not by the pack's own LoopNumber.
    progress.SetPurchasedPlusLoops(progress.PurchasedPlusLoops() + progress.LoopsPurchaseAmount);
    progress.SetPurchasedStoreLoopID(progress.PurchasedStoreLoopID() + 1);
}

}  // namespace

bool StorePurchase::BuyWithCoins(const StoreItem& item) {
    ProgressHelper& progress = ProgressHelper::Instance();
    bool bought = false;
    ds::PreferenceStore::Instance().Batch([&] {
        const int coins = progress.Coins();
        if (coins < item.Price)
            return;
        // A balance equal to the price passes: 550 coins for a 550 item leaves 0.
        progress.SetCoins(coins - item.Price);
        Select(progress, item);
        bought = true;
    });
    return bought;
}

void StorePurchase::Grant(const StoreItem& item) {
    ProgressHelper& progress = ProgressHelper::Instance();
    ds::PreferenceStore::Instance().Batch([&] { Select(progress, item); });
}

bool StorePurchase::BuyNextLoopPack() {
    ProgressHelper& progress = ProgressHelper::Instance();
    bool bought = false;
    ds::PreferenceStore::Instance().Batch([&] {
        // The pack is looked up and its price taken before Advance, which moves the ladder on.
        const StoreLoop* next = progress.NextPurchasedPlusLoopsObject();
        const int coins = progress.Coins();
        if (next == nullptr || coins < next->Price)
            return;
        progress.SetCoins(coins - next->Price);
        Advance(progress);
        bought = true;
    });
    return bought;
}

bool StorePurchase::GrantNextLoopPack() {
    ProgressHelper& progress = ProgressHelper::Instance();
    // Checked first, so a finished ladder returns without opening a batch.
    if (progress.NextPurchasedPlusLoopsObject() == nullptr)
        return false;
    ds::PreferenceStore::Instance().Batch([&] { Advance(progress); });
    return true;
}

}  // namespace game
