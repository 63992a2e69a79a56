#pragma once

#include "engine/Core/Event.h"
#include "game/Services/ConsentType.h"

#include <functional>

namespace game {

// Consent, age gate and the SDK's privacy settings screen.
class NVPPrivacySettings {
public:
    // The callback runs once, when the settings close.
    static void ShowPrivacySettings(std::function<void()> action);
    static ConsentType CustomConsentGetConsent();
    static void CustomConsentSetConsent(ConsentType consent);
    static void ForgetUser();
    static void SetAge(int age);
    static bool ShouldShowAgeGate();

    static inline ds::Event<ConsentFormType> OnRemoteConsentModeReadyEvent;
};

}  // namespace game
