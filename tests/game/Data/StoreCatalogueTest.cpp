/*
 * Exercises the store side of ProgressHelper: the catalogue and loop packs built at creation, what
 * the player can afford, the refresh over the web, and the values that depend on the level table.
 * The fixture adds a fake web client and endpoint settings to the fresh preference file, so a
 * refresh is answered from the reply set by the test. ProgressHelper and LevelDataProvider work
 * together here: progress queries look up level rows, and rows past the end of the table take
 * their extra loops from the progress store.
 */
#include "engine/Platform/Assets.h"
#include "engine/Platform/WebClient.h"
#include "game/Data/LevelDataProvider.h"
#include "game/Data/ProgressHelper.h"
#include "game/Data/SheetEndpoint.h"
#include "tests/game/Data/FakeWebClient.h"
#include "tests/game/Data/ProgressFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game {
namespace {

class StoreCatalogueTest : public test::ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        web = &test::FakeWebClient::Install();
        // The blank, the slash and the ampersand are there to show that id and key are escaped
        // when the request address is built.
        SheetEndpoint::Configure({"https://sheets.example", "sheet id/1", "key&x"});
    }
    void TearDown() override {
        // The progress store goes first, so a request still open is cancelled while the fake
        // client is in place.
        ProgressFixture::TearDown();
        SheetEndpoint::Configure({});
        ds::WebClient::SetInstance(nullptr);
    }
    // The next request is answered at once with this reply.
    void Reply(long code, const std::string& body) {
        web->response = ds::WebResponse{code, body, ""};
    }
    // Set in SetUp(); the fixture does not free it.
    test::FakeWebClient* web = nullptr;
};

// The catalogue has 17 floors at indexes 0 to 16, followed by 36 buckets from index 17 on.
TEST_F(StoreCatalogueTest, CreationBuildsTheEmbeddedCatalogueAndLoopPacks) {
    auto& progress = ProgressHelper::Instance();
    ASSERT_EQ(progress.StoreItems.size(), 53u);
    EXPECT_EQ(progress.StoreItems.front().Name, "floor1");
    EXPECT_EQ(progress.StoreItems[17].Name, "bucket1");
    EXPECT_EQ(progress.StoreItems.back().Name, "bucket15_2");
    ASSERT_EQ(progress.StoreLoops.size(), 9u);
    EXPECT_EQ(progress.MaxPlusLoops, 45);
}

// The purchased id is an index into the packs, and the next pack is the one after it. With id 3
// the next is index 4 at a price of 2500, so exactly 2500 coins are enough; with id 0 the price is
// 250 and 249 coins are not. Id 8 is the last pack, so nothing is left to buy however many coins
// there are, and 20 is treated as 8.
TEST_F(StoreCatalogueTest, LoopPackNavigationAndAvailabilityFollowThePurchases) {
    struct Case {
        int purchasedId;
        int coins;
        bool available;
        const char* current;
        const char* next;
    };
    const Case cases[] = {
        {-1, 100, true, nullptr, "Loop +5"},         {-1, 99, false, nullptr, "Loop +5"},
        {0, 300, true, "Loop +5", "Loop +10"},       {0, 249, false, "Loop +5", "Loop +10"},
        {3, 2500, true, "Loop +20", "Loop +25"},     {8, 1'000'000, false, "Loop +45", nullptr},
        {20, 1'000'000, false, "Loop +45", nullptr},
    };
    auto& progress = ProgressHelper::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.purchasedId);
        progress.SetPurchasedStoreLoopID(c.purchasedId);
        progress.SetCoins(c.coins);
        EXPECT_EQ(progress.IsAnyLoopAvailable(), c.available);
        const StoreLoop* current = progress.CurrentPurchasedPlusLoopsObject();
        const StoreLoop* next = progress.NextPurchasedPlusLoopsObject();
        // Null pointers are turned into "none" on both sides, so a missing pack can be compared
        // like a name.
        EXPECT_EQ(current ? current->Name : "none", c.current ? c.current : "none");
        EXPECT_EQ(next ? next->Name : "none", c.next ? c.next : "none");
    }
}

TEST_F(StoreCatalogueTest, LockedItemsWithinTheBalanceLightTheShopBadge) {
    auto& progress = ProgressHelper::Instance();
    // Locked free items (rewarded-video and daily-wheel ones) count even with no coins.
    EXPECT_TRUE(progress.IsAnyShopItemAvailable());
    // With the free items unlocked, just the priced ones stay locked, and the badge then depends
    // on the balance. The cheapest of them costs 50, which puts the limit between 49 and 50 coins.
    for (const auto& item : progress.StoreItems) {
        if (item.Price == 0)
            progress.UnlockItem(item.Name);
    }
    EXPECT_FALSE(progress.IsAnyShopItemAvailable());
    progress.SetCoins(49);
    EXPECT_FALSE(progress.IsAnyShopItemAvailable());
    progress.SetCoins(50);  // "bucket6"
    EXPECT_TRUE(progress.IsAnyShopItemAvailable());
}

