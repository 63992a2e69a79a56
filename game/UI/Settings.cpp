/*
 * Runs the settings panel. A click flips a switch held in PlayerSettingsManager, and the icons are
 * then redrawn from the stored values, so the panel keeps no copy of the switches. Start decides
 * which privacy and legal buttons show, and their pages go through the privacy services when these
 * exist. Object references are filled in from outside and may be unset, so the helpers skip null
 * ones.
 */
#include "game/UI/Settings.h"

#include "engine/Core/Log.h"
#include "engine/Platform/SystemInfo.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/Localization/Localization.h"
#include "game/Managers/AudioManager.h"
#include "game/Data/PlayerSettingsManager.h"
#include "game/UI/PrivacyServices.h"

namespace game {

namespace {

// Leaves things as they are when the object is missing, as FindChild may report, or when it holds
// no Text.
void SetLabel(ds::GameObject* object, const std::string& key) {
    if (object == nullptr)
        return;
    if (ds::Text* label = object->GetComponentInChildren<ds::Text>(true))
        label->text = Localization::Instance().GetString(key);
}

void ShowIf(const ds::Ref<ds::GameObject>& object, bool visible) {
    if (object)
        object->SetActive(visible);
}

}  // namespace

void Settings::Start() {
    ApplyConsentVisibility();
    Localize();
    RefreshIcons();
}

void Settings::OnEnable() {
    // Switches may have changed while the panel was closed (a progress reset, say).
    RefreshIcons();
}

// Without services the buttons keep the visibility they were built with. Otherwise one flag drives
// both groups in opposite directions, so the privacy-settings button never shows together with the
// other two.
void Settings::ApplyConsentVisibility() {
    PrivacyServices* services = PrivacyServices::Current();
    if (services == nullptr)
        return;
    const bool showPrivacySettings = services->ShouldShowPrivacySettings();
    ShowIf(privacyPolicySettingsButton, showPrivacySettings);
    ShowIf(privacyPolicyButton, !showPrivacySettings);
    ShowIf(termsOfUseButton, !showPrivacySettings);
}

void Settings::Localize() {
    SetLabel(gameObject().FindChild("Title"), "settings.title");
    SetLabel(privacyPolicySettingsButton.get(), "settings.button.privacySettings");
    SetLabel(termsOfUseButton.get(), "settings.button.termsOfUse");
    SetLabel(privacyPolicyButton.get(), "settings.button.privacyPolicy");
}

void Settings::OnSettingsButtonClicked(const std::string& settingsType) {
    if (settingsType == "music") {
        const bool on = !PlayerSettingsManager::IsMusicOn();
        PlayerSettingsManager::SetIsMusicOn(on);
        // Music needs this extra call because the stored switch alone does not reach the audio
        // manager here. It gets the new value: if music was on, `on` is false.
        AudioManager::Instance().PlayMusic(on);
    } else if (settingsType == "sound") {
        PlayerSettingsManager::SetIsSoundOn(!PlayerSettingsManager::IsSoundOn());
    } else if (settingsType == "vibra") {
        PlayerSettingsManager::SetIsVibrationOn(!PlayerSettingsManager::IsVibrationOn());
    }
    RefreshIcons();
}

void Settings::RefreshIcons() {
    ShowIf(musicDisabledIcon, !PlayerSettingsManager::IsMusicOn());
    ShowIf(soundDisabledIcon, !PlayerSettingsManager::IsSoundOn());
    ShowIf(vibraDisabledIcon, !PlayerSettingsManager::IsVibrationOn());
}

void Settings::ShowPrivacySettings() {
    if (PrivacyServices* services = PrivacyServices::Current())
        services->ShowPrivacySettings();
}

void Settings::ShowTermsOfUse() {
    // The link is used only when there are no services; if it cannot be opened, the failure is
    // just logged.
    if (PrivacyServices* services = PrivacyServices::Current())
        services->ShowTermsOfUse();
    else if (!ds::SystemInfo::OpenUrl(termsOfUseLink))
        ds::Log::Warning("Settings: could not open {}", termsOfUseLink);
}

void Settings::ShowPrivacyPolicy() {
    if (PrivacyServices* services = PrivacyServices::Current())
        services->ShowPrivacyPolicy();
    else if (!ds::SystemInfo::OpenUrl(privacyPolicyLink))
        ds::Log::Warning("Settings: could not open {}", privacyPolicyLink);
}

void Settings::Bind(ds::Button& button, std::function<void()> action) {
    // Keeping the subscription in the component ties the handler's life to this screen.
    bindings.push_back(button.onClick.Subscribe(std::move(action)));
}

}  // namespace game
