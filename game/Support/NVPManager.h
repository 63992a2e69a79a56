#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "game/Data/DeploymentSettings.h"
#include "game/Services/ConsentType.h"
#include "game/Services/EventParams.h"
#include "game/Support/RateUsData.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

// The game's facade over the publisher services SDK: ads, banners, connectivity, rate-us,
// privacy and consent. One live instance survives scene loads; screens reach it through
// Instance() and treat a missing facade as offline with no ad ready.
class NVPManager : public ds::Component {
public:
    using PrivacySettingsClosedAction = std::function<void()>;

    // The live facade, or null until the first one wakes.
    static NVPManager* Instance() { return instance; }

    // True when the SDK reports that the player needs a consent form.
    static inline ds::Event<bool> OnGDPRConsentFormReadyEvent;
    // Relays the SDK's pause-music event (true while an ad takes over the sound).
    static inline ds::Event<bool> OnPauseGameMusic;

    // Settings: the publisher's privacy-policy and terms-of-use pages (deployment values; an
    // empty address opens nothing), and the rate-us schedule.
    std::string PrivacyPolicyLink = DeploymentSettings::Current().privacyPolicyLink;
    std::string TermsOfUseLink = DeploymentSettings::Current().termsLink;
    RateUsData rateUsData;

    void Setup();
    bool ShowBanners();
    bool HideBanners();
    bool IsConnectedToTheInternet();
    bool OnBackPressed();
    void LogAppsFlyerEvent(const std::string& eventName, const EventParams& eventParams);
    void ShowRateUsPopup();
    void ClickRateUsButton();
    void ShowPrivacySettings(PrivacySettingsClosedAction onClosed = nullptr);
    // True when the player's consent is NPA or PA.
    bool ShouldShowPrivacySettings();
    void ShowPrivacyPolicy();
    void ShowTermsOfUse();
    // Stores PA when true, NPA when false.
    void SetPrivacyConsent(bool gaveConsent);
    bool ArePersonalizedAdsAccepted();
    void ForgetUser();
    bool ShouldShowAgeGate();
    void SetAge(int age);
    bool IsRewardAdReady();
    // onComplete runs once with true only when the reward was earned.
    bool ShowRewardingAd(const std::string& location, std::function<void(bool)> onComplete);
    // onContinueAction runs once: when the ad closes, or at once when none shows.
    bool ShowInterstitialAd(const std::string& location, std::function<void()> onContinueAction);
    void AddBreadCrumb(const std::string& log);

    // Where every operation's debug line goes; it writes nothing.
    static void DebugLog(const std::string& log);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SubscribeToNVPEvents();
    void UnsubscribeNVPEvents();

    void NVPCore_PauseGameMusicEvent(bool pauseMusic);
    void NVPCore_OnNewNVPSessionEvent() {}
    void NVPBanners_OnBannersReadyEvent() {}
    void NVPBanners_OnStatusChangeEvent(int) {}
    void NVPBanners_OnBannersModalViewShownEvent() {}
    void NVPBanners_OnBannersModalViewClosedEvent() {}
    void NVPRewardedAds_ReadyEvent(bool isRVReady);
    void NVPInterstitials_ReadyEvent(bool isInterReady);
    void NVPPrivacySettings_OnRemoteConsentModeReadyEvent(ConsentFormType consentFormType);

    static inline NVPManager* instance = nullptr;
    bool isInstance = false;
    std::vector<ds::Subscription> sdkSubscriptions;
};

}  // namespace game