// Three replies in a row: an error status, a success status with a body that is no table, and a
// real table. The first two still complete the result, with replaced false and the 53 old items,
// so a caller waiting for it is not left hanging.
TEST_F(StoreCatalogueTest, RemoteRefreshReplacesTheCatalogueOnlyWithASheetTable) {
    auto& progress = ProgressHelper::Instance();
    Reply(403, R"({"error": {"code": 403}})");
    auto failed = progress.LoadRemoteStoreItems();
    ASSERT_EQ(web->requests.size(), 1u);
    EXPECT_EQ(web->requests[0]->request.method, "GET");
    EXPECT_EQ(web->requests[0]->request.url,
              "https://sheets.example/v4/spreadsheets/sheet%20id%2F1/values/StoreItems"
              "?key=key%26x&majorDimension=ROWS");
    ASSERT_TRUE(failed.Ready());
    EXPECT_FALSE(failed.Value().replaced);
    EXPECT_EQ(failed.Value().items.size(), 53u);

    Reply(200, "<html>maintenance</html>");
    auto notASheet = progress.LoadRemoteStoreItems();
    ASSERT_TRUE(notASheet.Ready());
    EXPECT_FALSE(notASheet.Value().replaced);
    EXPECT_EQ(progress.StoreItems.size(), 53u);

    Reply(200, R"({"range": "StoreItems!A1:Y3", "majorDimension": "ROWS", "values": [
        ["Store item", "Item name", "Store price", "Claim with RV"],
        ["bucket2", "Coper Bucket", "75", "FALSE"],
        ["nope", "Unknown", "1"],
        ["floor2", "Light straight floor", "5"]]})");
    // The header is not counted and "nope" has no configuration item, so 2 of the 3 rows remain.
    // They keep the order of the sheet, which puts a bucket before a floor, and nothing of the old
    // 53 items is kept.
    auto refreshed = progress.LoadRemoteStoreItems();
    ASSERT_TRUE(refreshed.Ready());
    EXPECT_TRUE(refreshed.Value().replaced);
    ASSERT_EQ(progress.StoreItems.size(), 2u);
    EXPECT_EQ(progress.StoreItems[0].Name, "bucket2");
    EXPECT_EQ(progress.StoreItems[0].Price, 75);
    EXPECT_FALSE(progress.StoreItems[0].CanClaimWithRV);
    EXPECT_EQ(refreshed.Value().items.size(), 2u);
}

TEST_F(StoreCatalogueTest, RemoteRefreshIsCancelledWithTheProgressStore) {
    // Holds the request open, so that the store can be destroyed while the reply is still due.
    web->answerAtOnce = false;
    auto pending = ProgressHelper::Instance().LoadRemoteStoreItems();
    ASSERT_EQ(web->requests.size(), 1u);
    ProgressHelper::DestroyInstance();
    EXPECT_TRUE(*web->requests[0]->cancelled);
    // A cancelled refresh stays without a result; code waiting for it must not count on an answer.
    EXPECT_FALSE(pending.Ready());

    // Without endpoint settings nothing is sent and the catalogue stays.
    SheetEndpoint::Configure({});
    // Instance() builds a new store here, which is why the full catalogue of 53 is back. The
    // request count still stands at 1 from the cancelled one.
    auto unconfigured = ProgressHelper::Instance().LoadRemoteStoreItems();
    EXPECT_EQ(web->requests.size(), 1u);
    ASSERT_TRUE(unconfigured.Ready());
    EXPECT_FALSE(unconfigured.Value().replaced);
    EXPECT_EQ(unconfigured.Value().items.size(), 53u);
}

TEST_F(StoreCatalogueTest, MissingConfigurationLeavesAnEmptyCatalogue) {
    test::LogCapture log;
    const auto assets = ds::Assets::Root();
    // The test's own folder has no GameConfiguration. The configuration is read while the instance
    // is being created, so the old root can be put back right after that and later tests find
    // their assets again. Loop packs do not depend on the configuration and are still complete.
    ds::Assets::SetRoot(folder);
    auto& progress = ProgressHelper::Instance();
    ds::Assets::SetRoot(assets);
    EXPECT_TRUE(log.Contains("ERROR ProgressHelper cannot find GameConfiguration"));
    EXPECT_TRUE(progress.StoreItems.empty());
    EXPECT_EQ(progress.StoreLoops.size(), 9u);
    EXPECT_EQ(progress.CrazyCoolFloorMaterial(), "");
    EXPECT_EQ(progress.CurrentFloorMaterial(), std::nullopt);
}

