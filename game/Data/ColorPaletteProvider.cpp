/*
 * Turns the palette sheet table into two in-memory lists, one per palette type, and answers
 * lookups by id or by hole count. Construction fills the lists from the embedded table;
 * LoadRemoteData later sends a fetched body through the same parser. The parser builds both lists
 * aside and moves them in at the end, so a rejected table leaves the old ones in place. Lookups
 * hand out pointers into these lists, so a later successful parse makes earlier pointers invalid.
 */
#include "game/Data/ColorPaletteProvider.h"

#include <memory>

#include "engine/Core/Log.h"
#include "game/Data/Constants.h"
#include "game/Data/SheetCell.h"
#include "game/Data/SheetTable.h"

namespace game {

namespace {

constexpr std::string_view kPaletteSheetName = "ColorPalettes";

// One colour per piece between single blanks; an empty or invalid piece is transparent black.
std::vector<ds::Color> ToColors(std::string_view text) {
    std::vector<ds::Color> colors;
    std::size_t start = 0;
    // The loop runs one step past the last character so that the end of the text closes the last
    // piece. "FF0000  00FF00" with two blanks gives three entries, the middle one transparent, and
    // an empty text gives one transparent entry rather than none.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ' ')
            continue;
        const std::string piece = "#" + std::string(text.substr(start, i - start));
        colors.push_back(ds::Color::FromHtml(piece).value_or(ds::Color::Clear()));
        start = i + 1;
    }
    return colors;
}

// Keys are compared exactly and in lower case; a key that matches none leaves the palette's
// defaults as they are.
void ReadPaletteCell(ColorPalette& palette, const std::string& key, const std::string& text) {
    if (key == "paletteid") {
        palette.paletteId = SheetCell::ToInt(text);
    } else if (key == "palettetype") {
        // Anything but the exact text "Bonus", an empty cell included, makes a crazy-cool palette.
        palette.paletteType = text == "Bonus" ? PaletteType::Bonus : PaletteType::CrazyCool;
    } else if (key == "holecount") {
        palette.holeCount = SheetCell::ToInt(text);
    } else if (key == "colorcount") {
        palette.colorCount = SheetCell::ToInt(text);
    } else if (key == "colorsarray") {
        palette.colors = ToColors(text);
    }
}

const ColorPalette* FindById(const std::vector<ColorPalette>& palettes, int paletteId) {
    for (const ColorPalette& palette : palettes) {
        if (palette.paletteId == paletteId)
            return &palette;
    }
    return nullptr;
}

}  // namespace

ColorPaletteProvider::ColorPaletteProvider() {
    // A rejected embedded table leaves both lists empty, and the id lookups then return nullptr
    // until a remote load succeeds.
    try {
        ParseColorPaletsJSON(Constants::ColorPalettesJSON);
    } catch (const SheetTableError& error) {
        ds::Log::Error("Embedded palette table: {}", error.what());
    }
}

ColorPaletteProvider::~ColorPaletteProvider() = default;

ColorPaletteProvider& ColorPaletteProvider::Instance() {
    // The constructor is private, so std::make_unique could not call it; the new expression here
    // can.
    static std::unique_ptr<ColorPaletteProvider> instance(new ColorPaletteProvider());
    return *instance;
}

void ColorPaletteProvider::ParseColorPaletsJSON(std::string_view jsonText) {
    const SheetTable table = SheetTable::Parse(jsonText);
    std::vector<ColorPalette> newCrazyCool;
    std::vector<ColorPalette> newBonus;
    for (std::size_t r = 0; r < table.RowCount(); ++r) {
        ColorPalette palette;
        const bool allRead =
            table.ReadRow(r, "Error parsing color palet data ",
                          [&palette](const std::string& key, const std::string& text) {
                              ReadPaletteCell(palette, key, text);
                          });
        // A row with an unreadable cell is still added below with whatever was read. Row numbers
        // in the log start at 1, so r = 0 is reported as 1.
        if (!allRead)
            ds::Log::Error("Error parsing data for color palet:{}", r + 1);
        // The list can be chosen only after ReadRow, because the type is itself one of the cells.
        auto& list = palette.paletteType == PaletteType::Bonus ? newBonus : newCrazyCool;
        list.push_back(std::move(palette));
    }
    crazyCool = std::move(newCrazyCool);
    bonus = std::move(newBonus);
}

void ColorPaletteProvider::LoadRemoteData(std::function<void(bool)> onComplete) {
    // The callback uses `this` when the fetch completes, so the provider has to outlive the
    // request.
    endpoint.Fetch(kPaletteSheetName, [this, onComplete = std::move(onComplete)](
                                          std::optional<std::string> body) {
        if (body) {
            try {
                ParseColorPaletsJSON(*body);
                ds::Log::Info("Remote palettes: loaded {} crazy-cool and {} bonus palettes",
                              crazyCool.size(), bonus.size());
            } catch (const SheetTableError& error) {
                ds::Log::Error("Remote palettes: {}", error.what());
            }
        }
        // This also runs after a missing body or a rejected table, so true means that the attempt
        // is over, not that new palettes arrived.
        if (onComplete)
            onComplete(true);
    });
}

const ColorPalette* ColorPaletteProvider::FindCrazyCool(int paletteId) const {
    return FindById(crazyCool, paletteId);
}

const ColorPalette* ColorPaletteProvider::FindBonus(int paletteId) const {
    return FindById(bonus, paletteId);
}

const ColorPalette* ColorPaletteProvider::FindForLevel(bool bonusLevel, int paletteId) const {
    // Just one list is searched, so the same id may stand for different palettes in the two lists.
    return bonusLevel ? FindBonus(paletteId) : FindCrazyCool(paletteId);
}

std::vector<const ColorPalette*> ColorPaletteProvider::CrazyCoolForHoles(int holeCount) const {
    std::vector<const ColorPalette*> matches;
    for (const ColorPalette& palette : crazyCool) {
        if (palette.holeCount == holeCount)
            matches.push_back(&palette);
    }
    return matches;
}

}  // namespace game
