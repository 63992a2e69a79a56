#include <gtest/gtest.h>

#include <chrono>

#include "engine/Testing/TestLoop.h"
#include "game/Data/LocalClock.h"
#include "game/Utils/UIUtils.h"
#include "tests/game/Data/ProgressFixture.h"

namespace game::test {
namespace {

using namespace std::chrono;

class ShowDailyRewardTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        UIUtils::showDailyRewardAfter4thLevel = false;
        loop.engine().RegisterScene("DailyReward", [] {});
        SetDay(0);
    }
    void TearDown() override {
        LocalClock::SetSource({});
        UIUtils::showDailyRewardAfter4thLevel = false;
        ProgressFixture::TearDown();
    }
    // Noon of a day counted from 2026-03-01.
    void SetDay(int day) {
        const LocalDateTime noon = local_days{2026y / March / 1} + days(day) + hours(12);
        LocalClock::SetSource([noon] { return noon; });
    }
    ds::TestLoop loop;
};

// The first check only records the day; the next day the wheel comes, once; the first run
// brings it once more after level 4, even on the same day; a new run never does.
TEST_F(ShowDailyRewardTest, OncePerDayAndOnceAfterTheFourthLevelOfTheFirstRun) {
    ProgressHelper& progress = ProgressHelper::Instance();
    EXPECT_FALSE(UIUtils::ShowDailyReward());
    ASSERT_TRUE(progress.LastDailyRewardTime());
    EXPECT_EQ(*progress.LastDailyRewardTime(), local_days{2026y / March / 1});
    EXPECT_FALSE(UIUtils::ShowDailyReward());

    progress.SetCurrentLevel(4);
    EXPECT_FALSE(UIUtils::ShowDailyReward());
    progress.SetCurrentLevel(5);
    EXPECT_TRUE(UIUtils::ShowDailyReward());
    EXPECT_FALSE(UIUtils::ShowDailyReward());

    SetDay(1);
    EXPECT_TRUE(UIUtils::ShowDailyReward());
    // Until a claim stores the new date the wheel stays due.
    progress.SetLastDailyRewardTime(LocalClock::Now());
    EXPECT_FALSE(UIUtils::ShowDailyReward());

    // A later run (the first-run flag already stored) never brings the level-4 wheel.
    UIUtils::showDailyRewardAfter4thLevel = false;
    ProgressHelper& again = Restart();
    again.SetCurrentLevel(9);
    EXPECT_FALSE(UIUtils::ShowDailyReward());
}

}  // namespace
}  // namespace game::test