// Level-table queries run against the embedded level table: index 1 is a bonus level, index 2
// a crazy-cool one.
TEST_F(StoreCatalogueTest, LastCompletedNonSpecialLevelSkipsOnlyCrazyCoolLevels) {
    LevelDataProvider::ReloadLevels();
    auto& progress = ProgressHelper::Instance();
    const auto& levels = LevelDataProvider::Instance().Levels();
    ASSERT_GE(levels.size(), 4u);
    // The expected indexes below rest on these two rows, so a changed level table stops the test
    // here instead of giving puzzling mismatches.
    ASSERT_EQ(levels[1]->levelType, LevelType::Bonus);
    ASSERT_EQ(levels[2]->levelType, LevelType::CrazyCool);

    struct Case {
        int currentLevel;
        int expectedIndex;
    };
    // The search starts one below the current level and steps back over crazy-cool rows. From 3 it
    // skips index 2 and lands on 1, a bonus level, which does count; from 4 it takes 3 at once. At
    // 0 nothing has been completed and the first row is returned, and -2 is read as 0.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 1}, Case{4, 3}, Case{-2, 0}}) {
        SCOPED_TRACE(c.currentLevel);
        progress.SetCurrentLevel(c.currentLevel);
        EXPECT_EQ(progress.GetLastCompletedNonSpecialLevel(), levels[c.expectedIndex]);
    }

    progress.SetCurrentLevel(3);
    EXPECT_EQ(progress.GetCurrentLevel(), levels[3]);
    EXPECT_EQ(progress.GetPreviousLevel(), levels[2]);
    progress.SetCurrentLevel(0);
    EXPECT_EQ(progress.GetPreviousLevel(), nullptr);
}

TEST_F(StoreCatalogueTest, ProgressBarAndNextUnlockFollowTheLevelTable) {
    LevelDataProvider::ReloadLevels();
    auto& progress = ProgressHelper::Instance();
    const auto& levels = LevelDataProvider::Instance().Levels();
    std::vector<int> unlockIndexes;
    // Collects the rows that carry an unlock, leaving out index 0, so the expectations follow the
    // table instead of fixed level numbers.
    for (std::size_t i = 1; i < levels.size(); ++i) {
        if (levels[i]->unlockData)
            unlockIndexes.push_back(static_cast<int>(i));
    }
    ASSERT_GE(unlockIndexes.size(), 2u);
    const int first = unlockIndexes[0];
    const int second = unlockIndexes[1];

    progress.SetCurrentLevel(first);
    // The bar counts the levels from the start up to and including the first unlock row. If that
    // row were index 4, there would be 5 levels with 4 done, giving 4 / 5 = 0.8. The unlock of the
    // current level itself still counts as the next one.
    EXPECT_FLOAT_EQ(progress.CurrentProgress(), static_cast<float>(first) / (first + 1));
    ASSERT_TRUE(progress.GetNextUnlock().has_value());
    EXPECT_EQ(progress.GetNextUnlock()->ItemName, levels[first]->unlockData->ItemName);

    // One level further a new stretch begins, so the bar is back at 0 and the second unlock is
    // next.
    progress.SetCurrentLevel(first + 1);
    EXPECT_FLOAT_EQ(progress.CurrentProgress(), 0.0f);
    EXPECT_EQ(progress.GetNextUnlock()->ItemName, levels[second]->unlockData->ItemName);

    // Past the last row there is no unlock ahead, and the bar must give 0 for that.
    progress.SetCurrentLevel(static_cast<int>(levels.size()));
    EXPECT_FALSE(progress.GetNextUnlock().has_value());
    EXPECT_FLOAT_EQ(progress.CurrentProgress(), 0.0f);
}

TEST_F(StoreCatalogueTest, PastTheEndLevelsAddTheStoredExtraLoops) {
    LevelDataProvider::ReloadLevels();
    auto& progress = ProgressHelper::Instance();
    progress.SetPurchasedPlusLoops(10);
    progress.SetDailyRewardPlusLoops(2);
    // The row count is also the first index past the end; GetLevel() still returns a row for it.
    const int count = static_cast<int>(LevelDataProvider::Instance().Levels().size());
    const auto row = LevelDataProvider::Instance().GetLevel(count);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->levelType, LevelType::Normal);
    // 18 loops of the row itself plus 10 bought and 2 daily ones give 30.
    EXPECT_EQ(row->loopCount, 18 + 12);

    // Without a progress store the table falls back to no extra loops.
    ProgressHelper::DestroyInstance();
    // The row is worked out again at each call, so the same index now gives 18 without the 12
    // extra loops.
    EXPECT_EQ(LevelDataProvider::Instance().GetLevel(count)->loopCount, 18);
}

}  // namespace
}  // namespace game
