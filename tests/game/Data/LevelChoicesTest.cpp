/*
 * Checks the helpers that change or inspect a single LevelData row: colour picks, column counts,
 * hole size and palette. Each test builds its own row in memory, so no level table is loaded and
 * no test depends on another. The helpers write into the row they are given, and the checks read
 * its fields back.
 */
#include "game/Data/LevelChoices.h"

#include <gtest/gtest.h>

#include "game/Data/ColorPalette.h"
#include "game/Data/LevelData.h"

namespace game {
namespace {

constexpr ds::Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kTry{0, 1, 0, 1};

// Two layers: each pick writes its own side, and the trial flag follows whether either side
// holds the trial colour now (picking over it clears it again).
TEST(LevelChoicesTest, ColumnPicksWriteTheirSideAndTrackTheTrialColour) {
    struct Step {
        int column;
        ds::Color color;
        ds::Color start, end;
        bool tryUsed;
    };
    LevelData row;
    row.startColor = kRed;
    row.endColor = kBlue;
    LevelChoices::ResetPickedColors(row);
    const std::vector<Step> steps{
        {0, kTry, kTry, kBlue, true},
        {1, kRed, kTry, kRed, true},
        {0, kBlue, kBlue, kRed, false},
        {1, kTry, kBlue, kTry, true},
    };
    // The steps build on one another, so their order matters: the third puts blue over the trial
    // colour on side 0 while side 1 holds red, which leaves no trial colour and clears the flag.
    for (const Step& s : steps) {
        LevelChoices::PickColumnColor(row, s.column, s.color, kTry);
        EXPECT_EQ(row.pickedStartColor, s.start);
        EXPECT_EQ(row.pickedEndColor, s.end);
        EXPECT_EQ(row.tryColorUsed, s.tryUsed);
    }
    // With kNoTryColor as the trial colour, even a pick of kTry leaves the flag clear.
    LevelChoices::PickSingleColor(row, kTry, LevelChoices::kNoTryColor);
    EXPECT_EQ(row.pickedEndColor, kTry);
    EXPECT_FALSE(row.tryColorUsed);
}

TEST(LevelChoicesTest, ColumnsHoleSizesAndPalettes) {
    LevelData row;
    row.startColor = kRed;
    row.endColor = {1, 0, 0, 0.5f};
    // The two colours differ only in alpha, 1 against 0.5, so the full comparison counts two
    // columns and the RGB one counts one.
    EXPECT_EQ(LevelChoices::NumberOfColumns(row), 2);
    EXPECT_EQ(LevelChoices::NumberOfColumnsRgb(row), 1);
    row.endColor = kRed;
    EXPECT_EQ(LevelChoices::NumberOfColumns(row), 1);

    // Starting with two brushes shows that a hole size replaces the list instead of adding to it.
    row.brushSizeList = {1.4f, 2.0f};
    for (auto [size, brush] : {std::pair{HoleSize::Small, 1.0f}, std::pair{HoleSize::Medium, 1.8f},
                               std::pair{HoleSize::Large, 3.5f}}) {
        LevelChoices::SetHoleSize(row, size);
        EXPECT_EQ(row.brushSizeList, std::vector<float>{brush});
    }

    ColorPalette palette;
    palette.paletteId = 17;
    palette.holeCount = 4;
    LevelChoices::SetPalette(row, palette);
    EXPECT_EQ(row.colorpaletteid, 17);
    EXPECT_EQ(row.numberOfHoles, 4);
}

TEST(LevelChoicesTest, TheLevelsOwnColoursStraightOrCrossed) {
    LevelData row;
    row.startColor = kRed;
    row.endColor = kBlue;
    // Crossed: the picked start is the level's end colour and the other way round. Blue on both
    // sides then fails, as red is missing.
    row.pickedStartColor = kBlue;
    row.pickedEndColor = kRed;
    EXPECT_TRUE(LevelChoices::PickedLevelColors(row));
    row.pickedEndColor = kBlue;
    EXPECT_FALSE(LevelChoices::PickedLevelColors(row));
}

}  // namespace
}  // namespace game
