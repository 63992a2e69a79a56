#pragma once

#include "engine/Core/Color.h"

namespace game {

struct ColorPalette;
struct LevelData;

// The hole a player drills in the staged preparation; it sets the brush of a one-hole level.
enum class HoleSize { Small = 0, Medium = 1, Large = 2 };

// What level preparation hands to the level: every choice is written into the current level
// row (the shared LevelData that ProgressHelper::GetCurrentLevel returns), which the game scene
// reads when it sets up the can, and the claim screen reads for its colour bonus. Both
// preparation screens write through these, so the rules live in one place:
//   - colours: pickedStartColor (bottom or only layer), pickedEndColor (top layer, or the same
//     colour for one layer) and tryColorUsed (either picked colour is the trial colour);
//   - hole size: brushSizeList becomes the one brush size of that hole;
//   - multi-hole levels: colorpaletteid and numberOfHoles from the chosen palette.
// The skin is not part of the row: it is ProgressHelper's CurrentBucketName.
class LevelChoices {
public:
    // No trial colour offered: matches no picked colour (picked colours are opaque).
    static constexpr ds::Color kNoTryColor{0.0f, 0.0f, 0.0f, 0.0f};

    // 1 or 2 colour layers: 2 when the level's start and end colours differ in any component.
    static int NumberOfColumns(const LevelData& row);
    // The staged screen's count: 2 when the colours differ in red, green or blue.
    static int NumberOfColumnsRgb(const LevelData& row);

    // Writes one picked colour (the only layer: both colours) and the trial-colour flag.
    static void PickSingleColor(LevelData& row, ds::Color color, ds::Color tryColor);
    // Writes the colour of layer `column` (0 bottom → pickedStartColor, 1 top → pickedEndColor)
    // and the trial-colour flag over both layers.
    static void PickColumnColor(LevelData& row, int column, ds::Color color, ds::Color tryColor);
    // The level's own colours as the picked pair (what a player who picks nothing gets).
    static void ResetPickedColors(LevelData& row);

    // Brush size of a hole: 1.0, 1.8 or 3.5.
    static float BrushSize(HoleSize size);
    // brushSizeList becomes [BrushSize(size)].
    static void SetHoleSize(LevelData& row, HoleSize size);

    // colorpaletteid and numberOfHoles from the palette.
    static void SetPalette(LevelData& row, const ColorPalette& palette);

    // Whether the picked pair is the level's own pair, straight or crossed (the +20 % bonus).
    static bool PickedLevelColors(const LevelData& row);
};

}  // namespace game
