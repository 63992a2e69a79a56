#pragma once

#include <string>

namespace game {

// The remote-config override screen's state: each override is an integer preference that
// rewrites the defaults of RemoteKeys, so a remote value that exists still wins.
class DebugRemoteConfigSettings {
public:
    static constexpr const char* LoopsKey = "RemoteConfig-LoopsSetting";
    static constexpr const char* SpeedKey = "RemoteConfig-SpeedSetting";
    static constexpr const char* RopeKey = "RemoteConfig-RopeSetting";
    static constexpr const char* LevelPrepKey = "RemoteConfig-LevelPreparation";
    static constexpr const char* LoopsPauseKey = "RemoteConfig-LoopsPause";
    static constexpr const char* FFWToggleKey = "RemoteConfig-FFWToggle";
    static constexpr const char* LevelPrepImprovedKey = "RemoteConfig-LevelPreparationImproved";

    // Setters: store the value, then set the matching default true only for its listed value.
    // 0 none, 1 rewarded-video loops, 2 coin loops.
    static void SetLoopsSetting(int value);
    // 0 none, 1, 2 or 3.
    static void SetSpeedSetting(int value);
    // 0 normal, 1 short.
    static void SetRopeSetting(int value);
    static void SetLevelPrepSetting(int value);
    static void SetLoopsPauseSetting(int value);
    static void SetFFWToggleSetting(int value);
    static void SetLevelPrepImprovedSetting(int value);

    // Toggle handlers of the on/off overrides: store 1 when the stored value is 0, else 0.
    static void SetLevelPrep();
    static void SetLoopsPause();
    static void SetFFWToggle();
    static void SetLevelPrepImproved();

    static int Stored(const char* key);

    // Re-applies the stored loops, speed, level-preparation, loops-pause, fast-forward and
    // improved-preparation values, in that order. The rope value is not re-applied: a stored
    // short rope only takes effect when set during the run.
    static void LoadRemoteConfigSettings();
};

}  // namespace game
