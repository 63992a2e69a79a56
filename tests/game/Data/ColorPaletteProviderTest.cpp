/*
 * Checks how a palette sheet becomes the crazy-cool and bonus lists, how those lists are searched,
 * and how a download replaces them. Small hand-made sheets cover odd cells, while the embedded
 * table is checked as a whole. The provider is a single shared instance, so what one test parses
 * stays there for the next. TearDown therefore loads the embedded table again, and the lookup test
 * counts on finding that table without parsing it.
 */
#include "game/Data/ColorPaletteProvider.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/Data/Constants.h"
#include "game/Data/LevelDataProvider.h"
#include "game/Data/SheetTable.h"
#include "tests/game/Data/FakeWebClient.h"
#include "tests/game/Data/LogCapture.h"

namespace game {
namespace {

using ds::Color;

constexpr const char* kHeader =
    R"(["Palette ID", "Palette Type", "Hole Count", "Color Count", "Colors Array", "Color 1"])";

// Wraps data rows in the shape of a sheet response with the header as its first row. The argument
// must be JSON arrays separated by commas, with no comma before or after them.
std::string Palettes(const std::string& rows) {
    return std::string(
               R"({"range": "ColorPalettes!A1:F9", "majorDimension": "ROWS", "values": [)") +
           kHeader + "," + rows + "]}";
}

class ColorPaletteProviderTest : public ::testing::Test {
protected:
    // Palettes, endpoint and web client are all process-wide, so each is put back, including in
    // tests that changed only one of them.
    void TearDown() override {
        ColorPaletteProvider::Instance().ParseColorPaletsJSON(Constants::ColorPalettesJSON);
        LevelDataProvider::SetEndpointSettings({});
        ds::WebClient::SetInstance(nullptr);
    }
};

TEST_F(ColorPaletteProviderTest, ParsesTypesAndPaddedColourArrays) {
    auto& provider = ColorPaletteProvider::Instance();
    provider.ParseColorPaletsJSON(Palettes(R"(
        ["3", "CrazyCool", "2", "2", "0F66E9 FFE800      ", "#0F66E9"],
        ["40", "Bonus", "3", "3", "FF0000 00FF00 0000FF"],
        ["41", "bonus", "2", "2", "FF0000 zz"],
        ["42", "Bonus"])"));
    // Rows 3 and 41 land here and rows 40 and 42 in the bonus list. Row 41 says \"bonus\" in lower
    // case, which does not count as a bonus type.
    ASSERT_EQ(provider.CrazyCoolColorPalettes().size(), 2u);
    ASSERT_EQ(provider.BonusColorPalettes().size(), 2u);

    const ColorPalette& padded = provider.CrazyCoolColorPalettes()[0];
    EXPECT_EQ(padded.paletteId, 3);
    EXPECT_EQ(padded.holeCount, 2);
    EXPECT_EQ(padded.colorCount, 2);
    // The cell holds two colours followed by six spaces. Split at each space it gives eight
    // pieces, and the six empty ones become clear colours. Hex 0F, 66, E9 is 15, 102, 233.
    std::vector<Color> eight(8, Color::Clear());
    eight[0] = Color::FromBytes(15, 102, 233);
    eight[1] = Color::FromBytes(255, 232, 0);
    EXPECT_EQ(padded.colors, eight);

    // Only "Bonus" exactly makes a bonus palette; an invalid piece is transparent black.
    const ColorPalette& lower = provider.CrazyCoolColorPalettes()[1];
    EXPECT_EQ(lower.paletteId, 41);
    EXPECT_EQ(lower.colors, (std::vector<Color>{Color::FromBytes(255, 0, 0), Color::Clear()}));
    EXPECT_EQ(provider.BonusColorPalettes()[0].colors.size(), 3u);
    // Row 42 stops after its type, so it has no colour cell at all and gets an empty list, not
    // clear padding.
    EXPECT_TRUE(provider.BonusColorPalettes()[1].colors.empty());
}

TEST_F(ColorPaletteProviderTest, BadCellsAreLoggedAndNonTablesLeaveTheListsAlone) {
    auto& provider = ColorPaletteProvider::Instance();
    {
        // Limited to this block, so the capture is over before the malformed input further down is
        // parsed.
        test::LogCapture log;
        provider.ParseColorPaletsJSON(Palettes(R"(["x", "Bonus", "2"], ["44", "Bonus", "2"])"));
        EXPECT_EQ(log.Errors(),
                  (std::vector<std::string>{
                      "Error parsing color palet data paletteid 'x' is not an integer",
                      "Error parsing data for color palet:1"}));
    }
    // A bad cell does not cost the row its place: both rows are in the list.
    ASSERT_EQ(provider.BonusColorPalettes().size(), 2u);
    EXPECT_EQ(provider.BonusColorPalettes()[0].paletteId, 0);  // kept with its default id
    // The throw must come before the lists are touched, which is why the two palettes from the
    // previous parse are still there.
    EXPECT_THROW(provider.ParseColorPaletsJSON("{\"values\": 3}"), SheetTableError);
    EXPECT_EQ(provider.BonusColorPalettes().size(), 2u);
}

TEST_F(ColorPaletteProviderTest, EmbeddedTable) {
    test::LogCapture log;
    auto& provider = ColorPaletteProvider::Instance();
    provider.ParseColorPaletsJSON(Constants::ColorPalettesJSON);
    EXPECT_TRUE(log.Errors().empty());
    const auto& crazy = provider.CrazyCoolColorPalettes();
    const auto& bonus = provider.BonusColorPalettes();
    ASSERT_EQ(crazy.size(), 37u);
    ASSERT_EQ(bonus.size(), 23u);
    // Number of crazy-cool palettes for each hole count.
    std::map<int, int> perHoles;
    for (std::size_t i = 0; i < crazy.size(); ++i) {
        // Ids equal positions: 0 to 36 here, and the bonus list carries on from 37 to 59.
        EXPECT_EQ(crazy[i].paletteId, static_cast<int>(i));
        ++perHoles[crazy[i].holeCount];
    }
    EXPECT_EQ(perHoles.size(), 6u);
    for (const auto& [holes, count] : perHoles) {
        EXPECT_TRUE(holes == 2 || holes == 3 || holes == 4 || holes == 5 || holes == 6 ||
                    holes == 8);
        // Six groups have to share 37 palettes, so five hold 6 and one holds 7: 5 * 6 + 7 = 37.
        EXPECT_TRUE(count == 6 || count == 7) << holes;
    }
    for (std::size_t i = 0; i < bonus.size(); ++i) {
        EXPECT_EQ(bonus[i].paletteId, static_cast<int>(i + 37));
        EXPECT_GE(bonus[i].holeCount, 2);
        EXPECT_LE(bonus[i].holeCount, 6);
    }
    std::set<std::vector<float>> distinct;
    for (const auto* list : {&crazy, &bonus}) {
        for (const ColorPalette& palette : *list) {
            SCOPED_TRACE(palette.paletteId);
            // Real colours come first and are opaque; padding up to eight is transparent.
            ASSERT_GE(palette.colors.size(), static_cast<std::size_t>(palette.holeCount));
            EXPECT_LE(palette.colors.size(), 8u);
            EXPECT_EQ(palette.colorCount, palette.holeCount);
            for (std::size_t c = 0; c < palette.colors.size(); ++c) {
                // The first colorCount entries are the real ones. With a count of 2 and eight
                // entries, indexes 0 and 1 must have alpha 1 and indexes 2 to 7 alpha 0.
                const bool real = c < static_cast<std::size_t>(palette.colorCount);
                EXPECT_EQ(palette.colors[c].a, real ? 1.0f : 0.0f) << c;
            }
            // Flattens the colours into one list of numbers, which a set can order and compare.
            // Alpha is left out, so two palettes differ only if their red, green or blue values
            // do.
            std::vector<float> key;
            for (const Color& color : palette.colors)
                key.insert(key.end(), {color.r, color.g, color.b});
            distinct.insert(key);
        }
    }
    // 37 + 23 = 60, so a duplicate in either list or across both would make the set smaller.
    EXPECT_EQ(distinct.size(), 60u);  // no palette repeats another
}

TEST_F(ColorPaletteProviderTest, LookupsByIdAndHoleCount) {
    const auto& provider = ColorPaletteProvider::Instance();
    ASSERT_NE(provider.FindCrazyCool(0), nullptr);
    EXPECT_EQ(provider.FindCrazyCool(0)->colors[0], Color::FromBytes(15, 102, 233));
    EXPECT_EQ(provider.FindCrazyCool(37), nullptr);  // a bonus id is not in the crazy-cool list
    ASSERT_NE(provider.FindBonus(37), nullptr);
    // The flag picks the list to search: true for bonus, false for crazy-cool. That is why id 5,
    // which is a crazy-cool one, is not found with true.
    EXPECT_EQ(provider.FindForLevel(true, 37)->holeCount, 2);
    EXPECT_EQ(provider.FindForLevel(false, 36)->holeCount, 8);
    EXPECT_EQ(provider.FindForLevel(true, 5), nullptr);
    for (int holes : {2, 3, 4, 5, 6, 8}) {
        const auto matches = provider.CrazyCoolForHoles(holes);
        EXPECT_GE(matches.size(), 6u) << holes;
        for (const ColorPalette* palette : matches)
            EXPECT_EQ(palette->holeCount, holes);
    }
    // No palette has seven holes, and the answer is an empty list, not an error.
    EXPECT_TRUE(provider.CrazyCoolForHoles(7).empty());
}

TEST_F(ColorPaletteProviderTest, RemoteRefresh) {
    // Base address, spreadsheet id and key, each of which reappears in the expected request
    // address.
    LevelDataProvider::SetEndpointSettings({"https://sheets.test", "id", "k3y"});
    test::FakeWebClient& web = test::FakeWebClient::Install();
    web.response = {200, Palettes(R"(["7", "Bonus", "2", "2", "FF0000 00FF00"])"), ""};
    bool result = false;
    auto& provider = ColorPaletteProvider::Instance();
    // Nothing runs between this call and the checks, so the fake has to answer before it returns.
    provider.LoadRemoteData([&](bool ok) { result = ok; });
    ASSERT_EQ(web.requests.size(), 1u);
    EXPECT_EQ(web.requests[0]->request.url,
              "https://sheets.test/v4/spreadsheets/id/values/ColorPalettes?key=k3y"
              "&majorDimension=ROWS");
    EXPECT_TRUE(result);
    // A successful refresh replaces both lists: the answer has only a bonus row, so no crazy-cool
    // palette from before remains.
    EXPECT_TRUE(provider.CrazyCoolColorPalettes().empty());
    ASSERT_EQ(provider.BonusColorPalettes().size(), 1u);

    web.response = {500, "", "server error"};
    // Reset, because the true left by the first load would hide a callback that never came.
    result = false;
    provider.LoadRemoteData([&](bool ok) { result = ok; });
    EXPECT_TRUE(result);  // completes with true even when the refresh failed
    // The failed request keeps the palette from the refresh before it.
    EXPECT_EQ(provider.BonusColorPalettes().size(), 1u);
}

}  // namespace
}  // namespace game
