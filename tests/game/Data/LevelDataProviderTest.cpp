/*
 * Checks how sheet tables become level rows, how indices past the end of the table reuse those
 * rows, and how a remote table replaces the shipped one. Parsing tests build a table with Sheet
 * and hand it straight to parseLevelsJSON. The other tests go through the process-wide provider,
 * whose rows are shared and changed in place by GetLevel, so the fixture reloads them around each
 * test. Remote tests install a FakeWebClient before calling LoadRemoteLevels, and that fake
 * decides when and with what the request is answered.
 */
#include "game/Data/LevelDataProvider.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "game/Data/SheetTable.h"
#include "tests/game/Data/FakeWebClient.h"
#include "tests/game/Data/LogCapture.h"

namespace game {
namespace {

using ds::Color;

// A sheet table with one column per header and one row per entry.
std::string Sheet(const std::vector<std::string>& header,
                  const std::vector<std::vector<std::string>>& rows) {
    // The braces make the header one element of the array, so values starts out as a list holding
    // a single row.
    nlohmann::json values = nlohmann::json::array({header});
    for (const auto& row : rows)
        values.push_back(row);
    return nlohmann::json{
        {"range", "LevelConfigurationV1.4.5!A1:Z9"}, {"majorDimension", "ROWS"}, {"values", values}}
        .dump();
}

// Parses a table of one column and one row and returns a copy of that row. A wrong row count is
// reported with EXPECT because ASSERT cannot be used in a function that returns a value; the
// default row then avoids calling front() on an empty list.
LevelData ParseOne(const std::string& header, const std::string& cell) {
    const LevelRows rows = LevelDataProvider::parseLevelsJSON(Sheet({header}, {{cell}}));
    EXPECT_EQ(rows.size(), 1u);
    return rows.empty() ? LevelData{} : *rows.front();
}

// Isolates tests that share the static provider, its settings, its progress source and the web
// client. Without the reload, a row renumbered by one test would reach the next with its changed
// number.
class LevelDataProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        LevelDataProvider::ReloadLevels();
        LevelDataProvider::SetEndpointSettings({});
    }
    void TearDown() override {
        LevelDataProvider::SetProgressSource({});
        LevelDataProvider::SetEndpointSettings({});
        LevelDataProvider::ReloadLevels();
        ds::WebClient::SetInstance(nullptr);
    }
    static void SetProgress(int extraLoops, int currentLevel) {
        // The lambdas capture by value because the provider calls them after this function has
        // returned.
        LevelDataProvider::SetProgressSource(
            {[extraLoops] { return extraLoops; }, [currentLevel] { return currentLevel; }});
    }
};

TEST_F(LevelDataProviderTest, LevelTypeWords) {
    // Case is ignored and the whole cell must match: "bonus level" is not Bonus but falls back to
    // Normal, as an empty cell does.
    const std::pair<const char*, LevelType> cases[] = {
        {"VIP", LevelType::CrazyCool},
        {"vip", LevelType::CrazyCool},
        {"CrazyCool", LevelType::CrazyCool},
        {"Bonus", LevelType::Bonus},
        {"bonus", LevelType::Bonus},
        {"normal", LevelType::Normal},
        {"", LevelType::Normal},
        {"bonus level", LevelType::Normal},
    };
    for (const auto& [text, type] : cases) {
        EXPECT_EQ(ParseOne("Level Type", text).levelType, type) << text;
    }
}

TEST_F(LevelDataProviderTest, CanvasShapeWords) {
    // Numbered and hyphenated words must match in full, ignoring case. An unknown one such as
    // "car5" gives Normal.
    const std::pair<const char*, CanvasShape> cases[] = {
        {"circle", CanvasShape::Circle},
        {"Heart", CanvasShape::Heart},
        {"STAR", CanvasShape::Star},
        {"triangle", CanvasShape::Triangle},
        {"car1", CanvasShape::Car_1},
        {"car4", CanvasShape::Car_4},
        {"bus", CanvasShape::Bus},
        {"taxi", CanvasShape::Taxi},
        {"police-car", CanvasShape::PoliceCar},
        {"phone-case", CanvasShape::PhoneCase},
        {"t-shirt", CanvasShape::Tshirt},
        {"sneakers", CanvasShape::Sneakers},
        {"normal", CanvasShape::Normal},
        {"", CanvasShape::Normal},
        {"car5", CanvasShape::Normal},
    };
    for (const auto& [text, shape] : cases) {
        EXPECT_EQ(ParseOne("Canvas Shape", text).canvasShape, shape) << text;
    }
}

