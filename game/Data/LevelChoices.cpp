/*
 * Writes a player's preparation choices into the level row passed in and answers questions about
 * the row's colours. It keeps no state of its own, so the row carries everything from one call to
 * the next. The picked colours stay separate from the level's own pair, which lets
 * PickedLevelColors compare the two afterwards.
 */
#include "game/Data/LevelChoices.h"

#include "game/Data/ColorPalette.h"
#include "game/Data/LevelData.h"

namespace game {

int LevelChoices::NumberOfColumns(const LevelData& row) {
    return row.startColor == row.endColor ? 1 : 2;
}

int LevelChoices::NumberOfColumnsRgb(const LevelData& row) {
    const ds::Color& a = row.startColor;
    const ds::Color& b = row.endColor;
    // Alpha is left out, so two colours that differ only in alpha count as one column here.
    return a.r != b.r || a.g != b.g || a.b != b.b ? 2 : 1;
}

void LevelChoices::PickSingleColor(LevelData& row, ds::Color color, ds::Color tryColor) {
    row.pickedStartColor = color;
    row.pickedEndColor = color;
    row.tryColorUsed = row.pickedStartColor == tryColor;
}

void LevelChoices::PickColumnColor(LevelData& row, int column, ds::Color color,
                                   ds::Color tryColor) {
    (column == 0 ? row.pickedStartColor : row.pickedEndColor) = color;
    // Both layers are tested again on each pick, so replacing the trial colour in one layer keeps
    // the flag while the other layer still has it.
    row.tryColorUsed = row.pickedStartColor == tryColor || row.pickedEndColor == tryColor;
}

void LevelChoices::ResetPickedColors(LevelData& row) {
    row.pickedStartColor = row.startColor;
    row.pickedEndColor = row.endColor;
}

float LevelChoices::BrushSize(HoleSize size) {
    switch (size) {
        case HoleSize::Medium:
            return 1.8f;
        case HoleSize::Large:
            return 3.5f;
        case HoleSize::Small:
            break;
    }
    return 1.0f;
}

void LevelChoices::SetHoleSize(LevelData& row, HoleSize size) {
    row.brushSizeList = {BrushSize(size)};
}

void LevelChoices::SetPalette(LevelData& row, const ColorPalette& palette) {
    row.colorpaletteid = palette.paletteId;
    row.numberOfHoles = palette.holeCount;
}

bool LevelChoices::PickedLevelColors(const LevelData& p) {
    // For a red and blue level, red/blue and blue/red both match, while red/red does not.
    return (p.pickedStartColor == p.startColor && p.pickedEndColor == p.endColor) ||
           (p.pickedEndColor == p.startColor && p.pickedStartColor == p.endColor);
}

}  // namespace game
