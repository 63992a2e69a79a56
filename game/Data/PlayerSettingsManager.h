#pragma once

namespace game {

// The player's music, sound and vibration switches, kept in the preference store. A switch whose
// key is absent turns all three on before it is read.
class PlayerSettingsManager {
public:
    PlayerSettingsManager() = delete;

    static bool IsMusicOn();
    static void SetIsMusicOn(bool on);
    static bool IsSoundOn();
    static void SetIsSoundOn(bool on);
    static bool IsVibrationOn();
    static void SetIsVibrationOn(bool on);
    // Writes all three switches as on.
    static void SetSettingsDefaultValues();
    // Recorded each time the collection of unlocked items is listed; nothing reads it back.
    static void SetLastSeenCollectionItemLevel(int level);
};

}  // namespace game
