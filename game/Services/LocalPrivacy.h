#pragma once

#include "game/Services/ConsentType.h"

#include <functional>
#include <string>
#include <vector>

namespace ds {
class GameObject;
}

namespace game {

class LocalDialog;

// Consent, age gate and rate-us of the local services, kept in the preference store and asked
// through small dialogs created under a host object.
class LocalPrivacy {
public:
    static constexpr const char* kConsentKey = "NVP_CONSENT";
    static constexpr const char* kAgeKey = "NVP_AGE";
    static constexpr const char* kRatedKey = "NVP_RATED";
    // Below this age personalised ads are never asked for.
    static constexpr int kConsentAge = 16;
    // The age gate's answers and the age each one stores.
    static const std::vector<std::pair<std::string, int>>& AgeChoices();

    LocalPrivacy() = default;
    LocalPrivacy(const LocalPrivacy&) = delete;
    LocalPrivacy& operator=(const LocalPrivacy&) = delete;
    ~LocalPrivacy();

    void SetHost(ds::GameObject* host) { dialogHost = host; }

    ConsentType GetConsent() const;
    void SetConsent(ConsentType consent);
    // The remote consent mode: a form is needed while the player has never answered.
    ConsentFormType FormNeeded() const;
    int Age() const;
    void SetAge(int age);
    bool ShouldShowAgeGate() const;
    void ForgetUser();

    // The age gate when no age is known, then the consent question; onClosed runs once at the
    // end, or at once when no dialog can show (none hosted, another one open).
    void ShowPrivacySettings(std::function<void()> onClosed);
    void RateUsPopup();
    void RateUsButton();
    bool IsRated() const;

    LocalDialog* Dialog() const { return dialog; }
    // The back key: dismisses the open dialog; false when none is open.
    bool DismissDialog();

private:
    void Open(std::string title, std::string message, std::vector<std::string> buttons,
              std::function<void(int)> onClosed);
    void AskConsent(std::function<void()> onClosed);

    ds::GameObject* dialogHost = nullptr;
    LocalDialog* dialog = nullptr;
};

}  // namespace game