TEST_F(LevelDataProviderTest, BrushSizeCells) {
    test::LogCapture log;
    // Sizes are separated by exactly one space. An empty cell means a single brush of 1.0, but one
    // bad part discards the whole list, including sizes already read: "1 x" gives no brushes, and
    // so do a double or a trailing space.
    const std::pair<const char*, std::vector<float>> cases[] = {
        {"1.2", {1.2f}},
        {"", {1.0f}},
        {"1 1.8", {1.0f, 1.8f}},
        {"0.8 1 1.2", {0.8f, 1.0f, 1.2f}},
        {"1 x", {}},
        {"1  2", {}},
        {"1.2 ", {}},
    };
    for (const auto& [text, sizes] : cases) {
        EXPECT_EQ(ParseOne("Brush Size", text).brushSizeList, sizes) << text;
    }
    EXPECT_TRUE(log.Contains("Error parsing level data brushsize 'x' is not a number"));
}

TEST_F(LevelDataProviderTest, UnlockCells) {
    // The text after the hyphen selects the unlock type and the text before it is the name.
    // Without a hyphen the whole cell is the name and the type is Color.
    const auto rows = LevelDataProvider::parseLevelsJSON(
        Sheet({"Unlock Item", "Unlock Color"}, {{"Slope of Snow - canvas", "#dfe9f2"},
                                                {"Restless River", "#00d0dc"},
                                                {"Wide Brush -  THICKNESS ", "#ffffff"},
                                                {"Odd - thing - canvas", "#000000"},
                                                {"", "#00d0dc"},
                                                {}}));
    ASSERT_EQ(rows.size(), 6u);
    ASSERT_TRUE(rows[0]->unlockData);
    EXPECT_EQ(rows[0]->unlockData->type, LevelUnlockType::Canvas);
    // The name is cut at the hyphen and not trimmed, so the space before the hyphen stays part of
    // it.
    EXPECT_EQ(rows[0]->unlockData->ItemName, "Slope of Snow ");
    EXPECT_EQ(rows[0]->unlockData->ItemColor, Color::FromBytes(0xdf, 0xe9, 0xf2));
    ASSERT_TRUE(rows[1]->unlockData);
    EXPECT_EQ(rows[1]->unlockData->type, LevelUnlockType::Color);
    EXPECT_EQ(rows[1]->unlockData->ItemName, "Restless River");
    // The type word, unlike the name, is matched without regard to case or surrounding spaces.
    EXPECT_EQ(rows[2]->unlockData->type, LevelUnlockType::Thickness);
    // With two hyphens the closing "canvas" does not count: the type falls back to Color and the
    // name ends at the first hyphen.
    EXPECT_EQ(rows[3]->unlockData->type, LevelUnlockType::Color);
    EXPECT_EQ(rows[3]->unlockData->ItemName, "Odd ");
    // A colour without an item awards nothing.
    EXPECT_FALSE(rows[4]->unlockData);
    EXPECT_FALSE(rows[5]->unlockData);
}

TEST_F(LevelDataProviderTest, EmptyCellsAndMissingColumnsKeepTheirDefaults) {
    // The first row has a level name and otherwise empty cells, the second fills every column, so
    // defaults and parsed values can be compared for the same headers.
    const auto rows = LevelDataProvider::parseLevelsJSON(
        Sheet({"Level Name", "Color Blend Duration", "Splatter Frequency", "Splatter Offset",
               "Baseline Offset", "Color Count", "Color palette id"},
              {{"7", "", "", "", "", "", ""}, {"8", "2.5", "3.5", "25", "5", "4", "40"}}));
    ASSERT_EQ(rows.size(), 2u);
    const LevelData& empty = *rows[0];
    EXPECT_EQ(empty.levelNumber, 7);
    EXPECT_EQ(empty.colorBlendDuration, 1.0f);
    EXPECT_EQ(empty.splatterFrequency, 0.0f);
    EXPECT_EQ(empty.colorCount, 2);
    EXPECT_EQ(empty.colorpaletteid, 1);
    // Columns the sheet lacks keep the values of a new row.
    EXPECT_EQ(empty.canvasColor, Color::FromBytes(35, 33, 36));
    EXPECT_EQ(empty.startColor, Color::White());
    EXPECT_EQ(empty.loopCount, 1);
    // A missing Brush Size column leaves the list empty, whereas an empty cell in that column
    // gives one brush of 1.0.
    EXPECT_TRUE(empty.brushSizeList.empty());
    EXPECT_EQ(empty.cashRewardMin, 1);
    EXPECT_EQ(empty.cashRewardMax, 5);
    const LevelData& full = *rows[1];
    EXPECT_EQ(full.colorBlendDuration, 2.5f);
    EXPECT_EQ(full.splatterFrequency, 3.5f);
    EXPECT_EQ(full.splatterOffset, 25.0f);
    EXPECT_EQ(full.baselineOffset, 5.0f);
    EXPECT_EQ(full.colorCount, 4);
    EXPECT_EQ(full.colorpaletteid, 40);
}

