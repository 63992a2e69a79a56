/*
 * Checks the JSON text that LevelDump produces for one level or for the whole table. A single
 * level goes through the past-the-end rule, so index 179 comes out renumbered, while the full dump
 * lists the rows as the table holds them. Each result is parsed back, so the checks do not depend
 * on spacing or key order.
 */
#include "game/Data/LevelDump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace game {
namespace {

TEST(LevelDumpTest, OneLevelAsAFreshStoreSeesIt) {
    const auto first = nlohmann::json::parse(LevelDump::Level(0));
    EXPECT_EQ(first["levelNumber"], 1);
    EXPECT_EQ(first["levelType"], "Normal");
    // Colours are written as upper-case hex with the alpha byte last, even when opaque.
    EXPECT_EQ(first["canvasColor"], "#232124FF");
    EXPECT_EQ(first["brushSizeList"], nlohmann::json::array({1.0}));
    // A level that unlocks nothing still has the key, with a JSON null as its value.
    EXPECT_EQ(first["unlockData"], nullptr);

    const auto past = nlohmann::json::parse(LevelDump::Level(179));
    EXPECT_EQ(past["levelNumber"], 149);
    EXPECT_EQ(past["loopCount"], 18 + 1);  // a fresh store holds one daily loop
    EXPECT_EQ(past["cashRewardMin"], 1074);
    EXPECT_EQ(past["cashRewardMax"], 1253);
    EXPECT_EQ(past["brushSizeList"], nlohmann::json::array({1.4}));

    const auto bonus = nlohmann::json::parse(LevelDump::Level(1));
    EXPECT_EQ(bonus["unlockData"],
              (nlohmann::json{
                  {"type", "Color"}, {"ItemName", "Restless River"}, {"ItemColor", "#00D0DCFF"}}));
    EXPECT_EQ(LevelDump::Level(-1), "null");
    // Dumping leaves the shared rows as a fresh start finds them.
    EXPECT_EQ(LevelDataProvider::Instance().Levels()[0]->levelNumber, 1);
}

TEST(LevelDumpTest, AllRowsInTableOrder) {
    const auto rows = nlohmann::json::parse(LevelDump::All());
    ASSERT_EQ(rows.size(), 179u);
    EXPECT_EQ(rows[2]["levelType"], "CrazyCool");
    EXPECT_EQ(rows[2]["canvasShape"], "Sneakers");
    // The last row keeps its own number, 148, which is also the cycle length: level 1 becomes 149
    // in the test above.
    EXPECT_EQ(rows[178]["levelNumber"], 148);
    EXPECT_EQ(rows[178]["colorBlendDuration"], 8.5);
}

}  // namespace
}  // namespace game
