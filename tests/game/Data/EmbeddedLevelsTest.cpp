/*
 * Holds the built-in level table to its expected content: the header, a few complete rows, totals
 * and ranges per level type, and its links to unlocks and colour palettes. SetUp parses the table
 * afresh for each test and keeps the rows and logged errors, which the tests then only read.
 * Normal and bonus levels share one numbering while crazy-cool levels have their own, so a row's
 * position and its level number differ. Editing the table means updating the counts and rows
 * expected here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/Data/ColorPaletteProvider.h"
#include "game/Data/Constants.h"
#include "game/Data/LevelDataProvider.h"
#include "game/Data/SheetTable.h"
#include "tests/game/Data/LogCapture.h"

namespace game {
namespace {

using ds::Color;

// The parsed colour is dereferenced without a check, so text must be one that FromHtml accepts.
Color Hex(const char* text) {
    return *Color::FromHtml(text);
}

class EmbeddedLevelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must exist before the parse to catch its messages. It ends with SetUp, so the errors are
        // copied into the fixture.
        test::LogCapture log;
        rows = LevelDataProvider::parseLevelsJSON(Constants::LevelsJSON);
        errors = log.Errors();
    }
    LevelRows rows;
    std::vector<std::string> errors;
};

TEST_F(EmbeddedLevelsTest, ParsesCleanlyWithTheSheetsHeader) {
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(rows.size(), 179u);
    const SheetTable table = SheetTable::Parse(Constants::LevelsJSON);
    // Only the first 18 keys are compared, and there must be at least that many for the iterator
    // arithmetic to be valid. Keys arrive in lower case.
    const std::vector<std::string> leading(table.Keys().begin(), table.Keys().begin() + 18);
    EXPECT_EQ(leading,
              (std::vector<std::string>{
                  "levelname", "leveltype", "loopcount", "canvascolor", "canvasshape", "startcolor",
                  "endcolor", "colorblendduration", "brushsize", "splatterfrequency",
                  "splatteroffset", "baselineoffset", "holecount", "colorpaletteid",
                  "cashrewardmin", "cashrewardmax", "unlockitem", "unlockcolor"}));
    EXPECT_NE(std::string(Constants::LevelsJSON).find("\"LevelConfigurationV1.4.5!A1:"),
              std::string::npos);
}

TEST_F(EmbeddedLevelsTest, TellingRows) {
    // Stops the test here if the count is wrong, since index 178 is used below.
    ASSERT_EQ(rows.size(), 179u);
    // One expected row: index is the position in the table and number the level's own number. A
    // null unlock means the row must have none.
    struct Row {
        int index, number;
        LevelType type;
        int loops;
        const char* canvas;
        CanvasShape shape;
        const char* start;
        float blend;
        std::vector<float> brush;
        float splatter;
        int holes, palette, cashMin, cashMax;
        const char* unlock;
    };
    // The first rows cover each level type. Index 2 is crazy-cool level 1, so index 3 continues
    // the main numbering with 3. The last row is index 178 but level 148, because 31 crazy-cool
    // rows are not counted: 179 - 31 = 148.
    const Row telling[] = {
        {0,
         1,
         LevelType::Normal,
         2,
         "#232124",
         CanvasShape::Normal,
         "#ffffff",
         1,
         {1},
         0,
         1,
         1,
         60,
         75,
         nullptr},
        {1,
         2,
         LevelType::Bonus,
         1,
         "#232124",
         CanvasShape::Normal,
         "#ffffff",
         0.5f,
         {1},
         0,
         2,
         37,
         62,
         78,
         "Restless River"},
        {2,
         1,
         LevelType::CrazyCool,
         2,
         "#232124",
         CanvasShape::Sneakers,
         "#ffffff",
         1,
         {1},
         0.5f,
         3,
         1,
         400,
         400,
         nullptr},
        {3,
         3,
         LevelType::Normal,
         4,
         "#232124",
         CanvasShape::Normal,
         "#00d0dc",
         2,
         {1},
         0,
         1,
         1,
         64,
         81,
         nullptr},
        {178,
         148,
         LevelType::Normal,
         17,
         "#240b36",
         CanvasShape::Normal,
         "#ffaf24",
         8.5f,
         {1.4f},
         0,
         1,
         1,
         814,
         965,
         nullptr},
    };
    for (const Row& want : telling) {
        const LevelData& row = *rows[static_cast<std::size_t>(want.index)];
        SCOPED_TRACE(want.index);
        EXPECT_EQ(row.levelNumber, want.number);
        EXPECT_EQ(row.levelType, want.type);
        EXPECT_EQ(row.loopCount, want.loops);
        EXPECT_EQ(row.canvasColor, Hex(want.canvas));
        EXPECT_EQ(row.canvasShape, want.shape);
        EXPECT_EQ(row.startColor, Hex(want.start));
        // Start and end colour are the same in these rows, so the expected row has a single field
        // for both.
        EXPECT_EQ(row.endColor, Hex(want.start));
        EXPECT_EQ(row.colorBlendDuration, want.blend);
        // Compared exactly, so the parser must produce the same float as the literal, also for
        // 1.4.
        EXPECT_EQ(row.brushSizeList, want.brush);
        EXPECT_EQ(row.splatterFrequency, want.splatter);
        EXPECT_EQ(row.splatterOffset, 0.0f);
        EXPECT_EQ(row.baselineOffset, 0.0f);
        EXPECT_EQ(row.numberOfHoles, want.holes);
        EXPECT_EQ(row.colorpaletteid, want.palette);
        // Stays 1 even where a row has two or three holes, so it says nothing about the palette's
        // number of colours.
        EXPECT_EQ(row.colorCount, 1);
        EXPECT_EQ(row.cashRewardMin, want.cashMin);
        EXPECT_EQ(row.cashRewardMax, want.cashMax);
        if (want.unlock) {
            // Ends the test if there is no unlock, because the lines below dereference it.
            ASSERT_TRUE(row.unlockData);
            EXPECT_EQ(row.unlockData->ItemName, want.unlock);
            EXPECT_EQ(row.unlockData->type, LevelUnlockType::Color);
            EXPECT_EQ(row.unlockData->ItemColor, Hex("#00d0dc"));
        } else {
            EXPECT_FALSE(row.unlockData);
        }
    }
}

TEST_F(EmbeddedLevelsTest, Statistics) {
    std::map<LevelType, int> counts;
    // numbered collects normal and bonus levels together in table order; vip collects the
    // crazy-cool ones.
    std::vector<int> numbered, vip;
    int models = 0, vipSplatter35 = 0;
    for (const auto& row : rows) {
        ++counts[row->levelType];
        if (IsModelShape(row->canvasShape))
            ++models;
        switch (row->levelType) {
            case LevelType::Normal:
                numbered.push_back(row->levelNumber);
                EXPECT_EQ(row->numberOfHoles, 1) << row->levelNumber;
                EXPECT_GE(row->loopCount, 2) << row->levelNumber;
                EXPECT_LE(row->loopCount, 17) << row->levelNumber;
                break;
            case LevelType::Bonus:
                numbered.push_back(row->levelNumber);
                EXPECT_GE(row->numberOfHoles, 2) << row->levelNumber;
                EXPECT_LE(row->numberOfHoles, 8) << row->levelNumber;
                break;
            case LevelType::CrazyCool:
                vip.push_back(row->levelNumber);
                EXPECT_GE(row->numberOfHoles, 2) << row->levelNumber;
                EXPECT_LE(row->numberOfHoles, 8) << row->levelNumber;
                EXPECT_GE(row->loopCount, 1) << row->levelNumber;
                EXPECT_LE(row->loopCount, 3) << row->levelNumber;
                // The reward is one fixed sum, so the two limits checked on the minimum hold for
                // the maximum as well.
                EXPECT_EQ(row->cashRewardMin, row->cashRewardMax) << row->levelNumber;
                EXPECT_GE(row->cashRewardMin, 100) << row->levelNumber;
                EXPECT_LE(row->cashRewardMin, 1500) << row->levelNumber;
                // 3.5 has an exact float value, so direct comparison is reliable.
                if (row->splatterFrequency == 3.5f)
                    ++vipSplatter35;
                break;
        }
    }
    // The three totals add up to the whole table: 125 + 23 + 31 = 179.
    EXPECT_EQ(counts[LevelType::Normal], 125);
    EXPECT_EQ(counts[LevelType::Bonus], 23);
    EXPECT_EQ(counts[LevelType::CrazyCool], 31);
    EXPECT_EQ(models, 17);
    // Integer division gives 15, so at least 16 of the 31 rows, more than half, must have this
    // frequency.
    EXPECT_GT(vipSplatter35, 31 / 2);
    // 148 is the 125 normal plus the 23 bonus levels. Both lists must run from 1 without gaps or
    // repeats.
    std::vector<int> expectedNumbers(148), expectedVip(31);
    for (int i = 0; i < 148; ++i)
        expectedNumbers[static_cast<std::size_t>(i)] = i + 1;
    for (int i = 0; i < 31; ++i)
        expectedVip[static_cast<std::size_t>(i)] = i + 1;
    EXPECT_EQ(numbered, expectedNumbers);  // one numbering, in table order
    EXPECT_EQ(vip, expectedVip);
    // Collects the distinct loop counts of one type in ascending order, so the first is the lowest
    // and the last the highest.
    const auto loops = [&](LevelType type) {
        std::set<int> goals;
        for (const auto& row : rows) {
            if (row->levelType == type)
                goals.insert(row->loopCount);
        }
        return goals;
    };
    // Shows that the limits 2 and 17 checked row by row above are actually reached. The temporary
    // set lives until the end of the full expression, so reading through its iterator is valid.
    EXPECT_EQ(*loops(LevelType::Normal).begin(), 2);
    EXPECT_EQ(*loops(LevelType::Normal).rbegin(), 17);
    EXPECT_EQ(loops(LevelType::CrazyCool), (std::set<int>{1, 2, 3}));
}

TEST_F(EmbeddedLevelsTest, ThereIsAlwaysANextUnlockBeforeTheLastRow) {
    // The menu's bar heads for the first unlock at or after the level being played.
    int next = -1;
    // Walking backwards keeps next at the nearest unlock at or after i. The last row is skipped
    // because it has no unlock, as the rows checked above show. The walk starts at index 177 with
    // next still -1, so that row must have an unlock itself.
    for (int i = static_cast<int>(rows.size()) - 2; i >= 0; --i) {
        if (rows[static_cast<std::size_t>(i)]->unlockData)
            next = i;
        EXPECT_NE(next, -1) << "no unlock at or after index " << i;
    }
}

TEST_F(EmbeddedLevelsTest, MultiHoleRowsNameAPaletteForTheirHoleCount) {
    // Used without parsing first, so the shared provider must hold the embedded palettes when this
    // test runs.
    const auto& palettes = ColorPaletteProvider::Instance();
    for (const auto& row : rows) {
        if (row->levelType == LevelType::Normal)
            continue;
        // Picks the list to search. Bonus level 2, for example, has two holes and names palette
        // 37, which is looked up among the bonus palettes.
        const bool bonus = row->levelType == LevelType::Bonus;
        const ColorPalette* palette = palettes.FindForLevel(bonus, row->colorpaletteid);
        SCOPED_TRACE(row->levelNumber);
        // Applies to the first crazy-cool level as well: its palette must exist, and only the hole
        // count is exempt below.
        ASSERT_NE(palette, nullptr);
        // The first crazy-cool level leaves its palette to the chooser.
        if (row->levelType == LevelType::CrazyCool && row->levelNumber == 1)
            continue;
        EXPECT_EQ(palette->holeCount, row->numberOfHoles);
    }
}

}  // namespace
}  // namespace game