TEST_F(LevelDataProviderTest, BadCellsAreLoggedAndTheRestOfTheRowIsKept) {
    test::LogCapture log;
    // Row 2 has two unreadable cells and one cell more than there are headers; row 3 is shorter
    // than the header, which is no error.
    const auto rows = LevelDataProvider::parseLevelsJSON(
        Sheet({"Level Name", "Loop Count", "Canvas Color", "Hole count"},
              {{"1", "2", "#232124", "1"}, {"2", "many", "#12345", "3", "spill"}, {"3"}}));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1]->levelNumber, 2);
    // An unreadable cell leaves the default in place, here 1 loop, and parsing goes on to the
    // cells after it.
    EXPECT_EQ(rows[1]->loopCount, 1);
    EXPECT_EQ(rows[1]->canvasColor, Color::FromBytes(35, 33, 36));
    EXPECT_EQ(rows[1]->numberOfHoles, 3);
    EXPECT_EQ(rows[2]->levelNumber, 3);
    // The comparison is exact, so it also fixes the order: the row's bad cells from left to right,
    // then one line naming the level. Headers appear in lower case without spaces, and columns
    // count from 1.
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{
                  "Error parsing level data loopcount 'many' is not an integer",
                  "Error parsing level data canvascolor '#12345' is not an HTML colour",
                  "Error parsing level data  no header cell for column 5",
                  "Error parsing data for level:2",
              }));
}

// Text that is not JSON and JSON without a table both raise the same exception type, unlike bad
// cells, which are only logged.
TEST_F(LevelDataProviderTest, NotASheetTableIsAnError) {
    EXPECT_THROW(LevelDataProvider::parseLevelsJSON("<html>quota exceeded</html>"),
                 SheetTableError);
    EXPECT_THROW(LevelDataProvider::parseLevelsJSON(R"({"error": {"code": 403}})"),
                 SheetTableError);
}

TEST_F(LevelDataProviderTest, PastTheEndRowsAreRenumberedOncePerIndex) {
    SetProgress(3, 0);
    auto& provider = LevelDataProvider::Instance();
    // The numbers below rest on this table: 179 rows, the last of which is level 148.
    ASSERT_EQ(provider.Levels().size(), 179u);
    EXPECT_EQ(provider.GetLevel(-1), nullptr);
    EXPECT_EQ(provider.GetLevel(0)->levelNumber, 1);

    const auto first = provider.GetLevel(179);
    EXPECT_EQ(first, provider.Levels()[0]);  // the shared row itself, changed in place
    // Index 179 wraps to row 0, level 1, and one cycle adds the last level number: 1 + 148 = 149.
    EXPECT_EQ(first->levelNumber, 149);
    // The 3 is the extra loop count given to SetProgress above.
    EXPECT_EQ(first->loopCount, 18 + 3);
    // The reward range follows the index: 179 * 6 = 1074 and 179 * 7 = 1253. Index 180 below gives
    // 1080 and 1260 in the same way.
    EXPECT_EQ(first->cashRewardMin, 1074);
    EXPECT_EQ(first->cashRewardMax, 1253);
    EXPECT_EQ(first->brushSizeList.front(), 1.4f);
    EXPECT_EQ(provider.GetLevel(179)->levelNumber, 149);  // asked again: not renumbered

    const auto bonus = provider.GetLevel(180);
    EXPECT_EQ(bonus->levelType, LevelType::Bonus);
    EXPECT_EQ(bonus->levelNumber, 150);
    EXPECT_EQ(bonus->loopCount, 1);  // bonus goals stay
    EXPECT_EQ(bonus->cashRewardMin, 1080);
    EXPECT_EQ(bonus->cashRewardMax, 1260);

    EXPECT_EQ(provider.GetLevel(355)->levelNumber, 294);
    EXPECT_EQ(provider.GetLevel(356)->levelNumber, 443);  // the pass number divides by n - 1
    EXPECT_EQ(provider.GetLevel(357)->levelNumber, 296);
    // Another index reusing row 0 renumbers it again from its current number, and the cycle
    // length stays the table's last level number although that row has been renumbered.
    EXPECT_EQ(provider.GetLevel(358)->levelNumber, 297);
    // Each request past the end appends its index, even the repeated 179 that changed nothing,
    // while the requests for -1 and 0 leave no entry.
    EXPECT_EQ(provider.LevelNumbersAlreadySet(),
              (std::vector<int>{179, 179, 180, 355, 356, 357, 358}));
}

