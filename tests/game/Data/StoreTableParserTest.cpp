/*
 * Pins down how StoreTableParser turns spreadsheet JSON into store items and loop packs. An item
 * row is joined by name with a GameConfiguration entry: price and flags come from the sheet, the
 * display name and kind from the configuration. Text that is no sheet table gives an empty
 * optional, whereas a bad row is logged with its index and skipped, so an empty list is still a
 * result. The helpers build small configurations and sheets in memory, and the first test runs on
 * the embedded table and the shipped configuration.
 */
#include "game/Data/StoreTableParser.h"

#include "game/Data/Constants.h"
#include "tests/game/Data/ProgressFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace game {
namespace {

// Makes one configuration item per name, in the given order. The kind follows from the start of
// the name: "floor" gives a floor, anything else a bucket, so "floorX" would be a floor and
// "Floor1" a bucket.
GameConfiguration ConfigurationOf(std::initializer_list<const char*> names) {
    GameConfiguration configuration;
    for (const char* name : names) {
        StoreItem item;
        item.Name = name;
        item.DisplayName = std::string("Display ") + name;
        item.Type =
            std::string(name).rfind("floor", 0) == 0 ? StoreItemType::Floor : StoreItemType::Bucket;
        configuration.storeItems.push_back(item);
    }
    return configuration;
}

using Rows = std::vector<std::vector<std::string>>;

// Wraps the rows in the same JSON shape as a spreadsheet reply; the first row is the header.
std::string Sheet(const Rows& values) {
    return nlohmann::json{
        {"range", "StoreItems!A1:Y1017"}, {"majorDimension", "ROWS"}, {"values", values}}
        .dump();
}

std::vector<std::string> Names(const std::vector<StoreItem>& items) {
    std::vector<std::string> names;
    for (const auto& item : items) names.push_back(item.Name);
    return names;
}

TEST(StoreTableParser, EmbeddedTableWithShippedConfigurationGivesTheWholeCatalogue) {
    const auto configuration = GameConfiguration::Load();
    ASSERT_TRUE(configuration.has_value());
    std::vector<std::string> unlocked;
    // The callback receives the names of items that start out unlocked. Here it is told of floor1
    // and bucket1, the two starting items, in catalogue order.
    const auto items = StoreTableParser::ParseStoreItems(
        Constants::StoreItemsJSON, *configuration,
        [&](const std::string& name) { unlocked.push_back(name); });
    ASSERT_TRUE(items.has_value());
    ASSERT_EQ(items->size(), 53u);

    const auto names = Names(*items);
    const std::vector<std::string> expectedStart = {"floor1", "floor2", "floor8", "floor3"};
    EXPECT_TRUE(std::equal(expectedStart.begin(), expectedStart.end(), names.begin()));
    EXPECT_EQ(names[16], "floor17");
    EXPECT_EQ(names[17], "bucket1");
    EXPECT_EQ(names.back(), "bucket15_2");
    const auto firstBucket = std::find_if(items->begin(), items->end(), [](const StoreItem& item) {
        return item.Type == StoreItemType::Bucket;
    });
    // Floors fill indexes 0 to 16 and buckets the rest, 53 - 17 = 36 of them, with no mixing.
    // ProgressHelper keeps this order in StoreItems.
    EXPECT_EQ(firstBucket - items->begin(), 17);
    EXPECT_TRUE(std::all_of(firstBucket, items->end(), [](const StoreItem& item) {
        return item.Type == StoreItemType::Bucket;
    }));
    EXPECT_EQ(std::count(names.begin(), names.end(), "floor18"), 0);
    EXPECT_EQ(unlocked, (std::vector<std::string>{"floor1", "bucket1"}));

    struct Expected {
        const char* name;
        int price;
        bool rv, daily, lockedForDaily;
        const char* displayName;
    };
    const Expected rows[] = {
        {"floor1", 0, false, false, false, "Dark straight floor"},
        {"floor13", 138000, false, false, false, "Gold pattern"},  // empty sixth cell, extra cells
        {"floor17", 175000, false, false, false, "Vintage Tiles 2"},
        {"bucket2", 0, true, false, false, "Coper Bucket"},
        {"bucket3", 0, true, false, false, "Silver Bucket"},  // empty sixth cell, extra cells
        {"bucket12", 0, false, true, true, "Spray Bottle Blue"},
        {"bucket5_2", 47000, false, false, false, "Dragon Red"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto it = std::find(names.begin(), names.end(), row.name);
        ASSERT_NE(it, names.end());
        // names was built from items in the same order, so the offset found in one is valid in the
        // other.
        const auto& item = (*items)[static_cast<std::size_t>(it - names.begin())];
        EXPECT_EQ(item.Price, row.price);
        EXPECT_EQ(item.CanClaimWithRV, row.rv);
        EXPECT_EQ(item.AvailableForDailyReward, row.daily);
        EXPECT_EQ(item.IsLockedForDaily, row.lockedForDaily);
        EXPECT_EQ(item.DisplayName, row.displayName);
        EXPECT_FALSE(item.Icon.empty());
    }
}

// Rows are numbered with the header as 0, so the first data row is 1. A price must be a whole
// 32-bit number: 99999999999 is above 2147483647 and fails, while " -7 " passes with its blanks
// and its sign. Flags read true for both "TRUE" and "true".
TEST(StoreTableParser, BadRowsAreLoggedWithTheirIndexAndSkipped) {
    const auto configuration = ConfigurationOf({"floor1", "floor2", "bucket1", "bucket2"});
    const Rows values = {
        {"Store item", "Item name", "Store price", "Claim with RV"},
        {"floor1", "A", "5", "TRUE"},
        {"floorX", "Unknown item", "5"},  // 2: no configuration item of that name
        {"floor2", "B", "cheap"},         // 3: price not an integer
        {"bucket1", "C"},                 // 4: price cell missing
        {"Floor1", "D", "1"},             // 5: names match case-sensitively
        {"bucket1", "E", "1,000"},        // 6: no group separators in prices
        {"bucket1", "F", "99999999999"},  // 7: beyond 32 bits
        {"bucket2", "G", " -7 ", "true"},
    };
    test::LogCapture log;
    const auto items = StoreTableParser::ParseStoreItems(Sheet(values), configuration, nullptr);
    ASSERT_TRUE(items.has_value());
    EXPECT_EQ(Names(*items), (std::vector<std::string>{"floor1", "bucket2"}));
    EXPECT_EQ((*items)[0].Price, 5);
    EXPECT_TRUE((*items)[0].CanClaimWithRV);
    EXPECT_EQ((*items)[1].Price, -7);
    EXPECT_TRUE((*items)[1].CanClaimWithRV);
    for (int row = 2; row <= 7; ++row) {
        EXPECT_TRUE(log.Contains("Error parsing StoreItem:" + std::to_string(row))) << row;
    }
    // The good rows must not be reported. Matching by part of the text works because there are
    // just 8 data rows; a message for row 10 would also contain "StoreItem:1".
    EXPECT_FALSE(log.Contains("Error parsing StoreItem:1"));
    EXPECT_FALSE(log.Contains("Error parsing StoreItem:8"));
}

// Headers are compared without blanks and case, so "STORE PRICE" and "storeItem" are found at
// whatever position they stand. The two kinds of missing column differ: a flag falls back to
// false, while a missing price makes the row fail.
TEST(StoreTableParser, ColumnsAreFoundByKeyAndMissingOnesFailOrReadFalse) {
    const auto configuration = ConfigurationOf({"floor1", "bucket1"});

    // Reordered and oddly spaced headers still match; the absent flag columns read false.
    const Rows reordered = {{"STORE PRICE", "Is Locked  For Daily Reward", "storeItem"},
                            {"30", "TRUE", "bucket1"},
                            {"40", "", "floor1"}};
    auto items = StoreTableParser::ParseStoreItems(Sheet(reordered), configuration, nullptr);
    ASSERT_TRUE(items.has_value());
    ASSERT_EQ(items->size(), 2u);
    EXPECT_EQ((*items)[0].Name, "bucket1");
    EXPECT_EQ((*items)[0].Price, 30);
    EXPECT_TRUE((*items)[0].IsLockedForDaily);
    EXPECT_FALSE((*items)[0].CanClaimWithRV);
    EXPECT_FALSE((*items)[0].AvailableForDailyReward);
    // An empty flag cell reads false, just like an absent column.
    EXPECT_FALSE((*items)[1].IsLockedForDaily);

    // Without a "Store price" column every row fails.
    test::LogCapture log;
    const Rows noPrice = {{"Store item", "Claim with RV"}, {"floor1", "TRUE"}, {"bucket1"}};
    items = StoreTableParser::ParseStoreItems(Sheet(noPrice), configuration, nullptr);
    // The text is a proper table, so there is a result, but with no usable row its list is empty.
    ASSERT_TRUE(items.has_value());
    EXPECT_TRUE(items->empty());
    EXPECT_TRUE(log.Contains("Error parsing StoreItem:1"));
    EXPECT_TRUE(log.Contains("Error parsing StoreItem:2"));
}

TEST(StoreTableParser, UnlistedConfigurationItemsAreOfferedOnlyWhenAsked) {
    auto configuration = ConfigurationOf({"floor1", "floor18", "bucket1"});
    // Index 2 is bucket1, the third name passed above.
    configuration.storeItems[2].IsUnlocked = true;
    const Rows values = {{"Store item", "Store price"}, {"bucket1", "0"}};
    std::vector<std::string> unlocked;
    const auto unlock = [&](const std::string& name) { unlocked.push_back(name); };

    auto items = StoreTableParser::ParseStoreItems(Sheet(values), configuration, unlock);
    EXPECT_EQ(Names(*items), (std::vector<std::string>{"bucket1"}));

    // Starts after the first build, so the warning it holds comes from the second.
    test::LogCapture log;
    // The last argument asks for unlisted items too. They follow the listed ones in configuration
    // order, so bucket1 comes first although it stands last in the configuration, and the unlisted
    // floor1 gets a price of 10.
    items = StoreTableParser::ParseStoreItems(Sheet(values), configuration, unlock, true);
    EXPECT_EQ(Names(*items), (std::vector<std::string>{"bucket1", "floor1", "floor18"}));
    EXPECT_EQ((*items)[1].Price, 10);
    EXPECT_TRUE(log.Contains("Missing store item definition in JSONs:floor18"));
    // Only listed items unlock, once per build.
    EXPECT_EQ(unlocked, (std::vector<std::string>{"bucket1", "bucket1"}));
}

// Items and packs share this rule: no table means no result, which differs from a table without
// usable rows. A remote refresh depends on it to keep the old catalogue when the reply is, for
// example, an error object.
TEST(StoreTableParser, TextsThatAreNotSheetTablesGiveNoResult) {
    const auto configuration = ConfigurationOf({"floor1"});
    for (const char* text : {"", "not json", "{\"error\": {\"code\": 403}}", "[]",
                             "{\"values\": \"rows\"}", "{\"values\": [\"header\"]}"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(StoreTableParser::ParseStoreItems(text, configuration, nullptr).has_value());
        EXPECT_FALSE(StoreTableParser::ParseStoreLoops(text).has_value());
    }
}

// The loop count is the number after the first "+" in the pack name, up to the next "+" or the
// end. Blanks around it are accepted, so "Loop + 9" gives 9, and the full name is kept as it was.
TEST(StoreTableParser, LoopPacksReadTheirCountFromTheName) {
    auto loops = StoreTableParser::ParseStoreLoops(Constants::StoreLoopsJSON5);
    ASSERT_TRUE(loops.has_value());
    ASSERT_EQ(loops->size(), 9u);
    const int prices[] = {100, 250, 500, 1200, 2500, 5200, 10500, 22000, 50000};
    for (std::size_t i = 0; i < loops->size(); ++i) {
        // Pack i gives 5 * (i + 1) loops, from 5 at index 0 to 45 at index 8.
        EXPECT_EQ((*loops)[i].Name, "Loop +" + std::to_string(5 * (i + 1)));
        EXPECT_EQ((*loops)[i].LoopNumber, static_cast<int>(5 * (i + 1)));
        EXPECT_EQ((*loops)[i].Price, prices[i]);
    }

    const Rows values = {
        {"Loop Name", "Store Price"},
        {"Loop +5+bonus", "10"},  // count ends at the next "+"
        {"Loop 5", "10"},         // 2: no "+"
        {"Loop +five", "10"},     // 3
        {"Loop +7", "free"},      // 4
        {"Loop +8"},              // 5: no price
        {"Loop + 9", "20"},
    };
    test::LogCapture log;
    loops = StoreTableParser::ParseStoreLoops(Sheet(values));
    ASSERT_TRUE(loops.has_value());
    // Of the 6 data rows the first and the last are good; rows 2 to 5 each lack a usable count or
    // price and are logged under their own index.
    ASSERT_EQ(loops->size(), 2u);
    EXPECT_EQ((*loops)[0].LoopNumber, 5);
    EXPECT_EQ((*loops)[0].Name, "Loop +5+bonus");
    EXPECT_EQ((*loops)[1].LoopNumber, 9);
    for (int row = 2; row <= 5; ++row) {
        EXPECT_TRUE(log.Contains("Error parsing StoreLoop:" + std::to_string(row))) << row;
    }
}

}  // namespace
}  // namespace game
