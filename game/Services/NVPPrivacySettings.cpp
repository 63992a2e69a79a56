/*
 * Forwards consent, age and privacy-screen calls to the current backend, so the answers are stored
 * there and not in this class.
 */
#include "game/Services/NVPPrivacySettings.h"

#include "game/Services/ServicesSdk.h"

namespace game {

// The callback may run before this returns, as when the backend has no dialog to show.
void NVPPrivacySettings::ShowPrivacySettings(std::function<void()> action) {
    ServicesSdk::Backend().ShowPrivacySettings(std::move(action));
}
ConsentType NVPPrivacySettings::CustomConsentGetConsent() {
    return ServicesSdk::Backend().GetConsent();
}
void NVPPrivacySettings::CustomConsentSetConsent(ConsentType consent) {
    ServicesSdk::Backend().SetConsent(consent);
}
void NVPPrivacySettings::ForgetUser() {
    ServicesSdk::Backend().ForgetUser();
}
void NVPPrivacySettings::SetAge(int age) {
    ServicesSdk::Backend().SetAge(age);
}
bool NVPPrivacySettings::ShouldShowAgeGate() {
    return ServicesSdk::Backend().ShouldShowAgeGate();
}

}  // namespace game
