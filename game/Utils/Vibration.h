#pragma once

#include "engine/Core/Component.h"

namespace game {

// Haptics by feeling: each operation plays one pattern of the haptics facility, and does nothing
// while the player's vibration switch is off. One instance, made on first use, survives scene
// loads.
class Vibration : public ds::Component {
public:
    // Length of one pulse of VibrateForDuration, in seconds.
    static constexpr double kPulseInterval = 0.05;

    static Vibration& Instance();
    static bool Exists() { return instance != nullptr; }

    // The device's plain vibration.
    void Vibrate();
    void VibrateLow();
    void VibrateHeavy();
    void VibrateForButton();
    void VibrateFailed();
    void VibrateWin();
    void VibrateForSelection();
    // A train of light impacts, one every 50 ms, as many as fit in `duration` seconds. The switch
    // is checked once, when the train starts.
    void VibrateForDuration(double duration);

    // The number of pulses VibrateForDuration plays for `duration` seconds.
    static int PulseCount(double duration);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ds::Routine PulseTrain(double duration);

    static inline Vibration* instance = nullptr;
};

}  // namespace game
