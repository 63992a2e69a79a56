/*
 * Turns stored integer preferences into the boolean defaults in RemoteKeys. A setter writes the
 * preference first and then the defaults derived from it; the toggle handlers go through Flip to
 * the same setters, so the two stay in step. LoadRemoteConfigSettings runs the setters again with
 * the stored numbers, since the defaults live only in memory.
 */
#include "game/UI/DebugRemoteConfigSettings.h"

#include "engine/Platform/PreferenceStore.h"
#include "game/Data/RemoteKeys.h"

namespace game {

namespace {

void Store(const char* key, int value) {
    ds::PreferenceStore::Instance().SetInt(key, value);
}

// Stores an on/off override and sets its default true only for 1.
void SetSwitch(const char* key, bool& defaultField, int value) {
    Store(key, value);
    defaultField = value == 1;
}

// Going through the setter updates both the preference and the default. A stored 0 becomes 1, and
// any other number, such as 2, becomes 0.
void Flip(const char* key, void (*setter)(int)) {
    setter(DebugRemoteConfigSettings::Stored(key) == 0 ? 1 : 0);
}

}  // namespace

// A key that was never stored reads as 0, the no-override value.
int DebugRemoteConfigSettings::Stored(const char* key) {
    return ds::PreferenceStore::Instance().GetInt(key, 0);
}

void DebugRemoteConfigSettings::SetLoopsSetting(int value) {
    // Both defaults are assigned on each call, so a choice clears the earlier one: 2 gives RV
    // false and coins true, 0 gives false for both.
    Store(LoopsKey, value);
    RemoteKeys::LoopsButtonRVDefault = value == 1;
    RemoteKeys::LoopsButtonCoinsDefault = value == 2;
}

void DebugRemoteConfigSettings::SetSpeedSetting(int value) {
    Store(SpeedKey, value);
    // At most one of the three is true: 2 gives false, true, false.
    RemoteKeys::BucketSpeed1Default = value == 1;
    RemoteKeys::BucketSpeed2Default = value == 2;
    RemoteKeys::BucketSpeed3Default = value == 3;
}

void DebugRemoteConfigSettings::SetRopeSetting(int value) {
    SetSwitch(RopeKey, RemoteKeys::RopeShortDefault, value);
}

void DebugRemoteConfigSettings::SetLevelPrepSetting(int value) {
    SetSwitch(LevelPrepKey, RemoteKeys::ExtendedLevelPreparationDefault, value);
}

void DebugRemoteConfigSettings::SetLoopsPauseSetting(int value) {
    SetSwitch(LoopsPauseKey, RemoteKeys::LoopsPauseDefault, value);
}

void DebugRemoteConfigSettings::SetFFWToggleSetting(int value) {
    SetSwitch(FFWToggleKey, RemoteKeys::FFWToggleDefault, value);
}

void DebugRemoteConfigSettings::SetLevelPrepImprovedSetting(int value) {
    SetSwitch(LevelPrepImprovedKey, RemoteKeys::LevelPrepImprovedDefault, value);
}

void DebugRemoteConfigSettings::SetLevelPrep() {
    Flip(LevelPrepKey, &SetLevelPrepSetting);
}

void DebugRemoteConfigSettings::SetLoopsPause() {
    Flip(LoopsPauseKey, &SetLoopsPauseSetting);
}

void DebugRemoteConfigSettings::SetFFWToggle() {
    Flip(FFWToggleKey, &SetFFWToggleSetting);
}

void DebugRemoteConfigSettings::SetLevelPrepImproved() {
    Flip(LevelPrepImprovedKey, &SetLevelPrepImprovedSetting);
}

// Unset keys are not skipped: they read as 0, which is written back and sets their defaults to
// false, whatever those were before.
void DebugRemoteConfigSettings::LoadRemoteConfigSettings() {
    SetLoopsSetting(Stored(LoopsKey));
    SetSpeedSetting(Stored(SpeedKey));
    SetLevelPrepSetting(Stored(LevelPrepKey));
    SetLoopsPauseSetting(Stored(LoopsPauseKey));
    SetFFWToggleSetting(Stored(FFWToggleKey));
    SetLevelPrepImprovedSetting(Stored(LevelPrepImprovedKey));
}

}  // namespace game
