#pragma once

#include "game/Services/ServicesBackend.h"

namespace game {

// The services stand-in for tests and offline runs: no ad is ever ready, there are no remote
// values and no consent form, no events are raised, and every callback runs once, at once.
// The consent is kept in memory so the facade's consent rules still hold.
class NullServices : public ServicesBackend {
public:
    void Setup() override {}
    bool OnBackPressed() override { return false; }
    bool IsConnectedToTheInternet() override { return false; }

    bool ShowBanners() override { return false; }
    bool HideBanners() override { return false; }

    bool ShowInterstitial(const std::string& location, std::function<void()> onContinue) override;
    bool IsRewardedReady() override { return false; }
    bool ShowRewarded(const std::string& location, std::function<void(bool)> onResult) override;

    void ShowPrivacySettings(std::function<void()> onClosed) override;
    ConsentType GetConsent() override { return consent; }
    void SetConsent(ConsentType value) override { consent = value; }
    void ForgetUser() override;
    void SetAge(int) override {}
    bool ShouldShowAgeGate() override { return false; }

    void RateUsPopup() override {}
    void RateUsButton() override {}
    void AddBreadCrumb(const std::string&) override {}

    void LogEvent(int, const std::string&, const EventParams&, bool, bool) override {}
    std::string GetStringValue(const std::string&) override { return {}; }
    bool IsRemoteFetchComplete() override { return false; }
    void LogAttributionEvent(const std::string&, const EventParams&) override {}

private:
    ConsentType consent = ConsentType::UNKNOWN;
};

}  // namespace game
