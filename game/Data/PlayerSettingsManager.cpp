/*
 * Stores the player's music, sound and vibration switches as 0 or 1 in the preference store, and
 * writes the last seen collection level there too. Nothing is cached, so each read goes to the
 * store. A read that finds its key missing first writes the defaults for all three switches and
 * then reads its own.
 */
#include "game/Data/PlayerSettingsManager.h"

#include "engine/Platform/PreferenceStore.h"

namespace game {

namespace {

constexpr const char* kMusicKey = "IsMusicOn";
constexpr const char* kSoundKey = "IsSoundOn";
constexpr const char* kVibrationKey = "IsVibrationOn";

bool ReadSwitch(const char* key) {
    auto& prefs = ds::PreferenceStore::Instance();
    if (!prefs.HasKey(key))
        PlayerSettingsManager::SetSettingsDefaultValues();
    // Only a stored 1 counts as on; any other number reads as off.
    return prefs.GetInt(key, 0) == 1;
}

void WriteSwitch(const char* key, bool on) {
    ds::PreferenceStore::Instance().SetInt(key, on ? 1 : 0);
}

}  // namespace

bool PlayerSettingsManager::IsMusicOn() {
    return ReadSwitch(kMusicKey);
}
void PlayerSettingsManager::SetIsMusicOn(bool on) {
    WriteSwitch(kMusicKey, on);
}
bool PlayerSettingsManager::IsSoundOn() {
    return ReadSwitch(kSoundKey);
}
void PlayerSettingsManager::SetIsSoundOn(bool on) {
    WriteSwitch(kSoundKey, on);
}
bool PlayerSettingsManager::IsVibrationOn() {
    return ReadSwitch(kVibrationKey);
}
void PlayerSettingsManager::SetIsVibrationOn(bool on) {
    WriteSwitch(kVibrationKey, on);
}

void PlayerSettingsManager::SetSettingsDefaultValues() {
    WriteSwitch(kMusicKey, true);
    WriteSwitch(kSoundKey, true);
    WriteSwitch(kVibrationKey, true);
}

// Kept under its own key, which SetSettingsDefaultValues does not touch.
void PlayerSettingsManager::SetLastSeenCollectionItemLevel(int level) {
    ds::PreferenceStore::Instance().SetInt("LastSeenCollectionItemLevel", level);
}

}  // namespace game
