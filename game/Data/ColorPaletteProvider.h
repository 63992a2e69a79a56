#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "game/Data/ColorPalette.h"
#include "game/Data/SheetEndpoint.h"

namespace game {

// The palette table split into crazy-cool and bonus palettes, in table order.
class ColorPaletteProvider {
public:
    ColorPaletteProvider(const ColorPaletteProvider&) = delete;
    ColorPaletteProvider& operator=(const ColorPaletteProvider&) = delete;
    ~ColorPaletteProvider();

    // The process-wide provider; the first use parses Constants::ColorPalettesJSON.
    static ColorPaletteProvider& Instance();

    // Parses a palette sheet table and replaces both lists; bad cells are logged and skipped.
    // Throws SheetTableError (lists unchanged) when the text is not a sheet table.
    void ParseColorPaletsJSON(std::string_view jsonText);

    // Fetches the palette table from the spreadsheet endpoint (the level table's settings);
    // a failure keeps the lists. `onComplete` is always called with true.
    void LoadRemoteData(std::function<void(bool)> onComplete);

    const std::vector<ColorPalette>& CrazyCoolColorPalettes() const { return crazyCool; }
    const std::vector<ColorPalette>& BonusColorPalettes() const { return bonus; }

    // The first crazy-cool / bonus palette with this id, or nullptr.
    const ColorPalette* FindCrazyCool(int paletteId) const;
    const ColorPalette* FindBonus(int paletteId) const;
    // The palette a level of this type paints with: bonus levels look in the bonus list, the
    // others in the crazy-cool list.
    const ColorPalette* FindForLevel(bool bonusLevel, int paletteId) const;
    // The crazy-cool palettes made for this many holes, in table order.
    std::vector<const ColorPalette*> CrazyCoolForHoles(int holeCount) const;

private:
    ColorPaletteProvider();

    std::vector<ColorPalette> crazyCool;
    std::vector<ColorPalette> bonus;
    SheetEndpoint endpoint;
};

}  // namespace game
