#pragma once

#include "game/Services/ConsentType.h"
#include "game/Services/EventParams.h"

#include <functional>
#include <string>

namespace game {

// One implementation of the publisher services SDK. The static NVP* classes forward every
// operation to the installed backend (ServicesSdk); backends raise the events on those classes.
class ServicesBackend {
public:
    ServicesBackend() = default;
    ServicesBackend(const ServicesBackend&) = delete;
    ServicesBackend& operator=(const ServicesBackend&) = delete;
    virtual ~ServicesBackend() = default;

    virtual void Setup() = 0;
    // True when the SDK consumed the back press (an ad or its own dialog was open).
    virtual bool OnBackPressed() = 0;
    virtual bool IsConnectedToTheInternet() = 0;

    virtual bool ShowBanners() = 0;
    virtual bool HideBanners() = 0;

    // Runs onContinue exactly once: when the ad closes, or at once when none shows.
    virtual bool ShowInterstitial(const std::string& location,
                                  std::function<void()> onContinue) = 0;
    virtual bool IsRewardedReady() = 0;
    // Runs onResult exactly once: true only when the reward was earned.
    virtual bool ShowRewarded(const std::string& location, std::function<void(bool)> onResult) = 0;

    // Runs onClosed exactly once, when the settings close.
    virtual void ShowPrivacySettings(std::function<void()> onClosed) = 0;
    virtual ConsentType GetConsent() = 0;
    virtual void SetConsent(ConsentType consent) = 0;
    virtual void ForgetUser() = 0;
    virtual void SetAge(int age) = 0;
    virtual bool ShouldShowAgeGate() = 0;

    virtual void RateUsPopup() = 0;
    virtual void RateUsButton() = 0;

    virtual void AddBreadCrumb(const std::string& crumb) = 0;

    virtual void LogEvent(int targets, const std::string& eventName, const EventParams& eventParams,
                          bool timed, bool nvpInternal) = 0;
    // The remote value as text; empty when there is none.
    virtual std::string GetStringValue(const std::string& key) = 0;
    virtual bool IsRemoteFetchComplete() = 0;

    virtual void LogAttributionEvent(const std::string& eventName,
                                     const EventParams& eventParams) = 0;
};

}  // namespace game
