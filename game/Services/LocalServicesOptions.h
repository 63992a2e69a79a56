#pragma once

#include <filesystem>
#include <functional>

namespace game {

// Settings of the local services; the timings are real seconds.
struct LocalServicesOptions {
    // Where the event log goes; empty: the persistent data folder.
    std::filesystem::path dataFolder;
    // The remote values; empty: "remote-config.json" in the data folder.
    std::filesystem::path remoteConfigFile;
    double adFirstReadySeconds = 3.0;
    double adReloadSeconds = 5.0;
    double interstitialSeconds = 3.0;
    double rewardedSeconds = 5.0;
    double remoteFetchSeconds = 1.0;
    double bannerLoadSeconds = 1.0;
    double consentModeSeconds = 0.5;
    int bannerHeight = 50;
    // Asks for consent at start, as an SDK's own consent form does, while none is stored.
    bool showConsentFormAtStart = true;
    // Off for unattended runs: no dialog opens (privacy settings close at once, rate-us stays
    // away), so nothing waits for a player. Ads still show and close by themselves.
    bool showDialogs = true;
    // The network probe; empty: the platform's reachability test.
    std::function<bool()> networkReachable;
};

}  // namespace game
