/*
 * Keeps the player's progress in the preference store and answers questions about it. Scalar
 * values such as level, coins and loop counts go straight to the store on each call, while the
 * unlocked items are held in a list that is loaded once and written back whole after a change. The
 * constructor loads that list, then the catalogue and the loop packs, repairs older loop data and
 * finally installs itself as the level table's progress source. The destructor hands that role
 * back. The getters clamp values where a damaged store could otherwise lead to a bad index or
 * count.
 */
#include "game/Data/ProgressHelper.h"

#include "engine/Core/Log.h"
#include "engine/Platform/PreferenceStore.h"
#include "game/Data/Constants.h"
#include "game/Data/DateTicks.h"
#include "game/Data/LevelDataProvider.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace game {

namespace {

// Existing stores hold their values under these exact strings, so changing one makes the saved
// value read as its default.
constexpr const char* kCoinsKey = "StoreCredit";
constexpr const char* kUnlockedItemsKey = "UnlockedItems";
constexpr const char* kFloorKey = "CurrentFloorName";
constexpr const char* kBucketKey = "CurrentBucketName";
constexpr const char* kPurchasedPlusLoopsKey = "CurrentPlusLoops";
constexpr const char* kPurchasedStoreLoopIdKey = "PurchasedStoreLoopID";
constexpr const char* kDailyPlusLoopsKey = "DailyPlusLoops";
constexpr const char* kLastDailyRewardKey = "LAST_DAILY_REWARD_DATE";

// The function-local static is built on first call, so the slot exists however early another
// static object asks for it.
std::unique_ptr<ProgressHelper>& InstanceSlot() {
    static std::unique_ptr<ProgressHelper> instance;
    return instance;
}

ds::PreferenceStore& Prefs() {
    return ds::PreferenceStore::Instance();
}

// Splits at every ",", keeping empty entries: "" gives one empty name.
std::vector<std::string> SplitNames(const std::string& text) {
    // "a,,b" gives "a", "" and "b". On the last piece `comma` is npos, so the length passed to
    // substr is huge and is cut at the end of the text.
    std::vector<std::string> names;
    std::size_t start = 0;
    while (true) {
        const auto comma = text.find(',', start);
        names.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return names;
}

}  // namespace

// The constructor is private, hence the plain `new`. The slot is filled only after the constructor
// returns, so nothing it runs may call Instance(): the slot would still be empty and a second
// object would be started.
ProgressHelper& ProgressHelper::Instance() {
    auto& instance = InstanceSlot();
    if (!instance) {
        instance.reset(new ProgressHelper());
    }
    return *instance;
}

void ProgressHelper::DestroyInstance() {
    InstanceSlot().reset();
}

// The order matters. The unlocked list is loaded first because building the catalogue may call
// UnlockItem, which searches the list and saves it whole. The packs must be in place before the
// purchased values are read, since both getters clamp against them.
ProgressHelper::ProgressHelper() {
    try {
        unlockedItems = SplitNames(Prefs().GetString(kUnlockedItemsKey, ""));
    } catch (const std::exception&) {
        ds::Log::Error("Error parsing JSON");
        unlockedItems.clear();
    }
    StoreItems = parseStoreItemsJSON(Constants::StoreItemsJSON);
    StoreLoops = parseStoreLoopsJSON(Constants::StoreLoopsJSON5);

    // Stores written before loop packs were numbered know only the loop count.
    if (PurchasedStoreLoopID() == -1 && PurchasedPlusLoops() >= 1) {
        // Packs are indexed from 0, so a store holding 3 loops and no pack index gets index 2, the
        // third pack.
        SetPurchasedStoreLoopID(PurchasedPlusLoops() - 1);
    }
    // Every player has at least one daily extra loop.
    if (DailyRewardPlusLoops() == 0)
        SetDailyRewardPlusLoops(1);

    // The level table reads the extra loops and the current level from here while this lives.
    previousProgressSource = LevelDataProvider::SetProgressSource(LevelProgressSource{
        [this] { return CurrentPlusLoops(); },
        [this] { return CurrentLevel(); },
    });
}

// The installed queries capture `this`, so they must be taken out of the level table before the
// object goes away.
ProgressHelper::~ProgressHelper() {
    LevelDataProvider::SetProgressSource(std::move(previousProgressSource));
}

int ProgressHelper::CurrentLevel() const {
    return std::clamp(Prefs().GetInt(CURRENT_LEVEL_KEY, 0), 0, kMaxLevelIndex);
}

void ProgressHelper::SetCurrentLevel(int value) {
    Prefs().SetInt(CURRENT_LEVEL_KEY, std::clamp(value, 0, kMaxLevelIndex));
}

// The limit is tested before adding, so even the largest int cannot overflow. Any negative index
// is raised to -1 first: -5 gives 0, 7 gives 8, and 1,000,000 stays as it is.
int ProgressHelper::NextLevelIndex(int levelIndex) {
    return levelIndex >= kMaxLevelIndex ? kMaxLevelIndex : std::max(levelIndex, -1) + 1;
}

std::shared_ptr<LevelData> ProgressHelper::GetCurrentLevel() const {
    return LevelDataProvider::Instance().GetLevel(CurrentLevel());
}

std::shared_ptr<LevelData> ProgressHelper::GetPreviousLevel() const {
    return LevelDataProvider::Instance().GetLevel(CurrentLevel() - 1);
}

// Walks back from the level before the current one. With current level 5 and crazy-cool rows at 4
// and 3, it returns row 2. Index 0 ends the walk whatever its type, and a missing row ends it with
// none.
std::shared_ptr<LevelData> ProgressHelper::GetLastCompletedNonSpecialLevel() const {
    auto& provider = LevelDataProvider::Instance();
    const int current = CurrentLevel();
    // A stored level below 0 is treated as a first start rather than walking negative indexes.
    if (current <= 0)
        return provider.GetLevel(0);
    for (int i = current - 1;; --i) {
        auto row = provider.GetLevel(i);
        if (i == 0 || !row || row->levelType != LevelType::CrazyCool)
            return row;
    }
}

int ProgressHelper::Coins() const {
    return Prefs().GetInt(kCoinsKey, 0);
}

void ProgressHelper::SetCoins(int value) {
    Prefs().SetInt(kCoinsKey, value);
    // Raised after the write, so a listener that calls Coins() reads the new balance.
    OnCoinsChange.Invoke();
}

// A name already in the list returns early, so starting items can be unlocked again at each
// catalogue build without duplicates or another write.
void ProgressHelper::UnlockItem(const std::string& itemName) {
    if (IsItemUnlocked(itemName))
        return;
    unlockedItems.push_back(itemName);
    PersistUnlockedItems();
}

bool ProgressHelper::IsItemUnlocked(const std::string& itemName) const {
    return std::find(unlockedItems.begin(), unlockedItems.end(), itemName) != unlockedItems.end();
}

// The inverse of SplitNames. There is no escaping, so an item name must not contain a comma. An
// empty first entry survives the round trip: "" and "a" are stored as ",a" and split back into the
// same two.
void ProgressHelper::PersistUnlockedItems() {
    std::string joined;
    for (std::size_t i = 0; i < unlockedItems.size(); ++i) {
        if (i > 0)
            joined += ',';
        joined += unlockedItems[i];
    }
    Prefs().SetString(kUnlockedItemsKey, joined);
}

std::string ProgressHelper::CurrentFloorName() const {
    return Prefs().GetString(kFloorKey, "floor1");
}

void ProgressHelper::SetCurrentFloorName(const std::string& name) {
    Prefs().SetString(kFloorKey, name);
}

std::string ProgressHelper::CurrentBucketName() const {
    return Prefs().GetString(kBucketKey, "bucket1");
}

void ProgressHelper::SetCurrentBucketName(const std::string& name) {
    Prefs().SetString(kBucketKey, name);
}

// Compares type as well as name, because floors and buckets share one catalogue. The first match
// wins.
std::optional<std::string> ProgressHelper::CurrentFloorMaterial() const {
    const std::string name = CurrentFloorName();
    for (const auto& item : StoreItems) {
        if (item.Type == StoreItemType::Floor && item.Name == name)
            return item.Material;
    }
    ds::Log::Warning("Warning floor with name:{} does not exists in GameConfiguration", name);
    return std::nullopt;
}

std::optional<std::string> ProgressHelper::CurrentPaintingItemTemplate() const {
    const std::string name = CurrentBucketName();
    for (const auto& item : StoreItems) {
        if (item.Type == StoreItemType::Bucket && item.Name == name)
            return item.Model;
    }
    return std::nullopt;
}

void ProgressHelper::SetCrazyCoolFloorMaterial(std::string material) {
    crazyCoolFloorMaterial = std::move(material);
}

void ProgressHelper::SetPainting3dFloorMaterial(std::string material) {
    painting3dFloorMaterial = std::move(material);
}

int ProgressHelper::PurchasedPlusLoops() const {
    // With a cap of 20, a stored 25 reads 20 and -3 reads 0. While no pack has set MaxPlusLoops
    // the cap is 0, so the result is 0 too.
    return std::max(0, std::min(Prefs().GetInt(kPurchasedPlusLoopsKey, 0), MaxPlusLoops));
}

void ProgressHelper::SetPurchasedPlusLoops(int value) {
    Prefs().SetInt(kPurchasedPlusLoopsKey, value);
}

int ProgressHelper::PurchasedStoreLoopID() const {
    // With no packs loaded `last` is -1, so the result is -1. Otherwise it is -1 or a valid index
    // into StoreLoops, which the pack lookups rely on to index without a further check.
    const int last = static_cast<int>(StoreLoops.size()) - 1;
    return std::max(-1, std::min(Prefs().GetInt(kPurchasedStoreLoopIdKey, -1), last));
}

void ProgressHelper::SetPurchasedStoreLoopID(int value) {
    Prefs().SetInt(kPurchasedStoreLoopIdKey, value);
}

int ProgressHelper::DailyRewardPlusLoops() const {
    return Prefs().GetInt(kDailyPlusLoopsKey, 0);
}

void ProgressHelper::SetDailyRewardPlusLoops(int value) {
    Prefs().SetInt(kDailyPlusLoopsKey, value);
}

int ProgressHelper::CurrentPlusLoops() const {
    // Saturates instead of overflowing on a damaged daily count.
    const long long sum = static_cast<long long>(PurchasedPlusLoops()) + DailyRewardPlusLoops();
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// An absent key is told apart before parsing, so a first start does not pass an empty text to the
// date parser.
std::optional<LocalDateTime> ProgressHelper::LastDailyRewardTime() const {
    if (!Prefs().HasKey(kLastDailyRewardKey))
        return std::nullopt;
    return DateTicks::Parse(Prefs().GetString(kLastDailyRewardKey, ""));
}

void ProgressHelper::SetLastDailyRewardTime(LocalDateTime time) {
    Prefs().SetString(kLastDailyRewardKey, DateTicks::FormatDate(time));
}

void ProgressHelper::ResetProgress() {
    Prefs().DeleteAll();
    // The list in memory must be emptied along with the store, or the next UnlockItem would write
    // the old names back.
    unlockedItems.clear();
    Prefs().SetString(kUnlockedItemsKey, "");
}

}  // namespace game
