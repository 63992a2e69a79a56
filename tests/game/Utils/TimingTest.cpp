/*
 * Checks the delayed-call scheduler: callbacks are queued with a delay in seconds and fire while
 * the loop steps. The tests pin down the firing order, how nested calls share a frame, the use of
 * scaled time, what happens when a callback throws, and survival across a scene load. They all go
 * through the single Timing instance.
 */
#include "game/Utils/Timing.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Testing/TestLoop.h"
#include "tests/game/Data/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace game {
namespace {

class TimingTest : public ::testing::Test {
protected:
    void SetUp() override { ds::Time::SetTimeScale(1.0f); }
    void TearDown() override { ds::Time::SetTimeScale(1.0f); }
    ds::TestLoop loop;
};

TEST_F(TimingTest, CallsFireByDelayAndInSchedulingOrderWithinAFrame) {
    std::vector<std::string> fired;
    Timing& timing = Timing::Instance();
    timing.CallAction(0.5f, [&] { fired.push_back("half"); });
    timing.CallAction(0.2f, [&] { fired.push_back("fifth"); });
    timing.CallAction(0.2f, [&] { fired.push_back("fifth again"); });
    loop.Step(1, 0.1);
    EXPECT_TRUE(fired.empty());
    // The second 0.1 s step reaches 0.2 s, so both equal delays come due in one frame and run in
    // the order they were queued.
    loop.Step(1, 0.1);
    EXPECT_EQ(fired, (std::vector<std::string>{"fifth", "fifth again"}));
    loop.Step(3, 0.1);
    EXPECT_EQ(fired.back(), "half");
    EXPECT_EQ(fired.size(), 3u);
    EXPECT_EQ(timing.PendingCount(), 0u);
}

TEST_F(TimingTest, ACallScheduledFromAFiringCallGetsTheSameFramesTime) {
    std::vector<int> fired;
    Timing::Instance().CallAction(0.0f, [&] {
        fired.push_back(1);
        Timing::Instance().CallAction(0.0f, [&] { fired.push_back(2); });
        // Fires in the same 0.1 s step, since a call queued from a callback also receives that
        // frame's time and 0.05 is less than 0.1.
        Timing::Instance().CallAction(0.05f, [&] { fired.push_back(3); });
    });
    loop.Step(1, 0.1);
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 3}));
}

TEST_F(TimingTest, RunsOnGameTimeSoAPausedGameHoldsPositiveDelays) {
    int positive = 0;
    int immediate = 0;
    ds::Time::SetTimeScale(0.0f);
    Timing::Instance().CallAction(0.1f, [&] { ++positive; });
    Timing::Instance().CallAction(0.0f, [&] { ++immediate; });
    loop.StepSeconds(2.0);
    EXPECT_EQ(positive, 0) << "real time passed, game time did not";
    EXPECT_EQ(immediate, 1);

    ds::Time::SetTimeScale(2.0f);
    // Three steps of 0.02 s at double speed give 0.12 s, just past the 0.1 s delay that the pause
    // left untouched.
    loop.Step(3, 0.02);  // 0.12 s of game time
    EXPECT_EQ(positive, 1);
}

TEST_F(TimingTest, AThrowingCallIsLoggedDroppedAndTheOthersStillRun) {
    test::LogCapture log;
    int later = 0;
    Timing::Instance().CallAction(0.0f, [] { throw std::runtime_error("paint ran out"); });
    Timing::Instance().CallAction(0.0f, [&] { ++later; });
    // The exception must not escape the loop or block the call queued behind it, and the empty
    // queue afterwards shows that the failed call is not kept for a retry.
    loop.Step(2);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(Timing::Instance().PendingCount(), 0u);
    bool warned = false;
    for (const auto& line : log.Lines())
        warned |= line == "warning: Error Calling action with delay: paint ran out";
    EXPECT_TRUE(warned);
}

TEST_F(TimingTest, PendingCallsSurviveASceneLoad) {
    loop.engine().RegisterScene("Other", [] { ds::GameObject::Create("Thing"); });
    int fired = 0;
    Timing& timing = Timing::Instance();
    timing.CallAction(0.3f, [&] { ++fired; });
    loop.engine().LoadScene("Other");
    loop.Step(1, 0.1);
    EXPECT_EQ(&Timing::Instance(), &timing) << "one scheduler for the whole run";
    // With the earlier step this makes 0.4 s, enough for the 0.3 s call queued before the load to
    // fire once.
    loop.Step(3, 0.1);
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace game
