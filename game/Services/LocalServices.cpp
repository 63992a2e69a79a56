/*
 * Runs simulated ads, banners, event logging, remote values and privacy dialogs behind the
 * ServicesBackend calls. Setup creates one surviving object whose driver calls Tick each frame,
 * and Tick runs what is due in `delayed`, the timer queue also handed to the ads. Results go out
 * through the static NVP events; the session event is raised inside Setup, so its listeners must
 * subscribe earlier. The backend and the driver may be destroyed in either order, as each clears
 * the other's pointer to it.
 */
#include "game/Services/LocalServices.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Platform/DataFolder.h"
#include "engine/Platform/SystemInfo.h"
#include "game/Services/LocalBannerView.h"
#include "game/Services/LocalDialog.h"
#include "game/Services/NVPAnalytics.h"
#include "game/Services/NVPBanners.h"
#include "game/Services/NVPCore.h"
#include "game/Services/NVPPrivacySettings.h"

namespace game {

// Ticks the local services' timers each frame and hosts the ad overlay and the dialogs.
class LocalServicesDriver : public ds::Component {
public:
    explicit LocalServicesDriver(LocalServices& backend) : services(&backend) {}
    // Cuts the link before the backend goes, so a later Update or OnDestroy does not call into a
    // destroyed object.
    void Detach() { services = nullptr; }

protected:
    void Update() override {
        if (services)
            services->Tick();
    }
    void OnDestroy() override {
        if (services)
            services->DriverGone();
    }

private:
    LocalServices* services;
};

namespace {
// Unscaled time keeps the timers running while the game's time scale is slowed or zero.
double Now() {
    return ds::Time::UnscaledTime();
}
}  // namespace

// Members initialise in the header's declaration order: folder reads options, eventLog reads
// folder and ads receives delayed, so those declarations must keep their order.
LocalServices::LocalServices(LocalServicesOptions settings)
    : options(std::move(settings)),
      folder(options.dataFolder.empty() ? ds::DataFolder::Path() : options.dataFolder),
      eventLog(folder / LocalAnalyticsLog::kFileName),
      ads({options.adFirstReadySeconds, options.adReloadSeconds, options.interstitialSeconds,
           options.rewardedSeconds},
          delayed) {}

LocalServices::~LocalServices() {
    // An open ad or dialog ends now, so whoever waits on it continues exactly once.
    ads.CloseOverlay();
    privacy.DismissDialog();
    if (driver) {
        driver->Detach();
        if (ds::Engine::Exists())
            ds::GameObject::Destroy(driver->gameObject());
        driver = nullptr;
    }
}

void LocalServices::Setup() {
    if (setupDone)
        return;
    // Returns before setupDone is set, so Setup can be called again once the engine exists.
    if (!ds::Engine::Exists()) {
        ds::Log::Warning("Services: set-up needs the engine; the local services stay idle");
        return;
    }
    setupDone = true;
    auto& host = ds::GameObject::Create("LocalServices");
    ds::Engine::Instance().DontDestroyOnLoad(host);
    driver = &host.AddComponent<LocalServicesDriver>(*this);
    bannerView = &host.AddComponent<LocalBannerView>();
    ads.SetHost(&host);
    if (options.showDialogs)
        privacy.SetHost(&host);

    const double now = Now();
    ads.Start(now);

    // The remote values are read now and become visible when the fetch completes.
    auto fetched = std::make_shared<LocalRemoteValues>();
    std::string error;
    const bool ok = fetched->LoadFile(RemoteConfigFile(), &error);
    if (!ok)
        ds::Log::Error("Services: remote values {}: {}", RemoteConfigFile().string(), error);
    // The shared pointer keeps the parsed values alive until the call runs; until then
    // GetStringValue returns empty text. A failed load also completes the fetch, with false and no
    // values. The fields are set before the event so listeners can read them.
    delayed.Schedule(now + options.remoteFetchSeconds, [this, fetched, ok] {
        remote = std::move(*fetched);
        fetchComplete = true;
        NVPAnalytics::OnRemoteFetchCompletedEvent.Invoke(ok);
    });

    // FormNeeded is asked when the timer fires, so an answer stored in the meantime counts. By
    // default this is due at 0.5 seconds, ahead of the remote values at 1.0.
    delayed.Schedule(now + options.consentModeSeconds, [this] {
        const ConsentFormType form = privacy.FormNeeded();
        NVPPrivacySettings::OnRemoteConsentModeReadyEvent.Invoke(form);
        if (form != ConsentFormType::NONE && options.showConsentFormAtStart)
            privacy.ShowPrivacySettings(nullptr);
    });
    NVPCore::OnNewNVPSessionEvent.Invoke();
}

// Short-circuiting lets one press close one thing: the dialog is tried only when no ad was closed.
bool LocalServices::OnBackPressed() {
    // The back key closes the ad or the dialog on top, as a phone's would.
    return ads.CloseOverlay() || privacy.DismissDialog();
}

bool LocalServices::IsConnectedToTheInternet() {
    return options.networkReachable ? options.networkReachable()
                                    : ds::SystemInfo::IsNetworkReachable();
}

// True means the request is accepted, not that a banner is visible yet; a repeated request
// schedules nothing new.
bool LocalServices::ShowBanners() {
    if (!setupDone)
        return false;
    if (bannerWanted)
        return true;
    bannerWanted = true;
    // A hide during the load clears bannerWanted, and the call then does nothing. Show, hide, show
    // within the delay leaves two calls pending; the second reports the same height, which
    // ReportBanner drops.
    delayed.Schedule(Now() + options.bannerLoadSeconds, [this] {
        if (!bannerWanted)
            return;
        if (!bannersReadyRaised) {
            bannersReadyRaised = true;
            NVPBanners::OnBannersReadyEvent.Invoke();
        }
        ReportBanner(options.bannerHeight);
    });
    return true;
}

bool LocalServices::HideBanners() {
    if (!setupDone)
        return false;
    bannerWanted = false;
    ReportBanner(0);
    return true;
}

// Raises the event on changes only: hiding with no banner up reports 0 against a stored 0 and
// stays silent. The height is stored first, so a listener that calls back in sees the new value.
void LocalServices::ReportBanner(int height) {
    if (height == reportedBannerHeight)
        return;
    reportedBannerHeight = height;
    if (bannerView)
        bannerView->SetHeight(height);
    NVPBanners::OnStatusChangeEvent.Invoke(height);
}

bool LocalServices::ShowInterstitial(const std::string& location,
                                     std::function<void()> onContinue) {
    return ads.ShowInterstitial(location, std::move(onContinue));
}

bool LocalServices::ShowRewarded(const std::string& location, std::function<void(bool)> onResult) {
    return ads.ShowRewarded(location, std::move(onResult));
}

void LocalServices::ShowPrivacySettings(std::function<void()> onClosed) {
    privacy.ShowPrivacySettings(std::move(onClosed));
}

void LocalServices::ForgetUser() {
    privacy.ForgetUser();
    eventLog.Erase();
    crumbs.clear();
}

// Adds first, then trims: the 101st crumb pushes out the oldest, leaving 100.
void LocalServices::AddBreadCrumb(const std::string& crumb) {
    crumbs.push_back(crumb);
    if (crumbs.size() > kMaxBreadCrumbs)
        crumbs.pop_front();
}

// The two unnamed flags, timed and internal, are not recorded in the log.
void LocalServices::LogEvent(int targets, const std::string& eventName,
                             const EventParams& eventParams, bool, bool) {
    eventLog.Append(targets, eventName, eventParams);
}

std::string LocalServices::GetStringValue(const std::string& key) {
    return remote.Get(key);
}

// Shares the file with LogEvent; the text "attribution" stands where the target flags would be.
void LocalServices::LogAttributionEvent(const std::string& eventName,
                                        const EventParams& eventParams) {
    eventLog.Append("attribution", eventName, eventParams);
}

void LocalServices::Tick() {
    delayed.Run(Now());
}

// Runs when the host object is destroyed before the backend. Clearing the pointers keeps
// ReportBanner and the destructor from touching destroyed components.
void LocalServices::DriverGone() {
    driver = nullptr;
    bannerView = nullptr;
    ads.SetHost(nullptr);
    privacy.SetHost(nullptr);
}

std::filesystem::path LocalServices::RemoteConfigFile() const {
    return options.remoteConfigFile.empty() ? folder / kRemoteConfigFileName
                                            : options.remoteConfigFile;
}

}  // namespace game
