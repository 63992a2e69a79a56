#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "game/Data/DeploymentSettings.h"

#include <functional>
#include <string>
#include <vector>

namespace ds {
class Button;
}

namespace game {

// The settings screen: music, sound and vibration switches, and the privacy and legal pages.
class Settings : public ds::Component {
public:
    // Shown while their switch is off.
    ds::Ref<ds::GameObject> musicDisabledIcon;
    ds::Ref<ds::GameObject> soundDisabledIcon;
    ds::Ref<ds::GameObject> vibraDisabledIcon;
    // The privacy-settings button shows for players whose consent it can change; the policy and
    // terms buttons show for everyone else.
    ds::Ref<ds::GameObject> privacyPolicySettingsButton;
    ds::Ref<ds::GameObject> privacyPolicyButton;
    ds::Ref<ds::GameObject> termsOfUseButton;
    // The screen's close button; the menu binds it to hiding the panel.
    ds::Ref<ds::Button> closeButton;

    // The pages opened when no services facade is set (from the deployment settings).
    std::string privacyPolicyLink = DeploymentSettings::Current().privacyPolicyLink;
    std::string termsOfUseLink = DeploymentSettings::Current().termsLink;

    // "music", "sound" or "vibra" flips that switch; anything else only refreshes the icons.
    void OnSettingsButtonClicked(const std::string& settingsType);
    void ShowPrivacySettings();
    void ShowTermsOfUse();
    void ShowPrivacyPolicy();
    // Each disabled icon is visible exactly when its switch is off.
    void RefreshIcons();

    // Runs `action` on every click of `button` for as long as this screen lives.
    void Bind(ds::Button& button, std::function<void()> action);

protected:
    void Start() override;
    void OnEnable() override;

private:
    void ApplyConsentVisibility();
    void Localize();

    std::vector<ds::Subscription> bindings;
};

}  // namespace game