TEST_F(LevelDataProviderTest, CrazyCoolRowsPastTheEndPayAFixedReward) {
    auto& provider = LevelDataProvider::Instance();
    for (std::size_t i = 0; i < provider.Levels().size(); ++i) {
        if (provider.Levels()[i]->levelType != LevelType::CrazyCool)
            continue;
        // Copied before the call, because GetLevel changes this same row in place and a reference
        // would compare the list with itself.
        const std::vector<float> brushes = provider.Levels()[i]->brushSizeList;
        // Adding the table length wraps back to row i, so the row being checked is the one just
        // found.
        const auto level = provider.GetLevel(static_cast<int>(i + 179));
        EXPECT_EQ(level->loopCount, 1) << i;
        EXPECT_EQ(level->cashRewardMin, 1800) << i;
        EXPECT_EQ(level->cashRewardMax, 1800) << i;
        EXPECT_EQ(level->brushSizeList, brushes) << i;
    }
}

TEST_F(LevelDataProviderTest, ReloadForgetsChangesAndRenumbering) {
    auto old = LevelDataProvider::Instance().GetLevel(179);
    old->loopCount = 99;
    LevelDataProvider::ReloadLevels();
    // The instance is fetched again because ReloadLevels replaces the provider; a reference taken
    // earlier must not be used after it.
    auto& provider = LevelDataProvider::Instance();
    EXPECT_TRUE(provider.LevelNumbersAlreadySet().empty());
    EXPECT_EQ(provider.Levels()[0]->levelNumber, 1);
    EXPECT_EQ(provider.Levels()[0]->loopCount, 2);
    EXPECT_EQ(old->levelNumber, 149);  // rows handed out before stay valid
}

TEST_F(LevelDataProviderTest, AllColorsSplitByTheCurrentLevel) {
    SetProgress(0, 2);
    // The black entry must be gone afterwards, which shows that GetAllColors clears the lists it
    // is given before filling them.
    std::vector<Color> available{Color::Black()};
    std::vector<Color> unavailable;
    LevelDataProvider::Instance().GetAllColors(available, unavailable);
    ASSERT_EQ(available.size(), 1u);
    EXPECT_EQ(available[0], Color::FromBytes(0x00, 0xd0, 0xdc));  // level 2's unlock
    ASSERT_FALSE(unavailable.empty());
    EXPECT_EQ(unavailable.back(), Color::FromBytes(0xff, 0xaf, 0x24));  // the last colour

    SetProgress(0, 1);
    LevelDataProvider::Instance().GetAllColors(available, unavailable);
    // Level 1 unlocks no colour, so nothing is available yet, and the entry from the previous call
    // has been cleared.
    EXPECT_TRUE(available.empty());
}

// Adds endpoint settings to the base fixture. The base SetUp must run first, since it clears those
// settings; the slash and the space in the sheet id are there to show that it is escaped in the
// URL.
class RemoteLevelsTest : public LevelDataProviderTest {
protected:
    void SetUp() override {
        LevelDataProviderTest::SetUp();
        LevelDataProvider::SetEndpointSettings({"https://sheets.test", "sheet/id 1", "secret-key"});
    }
};

