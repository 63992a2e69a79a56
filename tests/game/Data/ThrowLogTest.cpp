/*
 * Checks that a throw log survives a trip through JSON, that damaged or newer logs are refused
 * with a readable message, and that version strings compare as numbers. Both JSON tests start from
 * the same filled-in log: one writes and reads it unchanged, the other edits a fresh copy for each
 * case. The sample must stay valid by itself, or the refusal cases could fail for a reason other
 * than the one they name.
 */
#include "game/Data/ThrowLog.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace game::test {
namespace {

ThrowLog Sample() {
    ThrowLog log;
    log.version = DRIPSWING_VERSION;
    log.levelIndex = 4;
    log.level.levelNumber = 5;
    log.level.pickedStartColor = {0.1f, 0.2f, 0.3f, 1.0f};
    log.level.brushSizeList = {1.0f, 0.7f};
    log.level.splatterFrequency = 3.5f;
    log.level.numberOfHoles = 3;
    log.level.canvasShape = CanvasShape::Heart;
    log.floor = "floor6";
    log.skin = "bucket1";
    log.remote = {{"rope_short", true}, {"enhanced_FTUE", false}};
    // Larger than a signed 32-bit number can hold, so reading it back through a signed int would
    // change it.
    log.seed = 0xDEADBEEFu;
    log.screenWidth = 540;
    log.screenHeight = 960;
    log.clock = {123.456789012345, 61.7283945, 123.44, 0.0133333333, 7400};
    log.frames = 5;
    // The run lengths have to add up to `frames`: 3 + 2 = 5. Change them together.
    log.steps = {{3, 1.0f / 60.0f, 2.0f}, {2, 1.0f / 60.0f, 5.0f}};
    // Frame numbers rise and stay below `frames`; the tiny 1e-7 would turn into zero under
    // fixed-point output with few decimals.
    log.samples = {{0, 270.5f, 480.25f, ThrowLog::Sample::kPress}, {3, 1e-7f, 3.0f, 0}};
    // Both events fall on frame 4, so events may share a frame, which samples may not.
    log.events = {{4, ThrowLog::EventKind::Emitting, false, false},
                  {4, ThrowLog::EventKind::CanEnabled, true, true}};
    return log;
}

TEST(ThrowLogTest, AJsonRoundTripKeepsEveryValueExactly) {
    const ThrowLog log = Sample();
    std::string error;
    const auto again = ThrowLog::FromJson(log.ToJson(), error);
    ASSERT_TRUE(again) << error;
    // Equal text alone would miss a field that ToJson leaves out, since it would be absent from
    // both sides; the field comparisons below cover that.
    EXPECT_EQ(again->ToJson(), log.ToJson());
    EXPECT_EQ(again->clock, log.clock);
    EXPECT_EQ(again->steps, log.steps);
    EXPECT_EQ(again->samples, log.samples);
    EXPECT_EQ(again->events, log.events);
    EXPECT_EQ(again->level.pickedStartColor, log.level.pickedStartColor);
    EXPECT_EQ(again->level.brushSizeList, log.level.brushSizeList);
    EXPECT_EQ(again->level.canvasShape, CanvasShape::Heart);
    EXPECT_EQ(again->remote, log.remote);
    EXPECT_EQ(again->seed, log.seed);
}

TEST(ThrowLogTest, HostileOrLaterLogsAreRefusedWithOneLine) {
    using Json = nlohmann::json;
    const Json good = Json::parse(Sample().ToJson());
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
        const char* mentions;
    };
    const Case cases[] = {
        {"a newer format", [](Json& j) { j["format"] = 2; }, "newer version"},
        {"a newer program", [](Json& j) { j["version"] = "999.0.0"; }, "newer version"},
        {"a canvas fifty times the size", [](Json& j) { j["canvas"] = 100000; }, "canvas"},
        {"a billion frames", [](Json& j) { j["frames"] = 1000000000; }, "frame count"},
        {"a billion samples",
         [](Json& j) {
             // Six samples against five frames. The last one also has frame number 5, past the
             // end, yet the message has to be about the count.
             j["pointer"] = Json::array();
             j["frames"] = 5;
             for (int i = 0; i < 6; ++i) j["pointer"].push_back({i, 0, 0, 0});
         },
         "too many"},
        {"runs that do not add up", [](Json& j) { j["steps"][0][0] = 4; }, "add up"},
        {"a frame 10 seconds long", [](Json& j) { j["steps"][0][1] = 10.0; }, "frame length"},
        {"samples out of order", [](Json& j) { j["pointer"][1][0] = 0; }, "order"},
        {"a sample past the end", [](Json& j) { j["pointer"][1][0] = 5; }, "frame number"},
        {"an unknown event", [](Json& j) { j["events"][0][1] = 9; }, "event kind"},
        {"sixty-five holes", [](Json& j) { j["level"]["numberOfHoles"] = 65; }, "numberOfHoles"},
        {"a colour above one", [](Json& j) { j["level"]["canvasColor"][0] = 2.0; }, "canvasColor"},
        {"no seed", [](Json& j) { j.erase("seed"); }, "seed"},
        {"a huge screen", [](Json& j) { j["screen"][0] = 100000; }, "screen width"},
        {"text for a number", [](Json& j) { j["frames"] = "many"; }, "frame count"},
        {"not an object",
         [](Json& j) {
             j = Json::array({1, 2});
         },
         "not a JSON object"},
    };
    for (const Case& c : cases) {
        Json j = good;
        c.change(j);
        std::string error;
        EXPECT_FALSE(ThrowLog::FromJson(j.dump(), error)) << c.what;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
    }
    std::string error;
    // Text cut off in the middle fails in the parser, before any field is looked at, and gets one
    // fixed message.
    EXPECT_FALSE(ThrowLog::FromJson("{\"format\":1,", error));
    EXPECT_EQ(error, "the replay data is not valid JSON");
}

TEST(ThrowLogTest, VersionsCompareByTheirNumbers) {
    struct Case {
        const char* a;
        const char* b;
        bool later;
    };
    // 0.1.10 is later than 0.1.9 though it sorts earlier as text, a missing part counts as zero
    // (0.1 equals 0.1.0), and text without numbers is not later than 0.0.1.
    const Case cases[] = {{"0.2.0", "0.1.9", true},  {"0.1.10", "0.1.9", true},
                          {"0.1.0", "0.1.0", false}, {"0.1", "0.1.0", false},
                          {"0.1.0", "0.1.1", false}, {"1", "0.99.99", true},
                          {"x.y", "0.0.1", false}};
    for (const Case& c : cases)
        EXPECT_EQ(ThrowLog::IsLaterVersion(c.a, c.b), c.later) << c.a << " vs " << c.b;
}

}  // namespace
}  // namespace game::test
