#pragma once

#include "engine/Core/Color.h"

namespace ds {
struct Sprite;
}

namespace game {

class ColorPickV2;
class SessionServices;
struct ColorPalette;

// The screen that owns a row of pickers (ColorPick, ColorPickV2, MulticolorPick,
// MulticolorBucket). The widgets run their own rewarded-video unlock and report choices here;
// every callback a screen does not use has a no-op default, so a screen overrides only what
// its widgets call:
//   - ChooserUI (classic): OnColorChosen and the multi-hole callbacks;
//   - ChooserUiV2 (staged): OnNewColorSelected.
class PickerOwner {
public:
    virtual ~PickerOwner() = default;

    // The services facade (ads, analytics); null means none: offline, no video ready.
    virtual SessionServices* PickerServices() = 0;
    // Puts up the screen's ad-not-ready popup as its child.
    virtual void ShowAdNotReady() = 0;
    // levelNumber of the current level (the mission id of a swatch's video events).
    virtual int CurrentMissionId() const;
    // levelNumber of the last completed non-special level (a bucket's video events).
    virtual int LastCompletedMissionId() const;

    // A classic swatch was tapped (or unlocked by video).
    virtual void OnColorChosen(ds::Color) {}
    // A staged swatch was tapped (simulateNextButton true) or selected by the screen (false).
    virtual void OnNewColorSelected(ColorPickV2&, bool /*simulateNextButton*/) {}

    // Multi-hole rows of the classic chooser.
    virtual void OnMulticolorChosen(const ColorPalette&) {}
    virtual void UnselectAllColorPicks() {}
    virtual void UnselectAllBuckets(int /*selectBucketWithNumberOfHoles*/) {}
    virtual void UpdateMulticolorPickerList(int /*numberOfHoles*/) {}
    // The unlocked picture of the hole-count bucket with that many holes; null when none.
    virtual const ds::Sprite* BucketSprite(int /*numberOfHoles*/) const { return nullptr; }
};

}  // namespace game