TEST_F(RemoteLevelsTest, ReplacesTheTableFromTheEndpoint) {
    test::FakeWebClient& web = test::FakeWebClient::Install();
    web.response = {200, Sheet({"Level Name", "Loop Count"}, {{"1", "5"}, {"2", "6"}}), ""};
    // Leaves one renumbering entry behind, to be checked again after the table has been replaced.
    LevelDataProvider::Instance().GetLevel(200);
    std::size_t completedWith = 0;
    LevelDataProvider::Instance().LoadRemoteLevels(
        [&](const LevelRows& rows) { completedWith = rows.size(); });
    // The fake answers inside Send, so the callback has already run by the time LoadRemoteLevels
    // returns.
    ASSERT_EQ(web.requests.size(), 1u);
    EXPECT_EQ(web.requests[0]->request.method, "GET");
    EXPECT_EQ(web.requests[0]->request.url,
              "https://sheets.test/v4/spreadsheets/sheet%2Fid%201/values/"
              "LevelConfigurationV1.4.5?key=secret-key&majorDimension=ROWS");
    EXPECT_EQ(completedWith, 2u);
    auto& provider = LevelDataProvider::Instance();
    ASSERT_EQ(provider.Levels().size(), 2u);
    EXPECT_EQ(provider.Levels()[1]->loopCount, 6);
    // A remote load swaps the rows but keeps this list, whereas ReloadLevels empties it.
    EXPECT_EQ(provider.LevelNumbersAlreadySet(), std::vector<int>{200});
    // The new table's own length and last number drive the past-the-end rule.
    EXPECT_EQ(provider.GetLevel(2)->levelNumber, 1 + 2 * 2);
}

TEST_F(RemoteLevelsTest, FailuresKeepTheCurrentTableAndNeverLogTheKey) {
    // In order: no HTTP answer at all, an error status whose body repeats the key, a success
    // status without a table, and a valid table with a header but no rows.
    const ds::WebResponse failures[] = {
        {0, "", "timed out"},
        {403, R"({"error": {"code": 403, "message": "key=secret-key"}})", ""},
        {200, "<html>not a table</html>", ""},
        {200, Sheet({"Level Name"}, {}), ""},
    };
    for (const auto& failure : failures) {
        test::LogCapture log;
        test::FakeWebClient& web = test::FakeWebClient::Install();
        web.response = failure;
        std::size_t completedWith = 0;
        LevelDataProvider::Instance().LoadRemoteLevels(
            [&](const LevelRows& rows) { completedWith = rows.size(); });
        // The callback runs after a failure too and receives the rows still in use, so a caller
        // waiting for it is not left hanging.
        EXPECT_EQ(completedWith, 179u) << failure.code << failure.body;
        EXPECT_EQ(LevelDataProvider::Instance().Levels().size(), 179u);
        // The 403 body contains the key, so writing that body to the log would fail here.
        EXPECT_FALSE(log.Contains("secret-key"));
    }
}

TEST_F(RemoteLevelsTest, WithoutSettingsNothingIsSent) {
    // The empty sheet id alone is enough to stop the request; the callback still runs.
    LevelDataProvider::SetEndpointSettings({"https://sheets.test", "", "secret-key"});
    test::FakeWebClient& web = test::FakeWebClient::Install();
    bool completed = false;
    LevelDataProvider::Instance().LoadRemoteLevels([&](const LevelRows&) { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_TRUE(web.requests.empty());
}

TEST_F(RemoteLevelsTest, AReplacedProviderCancelsItsRequest) {
    test::FakeWebClient& web = test::FakeWebClient::Install();
    // Keeps the request waiting, so the provider can be replaced before an answer arrives.
    web.answerAtOnce = false;
    web.response = {200, Sheet({"Level Name"}, {{"1"}}), ""};
    bool completed = false;
    LevelDataProvider::Instance().LoadRemoteLevels([&](const LevelRows&) { completed = true; });
    LevelDataProvider::ReloadLevels();
    // The reload has cancelled the request through its handle, so AnswerAll skips it. Unlike after
    // a failure, the callback does not run at all.
    web.AnswerAll();
    EXPECT_FALSE(completed);
    EXPECT_EQ(LevelDataProvider::Instance().Levels().size(), 179u);
}

}  // namespace
}  // namespace game
