#pragma once

namespace game {

// What the settings screen asks of the services facade: the privacy settings and the privacy
// and legal pages. The game's own answers go to the live facade (FacadePrivacyServices); a test
// may set another. Without either the screen opens its own page addresses.
class PrivacyServices {
public:
    virtual ~PrivacyServices() = default;

    virtual void ShowPrivacySettings() = 0;
    // True when the player's consent is one the privacy settings can change.
    virtual bool ShouldShowPrivacySettings() = 0;
    virtual void ShowPrivacyPolicy() = 0;
    virtual void ShowTermsOfUse() = 0;

    // The one set, else the live facade's, else null when no facade runs.
    static PrivacyServices* Current();
    static void SetCurrent(PrivacyServices* services) { current = services; }

private:
    static inline PrivacyServices* current = nullptr;
};

}  // namespace game
