/*
 * Checks the store's item list, first as loaded from the shipped asset and then as parsed from a
 * small JSON text with deliberate mistakes. Load yields an optional, so the first test stops
 * before dereferencing it when nothing came back. FromJson yields a plain configuration, and bad
 * input shows up as fewer items or default fields.
 */
#include "game/Data/GameConfiguration.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace game {
namespace {

TEST(GameConfiguration, ShippedAssetDefinesEveryItemOnceWithItsAssets) {
    const auto configuration = GameConfiguration::Load();
    ASSERT_TRUE(configuration.has_value());
    ASSERT_EQ(configuration->storeItems.size(), 54u);
    std::set<std::string> names;
    for (const auto& item : configuration->storeItems) {
        SCOPED_TRACE(item.Name);
        // insert returns false in second for a name already in the set, so a duplicate fails here.
        EXPECT_TRUE(names.insert(item.Name).second);
        EXPECT_FALSE(item.DisplayName.empty());
        EXPECT_FALSE(item.Icon.empty());
        // A floor must name a material and any other type a model; the field the type does not use
        // goes unchecked.
        EXPECT_FALSE((item.Type == StoreItemType::Floor ? item.Material : item.Model).empty());
        EXPECT_EQ(item.IsUnlocked, item.Name == "floor1" || item.Name == "bucket1");
    }
    ASSERT_NE(configuration->Find(StoreItemType::Floor, "floor18"), nullptr);
    ASSERT_NE(configuration->Find(StoreItemType::Floor, "floor6"), nullptr);
    // Find matches type and name together: floor6 exists, but not as a bucket.
    EXPECT_EQ(configuration->Find(StoreItemType::Bucket, "floor6"), nullptr);
}

TEST(GameConfiguration, ItemsWithoutNameOrKnownTypeAreLeftOut) {
    const auto json = nlohmann::json::parse(R"({"storeItems": [
        {"Name": "floor1", "Type": "Floor", "Material": "Floors/floor1", "IsUnlocked": true},
        {"Name": "bucket1", "Type": 1, "Model": "Buckets/bucket1"},
        {"Name": "", "Type": "Floor"},
        {"Name": "hat1", "Type": "Hat"},
        {"Name": "bucket2", "Type": 7},
        {"Name": "bucket3"},
        "bucket4",
        {"Name": "bucket5", "Type": "Bucket", "IsUnlocked": "yes", "Icon": 3}
    ]})");
    const auto configuration = GameConfiguration::FromJson(json);
    // The first, second and last entries survive. Type may be a word or a number, 1 being Bucket,
    // while a wrongly typed IsUnlocked or Icon takes its default and keeps the item.
    ASSERT_EQ(configuration.storeItems.size(), 3u);
    EXPECT_EQ(configuration.storeItems[0].Name, "floor1");
    EXPECT_TRUE(configuration.storeItems[0].IsUnlocked);
    EXPECT_EQ(configuration.storeItems[0].Price, 10);
    EXPECT_EQ(configuration.storeItems[1].Type, StoreItemType::Bucket);
    EXPECT_EQ(configuration.storeItems[1].Model, "Buckets/bucket1");
    EXPECT_EQ(configuration.storeItems[2].Name, "bucket5");
    EXPECT_FALSE(configuration.storeItems[2].IsUnlocked);
    EXPECT_EQ(configuration.storeItems[2].Icon, "");

    // Valid JSON of the wrong shape gives an empty list, not an exception.
    for (const char* text : {"[]", "{}", R"({"storeItems": {}})", "null"}) {
        EXPECT_TRUE(GameConfiguration::FromJson(nlohmann::json::parse(text)).storeItems.empty());
    }
}

}  // namespace
}  // namespace game
