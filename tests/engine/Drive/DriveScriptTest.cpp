/*
 * Feeds script text to the parser and compares the outcome with tables. One test parses a single
 * long script and checks verb, source line, subject, numbers and expected text of the commands in
 * order. The other hands over one faulty script at a time; the result must then test false, and
 * the error string filled in by Parse must hold the reason.
 */
#include "engine/Drive/DriveScript.h"

#include <gtest/gtest.h>

using ds::DriveCommand;
using ds::DriveScript;
using Verb = DriveCommand::Verb;

namespace {

TEST(DriveScriptTest, ReadsEveryCommandWithItsArguments) {
    std::string error;
    const auto script = DriveScript::Parse(R"(# a comment
  wait-scene MainScene
wait-scene "Menu Scene" 30

wait 1.5
wait-visible StartGameUI/PlayButton 4
wait-visible "text:Tap to continue" 2
tap text:Tap to continue
drag 10 20 300 400.5 0.5
circle 270 600 120 -2 3
type  Ann "Lee"
key f1
expect-visible Canvas/Panel
expect-text Coins/Label 1,200 coins
expect-text "Title Label" "  spaced  "
expect-count PaintCan/Painter 4
shot out/frame.png
dump-prefs prefs.json
	quit
)",
                                           error);
    ASSERT_TRUE(script) << error;
    struct Expected {
        Verb verb;
        int line;
        std::string subject;
        std::vector<double> numbers;
        std::string expected;
    };
    // Quotes that wrap a target or a text are taken off, and the spaces inside them survive. The
    // quotes around Lee belong to the typed text and stay, while the extra space after the verb is
    // dropped.
    const Expected expected[] = {
        {Verb::WaitScene, 2, "MainScene", {}, ""},
        {Verb::WaitScene, 3, "Menu Scene", {30}, ""},
        {Verb::Wait, 5, "", {1.5}, ""},
        {Verb::WaitVisible, 6, "StartGameUI/PlayButton", {4}, ""},
        {Verb::WaitVisible, 7, "text:Tap to continue", {2}, ""},
        {Verb::Tap, 8, "text:Tap to continue", {}, ""},
        {Verb::Drag, 9, "", {10, 20, 300, 400.5, 0.5}, ""},
        {Verb::Circle, 10, "", {270, 600, 120, -2, 3}, ""},
        {Verb::Type, 11, "Ann \"Lee\"", {}, ""},
        {Verb::Key, 12, "f1", {}, ""},
        {Verb::ExpectVisible, 13, "Canvas/Panel", {}, ""},
        {Verb::ExpectText, 14, "Coins/Label", {}, "1,200 coins"},
        {Verb::ExpectText, 15, "Title Label", {}, "  spaced  "},
        {Verb::ExpectCount, 16, "PaintCan/Painter", {4}, ""},
        {Verb::Shot, 17, "out/frame.png", {}, ""},
        {Verb::DumpPrefs, 18, "prefs.json", {}, ""},
        {Verb::Quit, 19, "", {}, ""},
    };
    // The loop below indexes both lists with one counter, so a difference in length has to end the
    // test here.
    ASSERT_EQ(script->Commands().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const DriveCommand& c = script->Commands()[i];
        const Expected& e = expected[i];
        EXPECT_EQ(c.verb, e.verb) << i;
        EXPECT_EQ(c.line, e.line) << i;
        EXPECT_EQ(c.subject, e.subject) << i;
        EXPECT_EQ(c.numbers, e.numbers) << i;
        EXPECT_EQ(c.expected, e.expected) << i;
    }
    // Waits without a time-out take the default one.
    EXPECT_EQ(script->Commands()[0].timeout, DriveScript::kDefaultTimeout);
    // A given time-out appears twice in a command: here, and in its numbers as the table above
    // shows.
    EXPECT_EQ(script->Commands()[1].timeout, 30);
}

TEST(DriveScriptTest, RefusesBadLinesNamingThem) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"tap", "line 1: tap needs an argument"},
        {"\n\nclick Play", "line 3: unknown command 'click'"},
        {"wait", "line 1: wait takes 1 number"},
        {"wait soon", "line 1: 'soon' is not a number"},
        {"wait -1", "line 1: a time cannot be negative"},
        {"wait-scene Menu -2", "line 1: a time cannot be negative"},
        {"drag 1 2 3 4", "line 1: drag takes 5 numbers"},
        {"drag 1 2 3 4 0", "line 1: drag needs a duration above 0"},
        {"circle 1 2 0 1 1", "line 1: circle needs a radius above 0"},
        {"circle 1 2 3 0 1", "number of turns other than 0"},
        {"circle 1 2 3 x 1", "'x' is not a number"},
        {"key nosuchkey", "line 1: unknown key 'nosuchkey'"},
        {"expect-text Label", "line 1: expect-text needs a target and a text"},
        {"tap \"Play", "line 1: a quote is not closed"},
        {"quit now", "line 1: quit takes no other arguments"},
        {"wait 1 2", "line 1: wait takes 1 number"},
        {"expect-count Painter", "line 1: expect-count takes 1 number"},
        {"expect-count Painter 2.5", "line 1: a count is a whole number from 0"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(DriveScript::Parse(c.text, error)) << c.text;
        // The expected text may sit anywhere in the message, so a case can leave out the line
        // prefix, as two of the circle cases do.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
    }
}

}  // namespace
