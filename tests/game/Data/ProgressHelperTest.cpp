/*
 * Pins down how ProgressHelper turns raw keys of the preference file into progress values and
 * back. Tests write a key through Prefs() and read it through a getter, or call a setter and look
 * at the raw key. The level and the reward date are read from the file at each call, while the
 * unlocked list, the catalogue and the creation steps belong to the instance. Tests about creation
 * therefore write keys first and then call Restart(), after which references to the earlier
 * instance must not be used.
 */
#include "game/Data/ProgressHelper.h"

#include "game/Data/DateTicks.h"
#include "game/Data/PlayerSettingsManager.h"
#include "tests/game/Data/ProgressFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>

namespace game {
namespace {

using namespace std::chrono;
using test::ProgressFixture;

class ProgressHelperTest : public ProgressFixture {};

// The file starts empty, so each value is either a getter's fallback for an absent key or
// something creation wrote. Pack id -1 means that no pack is owned, and CurrentPlusLoops() adds
// bought and daily loops: 0 + 1 = 1.
TEST_F(ProgressHelperTest, FreshStoreReadsAbsentValuesAndPersistsCreationDefaults) {
    auto& progress = ProgressHelper::Instance();
    EXPECT_EQ(progress.CurrentLevel(), 0);
    EXPECT_EQ(progress.Coins(), 0);
    EXPECT_EQ(progress.CurrentFloorName(), "floor1");
    EXPECT_EQ(progress.CurrentBucketName(), "bucket1");
    EXPECT_EQ(progress.PurchasedPlusLoops(), 0);
    EXPECT_EQ(progress.PurchasedStoreLoopID(), -1);
    EXPECT_EQ(progress.DailyRewardPlusLoops(), 1);
    EXPECT_EQ(progress.CurrentPlusLoops(), 1);
    EXPECT_FALSE(progress.LastDailyRewardTime().has_value());
    EXPECT_EQ(progress.MaxPlusLoops, 45);
    EXPECT_EQ(progress.LoopsPurchaseAmount, 1);
    EXPECT_TRUE(PlayerSettingsManager::IsMusicOn());
    EXPECT_TRUE(PlayerSettingsManager::IsSoundOn());
    EXPECT_TRUE(PlayerSettingsManager::IsVibrationOn());

    // Creation writes the starting items (after the fresh list's empty entry) and one daily loop;
    // the migration writes nothing when no loops were bought.
    EXPECT_EQ(Prefs().GetString("UnlockedItems"), ",floor1,bucket1");
    EXPECT_EQ(Prefs().GetInt("DailyPlusLoops"), 1);
    // The -1 read above is a fallback. The key itself has to stay absent, because its absence is
    // what lets a later start derive the id from the loop count.
    EXPECT_FALSE(Prefs().HasKey("PurchasedStoreLoopID"));
    EXPECT_TRUE(progress.IsItemUnlocked("floor1"));
    EXPECT_TRUE(progress.IsItemUnlocked("bucket1"));
    EXPECT_FALSE(progress.IsItemUnlocked("Floor1"));
}

// Counters out of range are limited when read: bought loops to 0..45, the pack id to -1..8, which
// are the positions of the nine packs plus -1 for none. A stored 100 reads as 45, yet the file
// keeps 100.
TEST_F(ProgressHelperTest, LoopCountersAreClampedOnReadAndNeverRewritten) {
    struct Case {
        const char* key;
        int stored;
        int expected;
    };
    const Case cases[] = {
        {"CurrentPlusLoops", 100, 45},    {"CurrentPlusLoops", -3, 0},
        {"CurrentPlusLoops", 45, 45},     {"PurchasedStoreLoopID", 20, 8},
        {"PurchasedStoreLoopID", -5, -1}, {"PurchasedStoreLoopID", 8, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        Prefs().DeleteAll();
        // Both keys set so that the migration leaves them alone.
        Prefs().SetInt("CurrentPlusLoops", 0);
        Prefs().SetInt("PurchasedStoreLoopID", 0);
        // Comes after the two zeros so that it replaces one of them; Restart() then runs creation
        // on the finished file.
        Prefs().SetInt(c.key, c.stored);
        auto& progress = Restart();
        const int read = std::string(c.key) == "CurrentPlusLoops" ? progress.PurchasedPlusLoops()
                                                                  : progress.PurchasedStoreLoopID();
        EXPECT_EQ(read, c.expected);
        EXPECT_EQ(Prefs().GetInt(c.key), c.stored);
    }
}

TEST_F(ProgressHelperTest, LevelIndexSaturatesOnReadWriteAndAdvance) {
    constexpr int kMax = ProgressHelper::kMaxLevelIndex;
    auto& progress = ProgressHelper::Instance();
    const std::pair<int, int> stored[] = {{-5, 0},      {INT_MIN, 0},     {7, 7},
                                          {kMax, kMax}, {kMax + 1, kMax}, {INT_MAX, kMax}};
    for (const auto& [value, read] : stored) {
        SCOPED_TRACE(value);
        // Written past the instance and read without a restart, so CurrentLevel() has to take the
        // value from the store at each call.
        Prefs().SetInt("currentLevel", value);
        EXPECT_EQ(progress.CurrentLevel(), read);
        // The setter gets the raw value again, so the limit must also hold on write: kMax + 1 is
        // stored as kMax, INT_MIN as 0.
        progress.SetCurrentLevel(value);
        EXPECT_EQ(Prefs().GetInt("currentLevel"), read);
        // The level past the last one is still a row.
        EXPECT_NE(progress.GetCurrentLevel(), nullptr);
    }
    EXPECT_EQ(ProgressHelper::NextLevelIndex(0), 1);
    // The limit applies to the sum and not to the input: -3 + 1 = -2 gives 0, where limiting first
    // would give 1. INT_MAX below must give kMax without overflowing in the addition.
    EXPECT_EQ(ProgressHelper::NextLevelIndex(-3), 0);
    EXPECT_EQ(ProgressHelper::NextLevelIndex(kMax - 1), kMax);
    EXPECT_EQ(ProgressHelper::NextLevelIndex(kMax), kMax);
    EXPECT_EQ(ProgressHelper::NextLevelIndex(INT_MAX), kMax);
}

// With loops bought but no pack id stored, creation takes the loop count minus one as the id: 3
// loops give 2, 1 gives 0. A stored id wins, so 3 loops with id 5 stay at 5. With 0 loops nothing
// is derived and the id reads -1.
TEST_F(ProgressHelperTest, StoresFromBeforeNumberedPacksGetTheirPackIdAtCreation) {
    struct Case {
        int plusLoops;
        std::optional<int> storedId;
        int expectedId;
    };
    const Case cases[] = {
        {3, std::nullopt, 2}, {1, std::nullopt, 0}, {3, 5, 5}, {0, std::nullopt, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plusLoops);
        Prefs().DeleteAll();
        Prefs().SetInt("CurrentPlusLoops", c.plusLoops);
        // An empty storedId leaves the key absent, which is the condition for deriving the id.
        if (c.storedId)
            Prefs().SetInt("PurchasedStoreLoopID", *c.storedId);
        auto& progress = Restart();
        EXPECT_EQ(progress.PurchasedStoreLoopID(), c.expectedId);
        EXPECT_EQ(progress.PurchasedPlusLoops(), c.plusLoops);
    }
}

// The lift from 0 to 1 happens at creation, so each write needs a Restart() before it is read.
TEST_F(ProgressHelperTest, DailyLoopsAreRaisedToOneOnlyWhenZero) {
    Prefs().SetInt("DailyPlusLoops", 4);
    EXPECT_EQ(Restart().DailyRewardPlusLoops(), 4);
    Prefs().SetInt("DailyPlusLoops", 0);
    EXPECT_EQ(Restart().DailyRewardPlusLoops(), 1);
    Prefs().SetInt("CurrentPlusLoops", 10);
    // The daily 1 was persisted by the restart before, so the total is 10 bought + 1 daily = 11.
    EXPECT_EQ(Restart().CurrentPlusLoops(), 11);
}

// The time is cut to local midnight and stored as a decimal count of 100-nanosecond ticks since
// 0001-01-01. 2026-12-23 lies 739972 days after that date, and 739972 * 864,000,000,000 ticks a
// day = 639335808000000000, so nothing of 23:59:30 is left in the text.
TEST_F(ProgressHelperTest, DailyRewardDateKeepsOnlyTheLocalCalendarDate) {
    auto& progress = ProgressHelper::Instance();
    const local_days day{year{2026} / December / 23};
    LocalClock::SetSource([&] { return LocalDateTime{day + 23h + 59min + 30s}; });
    progress.SetLastDailyRewardTime(LocalClock::Now());
    // Replaces the lambda before the test ends, because it holds a reference to the local day.
    LocalClock::SetSource(nullptr);

    EXPECT_EQ(Prefs().GetString("LAST_DAILY_REWARD_DATE"), "639335808000000000");
    const auto read = progress.LastDailyRewardTime();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, LocalDateTime{day});

    // Midnight itself stays on its own day.
    progress.SetLastDailyRewardTime(LocalDateTime{day});
    EXPECT_EQ(progress.LastDailyRewardTime(), LocalDateTime{day});
}

// Blanks around the number, a plus sign and group commas are accepted, so the first two rows give
// the same date. "0" is a real date and differs from an absent one. The last row is 3652059 days
// of ticks, midnight right after 9999-12-31 and thus the first value too large.
TEST_F(ProgressHelperTest, StoredDailyDatesReadLenientlyOrAsNever) {
    const LocalDateTime epoch{local_days{year{1} / January / 1}};
    struct Case {
        const char* stored;
        std::optional<LocalDateTime> expected;
    };
    const Case cases[] = {
        {"639335808000000000", epoch + Ticks{639335808000000000}},
        {"  +639,335,808,000,000,000 ", epoch + Ticks{639335808000000000}},
        {"0", epoch},
        {"", std::nullopt},
        {"yesterday", std::nullopt},
        {"12.5", std::nullopt},
        {"-1", std::nullopt},                    // before the first representable date
        {"99999999999999999999", std::nullopt},  // beyond 64 bits
        {"3155378976000000000", std::nullopt},   // after 9999-12-31
    };
    auto& progress = ProgressHelper::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs().SetString("LAST_DAILY_REWARD_DATE", c.stored);
        EXPECT_EQ(progress.LastDailyRewardTime(), c.expected);
    }
}

// The callback reads Coins() itself, so it sees the new amount only if storing comes before the
// event. Writing 120 twice gives two events, and -5 is stored as it is, without a lower limit.
TEST_F(ProgressHelperTest, EveryCoinsWriteRaisesTheEventAfterStoring) {
    auto& progress = ProgressHelper::Instance();
    std::vector<int> seen;
    auto subscription = progress.OnCoinsChange.Subscribe([&] { seen.push_back(progress.Coins()); });
    progress.SetCoins(120);
    progress.SetCoins(120);
    progress.SetCoins(-5);
    EXPECT_EQ(seen, (std::vector<int>{120, 120, -5}));
    EXPECT_EQ(Prefs().GetInt("StoreCredit"), -5);

    subscription.Reset();
    progress.SetCoins(7);
    EXPECT_EQ(seen.size(), 3u);
}

// Unlocking bucket7 again leaves the list unchanged. The leading comma comes from the empty first
// entry, which survives the restart as an entry of its own, and creation must not append floor1
// and bucket1 a second time.
TEST_F(ProgressHelperTest, UnlockedItemsAreStoredOnceInOrderAndReadBackAtStart) {
    auto& progress = ProgressHelper::Instance();
    progress.UnlockItem("bucket7");
    progress.UnlockItem("bucket7");
    progress.UnlockItem("floor2");
    EXPECT_EQ(Prefs().GetString("UnlockedItems"), ",floor1,bucket1,bucket7,floor2");

    auto& restarted = Restart();
    EXPECT_EQ(restarted.UnlockedItems(),
              (std::vector<std::string>{"", "floor1", "bucket1", "bucket7", "floor2"}));
    EXPECT_EQ(Prefs().GetString("UnlockedItems"), ",floor1,bucket1,bucket7,floor2");
}

// ResetProgress() works on the living instance and does not repeat the creation steps: floor1 ends
// up locked and the daily count is 0, not 1. One key remains, the unlocked list stored as empty
// text.
TEST_F(ProgressHelperTest, ResetClearsEveryKeyAndTheUnlockedList) {
    auto& progress = ProgressHelper::Instance();
    progress.SetCurrentLevel(12);
    progress.SetCoins(900);
    progress.UnlockItem("floor2");
    progress.SetCurrentFloorName("floor2");
    progress.SetPurchasedPlusLoops(10);
    progress.SetPurchasedStoreLoopID(1);
    progress.SetLastDailyRewardTime(LocalDateTime{local_days{year{2026} / May / 1}});
    PlayerSettingsManager::SetIsMusicOn(false);
    Prefs().SetString("GALLERY", "[]");

    progress.ResetProgress();

    // The fallback "absent" tells a key stored as empty text from a missing key.
    EXPECT_EQ(Prefs().GetString("UnlockedItems", "absent"), "");
    EXPECT_EQ(Prefs().ToJson().size(), 1u);
    EXPECT_TRUE(progress.UnlockedItems().empty());
    EXPECT_FALSE(progress.IsItemUnlocked("floor1"));
    EXPECT_EQ(progress.CurrentLevel(), 0);
    EXPECT_EQ(progress.Coins(), 0);
    EXPECT_EQ(progress.CurrentFloorName(), "floor1");
    EXPECT_EQ(progress.PurchasedPlusLoops(), 0);
    EXPECT_EQ(progress.PurchasedStoreLoopID(), -1);
    EXPECT_EQ(progress.DailyRewardPlusLoops(), 0);
    EXPECT_FALSE(progress.LastDailyRewardTime().has_value());
    // The catalogue in memory stays until the next start.
    EXPECT_EQ(progress.StoreItems.size(), 53u);

    // The emptied list has no empty first entry, so there is no leading comma here, unlike on a
    // fresh store.
    progress.UnlockItem("bucket2");
    EXPECT_EQ(Prefs().GetString("UnlockedItems"), "bucket2");
}

// Selected names are looked up in the store catalogue and must be of the right kind. floor18 shows
// the difference to the configuration: CrazyCoolFloorMaterial() finds it there, but selecting it
// resolves to nothing because the catalogue does not list it.
TEST_F(ProgressHelperTest, SelectedFloorAndBucketResolveAgainstTheCatalogue) {
    auto& progress = ProgressHelper::Instance();
    EXPECT_EQ(progress.CurrentFloorMaterial(), "Floors/floor1");
    EXPECT_EQ(progress.CurrentPaintingItemTemplate(), "Buckets/bucket1");
    EXPECT_EQ(progress.CrazyCoolFloorMaterial(), "Floors/floor18");
    EXPECT_EQ(progress.Painting3dFloorMaterial(), "Floors/floor6");

    progress.SetCurrentFloorName("floor12");
    progress.SetCurrentBucketName("bucket5_2");
    EXPECT_EQ(progress.CurrentFloorMaterial(), "Floors/floor12");
    EXPECT_EQ(progress.CurrentPaintingItemTemplate(), "Buckets/bucket5_2");

    // Names of the wrong kind, or only in the configuration, resolve to nothing.
    test::LogCapture log;
    progress.SetCurrentFloorName("bucket1");
    progress.SetCurrentBucketName("floor1");
    EXPECT_EQ(progress.CurrentFloorMaterial(), std::nullopt);
    EXPECT_TRUE(
        log.Contains("Warning floor with name:bucket1 does not exists in GameConfiguration"));
    EXPECT_EQ(progress.CurrentPaintingItemTemplate(), std::nullopt);
    progress.SetCurrentFloorName("floor18");
    EXPECT_EQ(progress.CurrentFloorMaterial(), std::nullopt);
}

}  // namespace
}  // namespace game
