/*
 * Checks that debug commands are run by name, that registering a name again replaces its handler,
 * and that an unknown name or a throwing handler comes back as a failed result with a message, not
 * as an exception.
 */
#include "engine/Debug/DebugCommands.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ds {
namespace {

TEST(DebugCommandsTest, RunsByNameReplacesAndReportsFailures) {
    DebugCommands commands;
    int runs = 0;
    commands.Register("count", "", [&](const std::string& arg) {
        ++runs;
        return "got " + arg;
    });
    // The return type is spelled out because a body that only throws would be deduced as void.
    commands.Register("strict", "", [](const std::string&) -> std::string {
        throw std::invalid_argument("wants a number");
    });

    EXPECT_TRUE(commands.Has("count"));
    const auto ran = commands.Run("count", "7");
    EXPECT_TRUE(ran.ok);
    EXPECT_EQ(ran.text, "got 7");

    commands.Register("count", "again", [](const std::string&) { return std::string("new"); });
    EXPECT_EQ(commands.All().size(), 2u);
    EXPECT_EQ(commands.Run("count").text, "new");
    EXPECT_EQ(runs, 1);

    const auto unknown = commands.Run("nope");
    EXPECT_FALSE(unknown.ok);
    EXPECT_EQ(unknown.text, "no debug command 'nope'");
    const auto threw = commands.Run("strict", "x");
    EXPECT_FALSE(threw.ok);
    EXPECT_EQ(threw.text, "wants a number");
}

}  // namespace
}  // namespace ds
