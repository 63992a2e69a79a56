/*
 * Keeps one float per paint slider and turns the set into a changed game session. Values come in
 * from a level row through LoadFrom, from SetValue, or straight through ValuePointer;
 * UpdateSliderText then rebuilds the labels and the palette row flag from them. ApplyPaintSettings
 * starts the Apply routine, which carries a copy of the values across a load of MainScene. The
 * Slider enum is the common index into the values, the labels and Ranges().
 */
#include "game/UI/DebugPaintSettings.h"

#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"
#include "game/Data/LevelData.h"
#include "game/Data/ProgressHelper.h"
#include "game/Managers/GameManager.h"

#include <algorithm>
#include <cstdio>

namespace game {

const std::array<DebugPaintSettings::Range, DebugPaintSettings::SliderCount>&
DebugPaintSettings::Ranges() {
    // Rows must stay in the order of the Slider enum, because the table is indexed by slider;
    // swapping two rows would give a slider another one's name and limits.
    static const std::array<Range, SliderCount> ranges = {{
        {"holes", "Holes", 1, 6},
        {"palette", "Palette", 1, 20},
        {"time-scale", "Time scale", 0.5f, 5},
        {"splatter-frequency", "Splatter frequency", 0, 10},
        {"splatter-offset", "Splatter offset", 0, 2},
        {"baseline-offset", "Baseline offset", 0, 2},
        {"loops", "Loop goal", 1, 100},
        {"color-blend", "Colour glide", 0, 10},
    }};
    return ranges;
}

// The match is exact and case-sensitive. SliderCount is one past the last element, so check for it
// before passing the result to Value or SetValue.
DebugPaintSettings::Slider DebugPaintSettings::Find(const std::string& name) {
    const auto& ranges = Ranges();
    for (int i = 0; i < SliderCount; ++i)
        if (name == ranges[i].name)
            return static_cast<Slider>(i);
    return SliderCount;
}

void DebugPaintSettings::Awake() {
    isOpen = false;
    instance = this;
    UpdateSliderText();
}

void DebugPaintSettings::OnDestroy() {
    // An older instance that is destroyed late must not clear the pointer to a newer one.
    if (instance == this)
        instance = nullptr;
}

void DebugPaintSettings::OpenPaintSettings() {
    isOpen = true;
    UpdateSliderText();
}

void DebugPaintSettings::LoadPaintSettings() {
    if (auto row = ProgressHelper::Instance().GetCurrentLevel())
        LoadFrom(*row);
}

// Row values are taken as they are, without the clamp that SetValue applies.
void DebugPaintSettings::LoadFrom(const LevelData& row) {
    values[NumberOfHoles] = static_cast<float>(row.numberOfHoles);
    values[PaletteId] = static_cast<float>(row.colorpaletteid);
    // The time scale is not read from the row: it starts at 2, and a CrazyCool row changes it to
    // 1.5 and replaces its own splatter frequency with 3.5.
    values[TimeScale] = 2.0f;
    values[SplatterFrequency] = row.splatterFrequency;
    values[SplatterOffset] = row.splatterOffset;
    values[BaselineOffset] = row.baselineOffset;
    if (row.levelType == LevelType::CrazyCool) {
        values[TimeScale] = 1.5f;
        values[SplatterFrequency] = 3.5f;
    }
    values[LoopCount] = static_cast<float>(row.loopCount);
    values[ColorBlendDuration] = row.colorBlendDuration;
    UpdateSliderText();
}

void DebugPaintSettings::SetValue(Slider slider, float value) {
    const Range& range = Ranges()[slider];
    // With the holes range of 1 to 6, a value of 9 is stored as 6 and 0 as 1.
    values[slider] = std::clamp(value, range.min, range.max);
    UpdateSliderText();
}

void DebugPaintSettings::UpdateSliderText() {
    // The cast drops the fraction, as Apply does: 1.9 holes count as 1 and hide the palette row,
    // 2.0 shows it.
    paletteRowShown = static_cast<int>(values[NumberOfHoles]) > 1;
    for (int i = 0; i < SliderCount; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", values[i]);
        labels[i] = text;
    }
}

void DebugPaintSettings::ApplyPaintSettings() {
    if (GameManager::Instance() == nullptr) {
        ClosePaintSettings();
        return;
    }
    applying = StartRoutine(Apply());
}

void DebugPaintSettings::ReloadLevel() {
    ds::SceneManager::LoadScene(ds::SceneManager::ActiveScene().name());
}

ds::Routine DebugPaintSettings::Apply() {
    // The values as they stand now; the sliders may move while the scene reloads.
    const auto v = values;
    ds::SceneManager::LoadScene("MainScene");
    // The session is looked up only after the wait, since the one seen before the load may be
    // gone. If none exists by then, the values are dropped and the tuner just closes.
    co_await ds::WaitRealSeconds(kApplyWaitSeconds);
    if (GameManager* session = GameManager::Instance()) {
        session->SetNumberOfHolesAndPalette(static_cast<int>(v[NumberOfHoles]),
                                            static_cast<int>(v[PaletteId]));
        session->SetTimeScale(v[TimeScale]);
        session->SetLoopCount(static_cast<int>(v[LoopCount]));
        session->SetColorBlendDuration(v[ColorBlendDuration]);
        session->SetSplatterFrequency(v[SplatterFrequency]);
        session->SetSplatterOffset(v[SplatterOffset]);
        session->SetBaselineOffset(v[BaselineOffset]);
    }
    ClosePaintSettings();
}

}  // namespace game
