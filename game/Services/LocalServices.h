#pragma once

#include "game/Services/DelayedCalls.h"
#include "game/Services/LocalAdNetwork.h"
#include "game/Services/LocalAnalyticsLog.h"
#include "game/Services/LocalPrivacy.h"
#include "game/Services/LocalRemoteValues.h"
#include "game/Services/LocalServicesOptions.h"
#include "game/Services/ServicesBackend.h"

#include <deque>
#include <memory>

namespace ds {
class GameObject;
}

namespace game {

class LocalBannerView;
class LocalServicesDriver;

// The services a player can use for real, without a publisher back end: simulated ads shown
// as an overlay, banners that report a height, events appended to a JSON-lines file, remote
// values from a JSON file, consent, age gate and rate-us kept in preferences. Setup() creates
// a surviving object "LocalServices" that ticks its timers and hosts the ad and dialogs.
class LocalServices : public ServicesBackend {
public:
    static constexpr const char* kRemoteConfigFileName = "remote-config.json";
    static constexpr std::size_t kMaxBreadCrumbs = 100;

    explicit LocalServices(LocalServicesOptions options = {});
    ~LocalServices() override;

    void Setup() override;
    bool OnBackPressed() override;
    bool IsConnectedToTheInternet() override;

    bool ShowBanners() override;
    bool HideBanners() override;

    bool ShowInterstitial(const std::string& location, std::function<void()> onContinue) override;
    bool IsRewardedReady() override { return ads.IsRewardedReady(); }
    bool ShowRewarded(const std::string& location, std::function<void(bool)> onResult) override;

    void ShowPrivacySettings(std::function<void()> onClosed) override;
    ConsentType GetConsent() override { return privacy.GetConsent(); }
    void SetConsent(ConsentType consent) override { privacy.SetConsent(consent); }
    void ForgetUser() override;
    void SetAge(int age) override { privacy.SetAge(age); }
    bool ShouldShowAgeGate() override { return privacy.ShouldShowAgeGate(); }

    void RateUsPopup() override { privacy.RateUsPopup(); }
    void RateUsButton() override { privacy.RateUsButton(); }

    void AddBreadCrumb(const std::string& crumb) override;

    void LogEvent(int targets, const std::string& eventName, const EventParams& eventParams,
                  bool timed, bool nvpInternal) override;
    std::string GetStringValue(const std::string& key) override;
    bool IsRemoteFetchComplete() override { return fetchComplete; }
    void LogAttributionEvent(const std::string& eventName, const EventParams& eventParams) override;

    // What is on screen, for the views and for tests.
    LocalAdOverlay* AdOverlay() const { return ads.Overlay(); }
    LocalDialog* Dialog() const { return privacy.Dialog(); }
    bool IsInterstitialReady() const { return ads.IsInterstitialReady(); }
    int BannerHeight() const { return reportedBannerHeight; }
    const std::deque<std::string>& BreadCrumbs() const { return crumbs; }
    const std::filesystem::path& EventLogFile() const { return eventLog.File(); }

private:
    friend class LocalServicesDriver;
    void Tick();
    void DriverGone();
    void ReportBanner(int height);
    std::filesystem::path RemoteConfigFile() const;

    LocalServicesOptions options;
    std::filesystem::path folder;
    DelayedCalls delayed;
    LocalAnalyticsLog eventLog;
    LocalRemoteValues remote;
    LocalPrivacy privacy;
    LocalAdNetwork ads;
    LocalServicesDriver* driver = nullptr;
    LocalBannerView* bannerView = nullptr;
    std::deque<std::string> crumbs;
    bool setupDone = false;
    bool fetchComplete = false;
    bool bannerWanted = false;
    bool bannersReadyRaised = false;
    int reportedBannerHeight = 0;
};

}  // namespace game
