#pragma once

#include "engine/Core/Event.h"
#include "engine/Core/Routine.h"
#include "game/Data/LevelData.h"
#include "game/Data/LevelDataProvider.h"
#include "game/Data/LocalClock.h"
#include "game/Data/SheetEndpoint.h"
#include "game/Data/StoreItem.h"
#include "game/Data/StoreLoop.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The one owner of the player's lasting progress: level, coins, unlocked items, selections,
// extra loops and the last daily reward, all kept in the preference store and read from it on
// every access. It also carries the store catalogue and the loop packs.
class ProgressHelper {
public:
    static constexpr const char* CURRENT_LEVEL_KEY = "currentLevel";
    // Offers configuration items that the store table does not list (off in the shipped game).
    static inline bool showItemsThatDoNotExistInConfiguration = false;

    // The single object, created on first use from the preference store.
    static ProgressHelper& Instance();
    // Forgets the single object so the next Instance() builds it again (tests, data-folder
    // switches). References to the old object become invalid.
    static void DestroyInstance();

    ProgressHelper(const ProgressHelper&) = delete;
    ProgressHelper& operator=(const ProgressHelper&) = delete;
    ~ProgressHelper();

    // The highest level index kept: far past any real play, and small enough that the level
    // arithmetic (next index, past-the-end goals and rewards) never nears the int range.
    static constexpr int kMaxLevelIndex = 1'000'000;
    // 0-based index of the level played next, which is also the number of levels completed.
    // Read and written clamped to 0..kMaxLevelIndex (a stored negative level reads 0).
    int CurrentLevel() const;
    void SetCurrentLevel(int value);
    // The index after `levelIndex`, saturating at kMaxLevelIndex.
    static int NextLevelIndex(int levelIndex);
    std::shared_ptr<LevelData> GetCurrentLevel() const;
    // None when no level is completed yet.
    std::shared_ptr<LevelData> GetPreviousLevel() const;
    // The most recent completed level that is not a crazy-cool one (index 0 at the latest).
    std::shared_ptr<LevelData> GetLastCompletedNonSpecialLevel() const;

    int Coins() const;
    // Stores any value and then raises OnCoinsChange; callers check the balance before spending.
    void SetCoins(int value);

    void UnlockItem(const std::string& itemName);
    bool IsItemUnlocked(const std::string& itemName) const;
    // The unlocked names in unlock order, as split from "UnlockedItems" (empty entries kept).
    const std::vector<std::string>& UnlockedItems() const { return unlockedItems; }

    std::string CurrentFloorName() const;
    void SetCurrentFloorName(const std::string& name);
    std::string CurrentBucketName() const;
    void SetCurrentBucketName(const std::string& name);
    // The material asset of the selected floor; none (and a warning) when no floor has the name.
    std::optional<std::string> CurrentFloorMaterial() const;
    // The model asset of the selected bucket; none when no bucket has the name.
    std::optional<std::string> CurrentPaintingItemTemplate() const;
    // Floors under crazy-cool levels and under 3D painting objects, set by the catalogue build.
    const std::string& CrazyCoolFloorMaterial() const { return crazyCoolFloorMaterial; }
    void SetCrazyCoolFloorMaterial(std::string material);
    const std::string& Painting3dFloorMaterial() const { return painting3dFloorMaterial; }
    void SetPainting3dFloorMaterial(std::string material);

    // Loops bought in packs, read clamped to 0..MaxPlusLoops; written unchanged.
    int PurchasedPlusLoops() const;
    void SetPurchasedPlusLoops(int value);
    // Index of the last pack bought, read clamped to -1..StoreLoops.size() - 1; written unchanged.
    int PurchasedStoreLoopID() const;
    void SetPurchasedStoreLoopID(int value);
    // Loops won on the daily wheel.
    int DailyRewardPlusLoops() const;
    void SetDailyRewardPlusLoops(int value);
    // Extra loops of every normal level: purchased plus daily.
    int CurrentPlusLoops() const;

    // Midnight of the last daily reward's local date; none when never recorded or unreadable.
    std::optional<LocalDateTime> LastDailyRewardTime() const;
    // Stores only the calendar date of `time`.
    void SetLastDailyRewardTime(LocalDateTime time);

    // Deletes every key of the preference store and empties the unlocked list. The catalogue in
    // memory stays as it is until the next start.
    void ResetProgress();

    // Builds the catalogue from the game configuration asset and a store items sheet table; sets
    // the crazy-cool and 3D-painting floors and unlocks the configuration's starting items.
    std::vector<StoreItem> parseStoreItemsJSON(std::string_view jsonText);
    // Builds the loop packs from a sheet table and sets MaxPlusLoops to the last pack's count.
    std::vector<StoreLoop> parseStoreLoopsJSON(std::string_view jsonText);

    // The outcome of a remote catalogue refresh.
    struct RemoteStoreItems {
        // False when the request failed or the reply was not a sheet table.
        bool replaced = false;
        // The catalogue in force afterwards.
        std::vector<StoreItem> items;
    };
    // Fetches the "StoreItems" sheet from the spreadsheet endpoint. A sheet table replaces
    // StoreItems; a failed request or any other reply leaves them. The request is cancelled
    // (and the result never resolves) when this object is destroyed.
    ds::AsyncResult<RemoteStoreItems> LoadRemoteStoreItems();

    // The unlock of the first level row from CurrentLevel on that carries one.
    std::optional<LevelUnlockData> GetNextUnlock() const;
    // The menu's progress bar toward the next level unlock, 0..1.
    float CurrentProgress() const;
    // Some locked item costs at most the balance (locked free items count).
    bool IsAnyShopItemAvailable() const;
    // Some pack after the last one bought costs at most the balance.
    bool IsAnyLoopAvailable() const;
    // The last pack bought; none before the first purchase.
    const StoreLoop* CurrentPurchasedPlusLoopsObject() const;
    // The pack to buy next; none when all are bought.
    const StoreLoop* NextPurchasedPlusLoopsObject() const;

    // The catalogue in display order.
    std::vector<StoreItem> StoreItems;
    // The loop packs in purchase order.
    std::vector<StoreLoop> StoreLoops;
    // LoopNumber of the last loop pack: the cap of PurchasedPlusLoops.
    int MaxPlusLoops = 0;
    // Loops one pack purchase adds; the purchase buttons set it (not persisted).
    int LoopsPurchaseAmount = 1;
    // Raised after every write of Coins.
    ds::Event<> OnCoinsChange;

private:
    ProgressHelper();
    void PersistUnlockedItems();
    // The catalogue of a store items table; none when the text is not a sheet table.
    std::optional<std::vector<StoreItem>> BuildStoreItems(std::string_view jsonText);

    std::vector<std::string> unlockedItems;
    std::string crazyCoolFloorMaterial;
    std::string painting3dFloorMaterial;
    SheetEndpoint endpoint;
    // The level table's progress queries in force before this object installed its own.
    LevelProgressSource previousProgressSource;
};

}  // namespace game
