/*
 * Forwards calls to the SDK's static services and turns two of the SDK's events into the facade's
 * own static events. Awake decides which object survives, subscribes to the SDK and then sets it
 * up; Start shows the banners; OnDestroy drops the subscriptions and clears the shared pointer.
 * The isInstance flag of each object records whether it won, so a duplicate waiting for
 * destruction skips Start's and OnDestroy's work. Consent, connectivity and ad readiness are not
 * cached here: the methods ask the SDK on each call.
 */
#include "game/Support/NVPManager.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Platform/SystemInfo.h"
#include "game/Services/NVPAppsFlyer.h"
#include "game/Services/NVPBanners.h"
#include "game/Services/NVPCore.h"
#include "game/Services/NVPCrashTool.h"
#include "game/Services/NVPInterstitials.h"
#include "game/Services/NVPPrivacySettings.h"
#include "game/Services/NVPRateUs.h"
#include "game/Services/NVPRewardedAds.h"
#include "game/Support/JsonUtils.h"

namespace game {

namespace {
std::string Text(bool value) {
    return value ? "True" : "False";
}
}  // namespace

// The body is empty, but callers still build their text first, including the JSON of event
// parameters, so the argument expressions do run.
void NVPManager::DebugLog(const std::string&) {}

void NVPManager::Awake() {
    // From here on no line of the game reaches the log.
    ds::Log::SetEnabled(false);
    // A second manager leaves before it subscribes or runs Setup, so the SDK is not set up twice
    // and its events are not relayed twice. Its isInstance stays false.
    if (instance && instance != this) {
        ds::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    isInstance = true;
    ds::Engine::Instance().DontDestroyOnLoad(gameObject());
    // Subscribing comes before Setup so that an event raised while the SDK is being set up already
    // finds its handler.
    SubscribeToNVPEvents();
    Setup();
}

void NVPManager::Start() {
    // A duplicate may still reach Start before its destruction takes effect; the flag keeps it
    // from showing banners.
    if (isInstance)
        ShowBanners();
}

void NVPManager::OnDestroy() {
    // Without this check, destroying a duplicate would run the survivor's clean-up path.
    if (!isInstance)
        return;
    UnsubscribeNVPEvents();
    // Clearing the pointer makes Instance() return null again and lets a later manager claim the
    // place in its Awake.
    if (instance == this)
        instance = nullptr;
    isInstance = false;
}

// The handlers capture this, so the handles are kept in sdkSubscriptions and must be dropped
// before the object is gone; OnDestroy sees to that. A new SDK event belongs in this list too, or
// it would escape that clean-up.
void NVPManager::SubscribeToNVPEvents() {
    auto& s = sdkSubscriptions;
    s.push_back(NVPCore::PauseGameMusicEvent.Subscribe(
        [this](bool pauseMusic) { NVPCore_PauseGameMusicEvent(pauseMusic); }));
    s.push_back(
        NVPCore::OnNewNVPSessionEvent.Subscribe([this] { NVPCore_OnNewNVPSessionEvent(); }));
    s.push_back(
        NVPBanners::OnBannersReadyEvent.Subscribe([this] { NVPBanners_OnBannersReadyEvent(); }));
    s.push_back(NVPBanners::OnStatusChangeEvent.Subscribe(
        [this](int height) { NVPBanners_OnStatusChangeEvent(height); }));
    s.push_back(NVPBanners::OnBannersModalViewShownEvent.Subscribe(
        [this] { NVPBanners_OnBannersModalViewShownEvent(); }));
    s.push_back(NVPBanners::OnBannersModalViewClosedEvent.Subscribe(
        [this] { NVPBanners_OnBannersModalViewClosedEvent(); }));
    s.push_back(NVPRewardedAds::ReadyEvent.Subscribe(
        [this](bool ready) { NVPRewardedAds_ReadyEvent(ready); }));
    s.push_back(NVPInterstitials::ReadyEvent.Subscribe(
        [this](bool ready) { NVPInterstitials_ReadyEvent(ready); }));
    s.push_back(NVPPrivacySettings::OnRemoteConsentModeReadyEvent.Subscribe(
        [this](ConsentFormType form) { NVPPrivacySettings_OnRemoteConsentModeReadyEvent(form); }));
}

void NVPManager::UnsubscribeNVPEvents() {
    // Dropping the handles is what ends the subscriptions; there is no separate call for each
    // event.
    sdkSubscriptions.clear();
}

void NVPManager::NVPCore_PauseGameMusicEvent(bool pauseMusic) {
    DebugLog("NVPCore_PauseGameMusicEvent -> pauseMusic = " + Text(pauseMusic));
    // The relayed event is static, so a listener can join it without holding a manager, even
    // before one exists.
    OnPauseGameMusic.Invoke(pauseMusic);
}

// Readiness is neither stored nor relayed; IsRewardAdReady asks the SDK again instead.
void NVPManager::NVPRewardedAds_ReadyEvent(bool isRVReady) {
    DebugLog("NVPRewardedAds_ReadyEvent -> isRVReady = " + Text(isRVReady));
}

void NVPManager::NVPInterstitials_ReadyEvent(bool isInterReady) {
    DebugLog("NVPInterstitials_ReadyEvent -> isInterReady = " + Text(isInterReady));
}

void NVPManager::NVPPrivacySettings_OnRemoteConsentModeReadyEvent(ConsentFormType consentFormType) {
    DebugLog("OnRemoteConsentModeReadyEvent -> consentFormType = " +
             std::string(ToString(consentFormType)));
    // The event is raised for every form type, with false when no form is needed: ANY and
    // NO_PURCHASE give true, and whatever else the SDK reports gives false.
    OnGDPRConsentFormReadyEvent.Invoke(consentFormType == ConsentFormType::ANY ||
                                       consentFormType == ConsentFormType::NO_PURCHASE);
}

void NVPManager::Setup() {
    NVPCore::Setup();
}

bool NVPManager::ShowBanners() {
    const bool result = NVPBanners::Show();
    DebugLog("ShowBanners -> isSuccess = " + Text(result));
    return result;
}

bool NVPManager::HideBanners() {
    const bool result = NVPBanners::Hide();
    DebugLog("HideBanner -> isSuccess = " + Text(result));
    return result;
}

bool NVPManager::IsConnectedToTheInternet() {
    const bool result = NVPCore::IsConnectedToTheInternet();
    DebugLog("IsConnectedToTheInternet = " + Text(result));
    return result;
}

bool NVPManager::OnBackPressed() {
    const bool result = NVPCore::OnBackPressed();
    DebugLog("OnBackPressed = " + Text(result));
    return result;
}

void NVPManager::LogAppsFlyerEvent(const std::string& eventName, const EventParams& eventParams) {
    NVPAppsFlyer::LogEvent(eventName, eventParams);
    DebugLog("LogAppsFlyerEvent -> eventName = " + eventName +
             ", eventParams = " + JsonUtils::ToJsonString(eventParams));
}

void NVPManager::ShowRateUsPopup() {
    NVPRateUs::Popup();
}

void NVPManager::ClickRateUsButton() {
    NVPRateUs::Button();
}

void NVPManager::ShowPrivacySettings(PrivacySettingsClosedAction onClosed) {
    NVPPrivacySettings::ShowPrivacySettings(std::move(onClosed));
}

bool NVPManager::ShouldShowPrivacySettings() {
    const ConsentType consent = NVPPrivacySettings::CustomConsentGetConsent();
    DebugLog("ShouldShowPrivacySettings -> currentConsent = " + std::string(ToString(consent)));
    // Either recorded answer counts, a refusal as much as an acceptance; with any other consent
    // value there is no choice to revisit yet.
    return consent == ConsentType::NPA || consent == ConsentType::PA;
}

void NVPManager::ShowPrivacyPolicy() {
    DebugLog("ShowPrivacyPolicy -> URL = " + PrivacyPolicyLink);
    // The address is a deployment value that may be empty, in which case the call ends without
    // opening a page.
    if (!PrivacyPolicyLink.empty())
        ds::SystemInfo::OpenUrl(PrivacyPolicyLink);
}

void NVPManager::ShowTermsOfUse() {
    DebugLog("ShowTermsOfUse -> URL = " + TermsOfUseLink);
    if (!TermsOfUseLink.empty())
        ds::SystemInfo::OpenUrl(TermsOfUseLink);
}

void NVPManager::SetPrivacyConsent(bool gaveConsent) {
    DebugLog("SetPrivacyConsent -> gaveConsent = " + Text(gaveConsent));
    // Both answers are stored as a definite value. After true, ArePersonalizedAdsAccepted reads PA
    // and returns true; after false it reads NPA and returns false, while
    // ShouldShowPrivacySettings returns true in both cases.
    NVPPrivacySettings::CustomConsentSetConsent(gaveConsent ? ConsentType::PA : ConsentType::NPA);
}

bool NVPManager::ArePersonalizedAdsAccepted() {
    // Only PA counts as acceptance, so a player who has not answered yet is treated like one who
    // refused.
    const bool result = NVPPrivacySettings::CustomConsentGetConsent() == ConsentType::PA;
    DebugLog("ArePersonalizedAdsAccepted = " + Text(result));
    return result;
}

void NVPManager::ForgetUser() {
    NVPPrivacySettings::ForgetUser();
}

bool NVPManager::ShouldShowAgeGate() {
    const bool result = NVPPrivacySettings::ShouldShowAgeGate();
    DebugLog("ShouldShowAgeGate = " + Text(result));
    return result;
}

void NVPManager::SetAge(int age) {
    DebugLog("SetAge -> age = " + std::to_string(age));
    NVPPrivacySettings::SetAge(age);
}

bool NVPManager::IsRewardAdReady() {
    const bool result = NVPRewardedAds::IsReady();
    DebugLog("IsRewardAdReady = " + Text(result));
    return result;
}

bool NVPManager::ShowRewardingAd(const std::string& location,
                                 std::function<void(bool)> onComplete) {
    // The returned flag tells whether the ad was shown, not whether the reward was earned; that
    // arrives through onComplete. The callback is moved away here and must not be used below this
    // line.
    const bool result = NVPRewardedAds::Show(location, std::move(onComplete));
    DebugLog("ShowRewardingAd -> location = " + location + ", isShown = " + Text(result));
    return result;
}

bool NVPManager::ShowInterstitialAd(const std::string& location,
                                    std::function<void()> onContinueAction) {
    const bool result = NVPInterstitials::Show(location, std::move(onContinueAction));
    DebugLog("ShowInterstitialAd -> location = " + location + ", isShown = " + Text(result));
    return result;
}

void NVPManager::AddBreadCrumb(const std::string& log) {
    DebugLog("AddBreadCrumb -> log = " + log);
    // Unlike the debug line above, the bread crumb does go somewhere: it is handed to the crash
    // tool.
    NVPCrashTool::AddBreadCrumb(log);
}

}  // namespace game
