#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Routine.h"

#include <array>
#include <string>

namespace game {

struct LevelData;

// The paint tuner: eight sliders for the current level's paint. Applying reloads the game
// scene and pushes the values into its fresh session controller.
class DebugPaintSettings : public ds::Component {
public:
    enum Slider {
        NumberOfHoles,
        PaletteId,
        TimeScale,
        SplatterFrequency,
        SplatterOffset,
        BaselineOffset,
        LoopCount,
        ColorBlendDuration,
        SliderCount
    };
    struct Range {
        const char* name;
        const char* label;
        float min;
        float max;
    };
    static const std::array<Range, SliderCount>& Ranges();
    // The slider of this command name ("holes", "palette", ...), or SliderCount.
    static Slider Find(const std::string& name);

    // Real time between loading the game scene and pushing the values.
    static constexpr double kApplyWaitSeconds = 2.0;

    static DebugPaintSettings* Instance() { return instance; }

    bool IsOpen() const { return isOpen; }
    void OpenPaintSettings();
    void ClosePaintSettings() { isOpen = false; }
    // Fills the sliders from the current level row.
    void LoadPaintSettings();
    void LoadFrom(const LevelData& row);
    // Refreshes the labels and whether the palette row shows.
    void UpdateSliderText();
    // Starts the apply routine (closes only when no session controller exists).
    void ApplyPaintSettings();
    void ReloadLevel();

    float Value(Slider slider) const { return values[slider]; }
    // Sets a slider, kept inside its range.
    void SetValue(Slider slider, float value);
    float* ValuePointer(Slider slider) { return &values[slider]; }
    const std::string& Label(Slider slider) const { return labels[slider]; }
    bool IsPaletteRowShown() const { return paletteRowShown; }
    // The apply routine is waiting for the reloaded scene.
    bool IsApplying() const { return applying.Running(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ds::Routine Apply();

    static inline DebugPaintSettings* instance = nullptr;
    std::array<float, SliderCount> values{1, 1, 2, 0, 0, 0, 1, 1};
    std::array<std::string, SliderCount> labels;
    bool paletteRowShown = false;
    bool isOpen = false;
    ds::RoutineHandle applying;
};

}  // namespace game
