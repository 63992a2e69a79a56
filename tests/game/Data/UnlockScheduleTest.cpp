/*
 * Checks how level rows with colour unlocks turn into a progress fraction and a next unlock. Both
 * tests build their rows with the same helper, which names an unlock after its row index, so the
 * expected item name tells which row was picked.
 */
#include "game/Data/UnlockSchedule.h"

#include <gtest/gtest.h>

#include <set>

namespace game {
namespace {

// `count` rows; those at `unlockIndexes` carry a colour unlock named after their index.
LevelRows RowsWithUnlocks(int count, std::set<int> unlockIndexes) {
    LevelRows rows;
    for (int i = 0; i < count; ++i) {
        auto row = std::make_shared<LevelData>();
        // Indexes at or past `count` are never reached and so add nothing.
        if (unlockIndexes.count(i))
            row->unlockData = LevelUnlockData{LevelUnlockType::Color, std::to_string(i), {}};
        rows.push_back(row);
    }
    return rows;
}

TEST(UnlockSchedule, ProgressCountsCompletedLevelsSinceThePreviousUnlock) {
    struct Case {
        int rowCount;
        std::set<int> unlocks;
        int currentLevel;
        float expected;
    };
    // With unlocks at 2 and 5, level 4 has one level (3) done of the three from 3 to 5, giving
    // 1/3. With no earlier unlock the count starts at level 0, so an unlock at 3 takes four levels
    // and level 1 gives 1/4. Unlocks at 0 and 4 give 2/5 at level 2.
    const Case cases[] = {
        {8, {3}, 0, 0.0f},    {8, {3}, 1, 0.25f},        {8, {3}, 2, 0.5f},
        {8, {3}, 3, 0.75f},   {8, {3}, 4, 0.0f},  // no further unlock
        {8, {2, 5}, 3, 0.0f}, {8, {2, 5}, 4, 1.0f / 3},  {8, {2, 5}, 5, 2.0f / 3},
        {8, {2, 5}, 6, 0.0f}, {8, {0, 4}, 2, 0.4f},  // index 0 is never the previous unlock
        {8, {0}, 0, 0.0f},    {1, {0}, 0, 0.0f},         {0, {}, 0, 0.0f},
        {8, {3}, -4, 0.0f},   {8, {3}, 1'000'000, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rowCount << " rows, level " << c.currentLevel);
        EXPECT_FLOAT_EQ(
            UnlockSchedule::CurrentProgress(RowsWithUnlocks(c.rowCount, c.unlocks), c.currentLevel),
            c.expected);
    }
}

TEST(UnlockSchedule, NextUnlockIsTheFirstFromTheCurrentLevelOn) {
    const auto rows = RowsWithUnlocks(8, {0, 5});
    struct Case {
        int currentLevel;
        std::optional<std::string> expected;
    };
    // The current level itself counts, so 5 still finds "5" while 6 finds nothing; a negative
    // level searches from the first row.
    const Case cases[] = {{5, "5"},          {1, "5"},           {0, "0"}, {6, std::nullopt},
                          {8, std::nullopt}, {50, std::nullopt}, {-3, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.currentLevel);
        const auto next = UnlockSchedule::GetNextUnlock(rows, c.currentLevel);
        // A missing unlock becomes an empty optional, so both outcomes go through one comparison.
        EXPECT_EQ(next ? std::optional<std::string>(next->ItemName) : std::nullopt, c.expected);
    }
}

}  // namespace
}  // namespace game
