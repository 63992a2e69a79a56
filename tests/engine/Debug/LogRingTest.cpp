/*
 * Checks that a ring holds the newest log lines up to its capacity, takes in lines only while
 * logging is on, and leaves the default spdlog logger's sink list as it found it once destroyed.
 */
#include "engine/Debug/LogRing.h"

#include "engine/Core/Log.h"

#include <gtest/gtest.h>

namespace ds {
namespace {

class LogRingTest : public ::testing::Test {
protected:
    // The switch is shared by the whole process, so a test that turns logging off must not leave
    // it off.
    void TearDown() override { Log::SetEnabled(true); }
};

TEST_F(LogRingTest, KeepsTheLastLinesInOrder) {
    LogRing ring(3);
    for (int i = 1; i <= 5; ++i) Log::Info("line {}", i);
    EXPECT_EQ(ring.Size(), 3u);
    EXPECT_EQ(ring.Text(), "\nline 3\nline 4\nline 5");
    const auto revision = ring.Revision();
    ring.Clear();
    EXPECT_EQ(ring.Text(), "");
    EXPECT_NE(ring.Revision(), revision);
}

TEST_F(LogRingTest, ReceivesNothingOnceLoggingIsOff) {
    LogRing ring;
    Log::Info("before");
    Log::SetEnabled(false);
    Log::Error("after");
    EXPECT_EQ(ring.Text(), "\nbefore");
}

TEST_F(LogRingTest, StopsListeningWhenDestroyed) {
    const auto sinks = spdlog::default_logger()->sinks().size();
    { LogRing ring; }
    EXPECT_EQ(spdlog::default_logger()->sinks().size(), sinks);
}

}  // namespace
}  // namespace ds
