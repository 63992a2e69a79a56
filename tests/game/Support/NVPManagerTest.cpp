/*
 * Checks the facade through which the game reaches ads, consent and legal pages. Each test
 * installs its services before it creates the facade: LocalServices where a banner has to appear,
 * NullServices where no ad is wanted. The first test follows one facade through a scene load, a
 * rival copy and its own destruction, and the other two go through the consent rules, the ad
 * fallback and the links.
 */
#include "engine/Core/GameObject.h"
#include "game/Services/NVPCore.h"
#include "game/Services/NVPPrivacySettings.h"
#include "game/Services/NullServices.h"
#include "game/Support/NVPManager.h"
#include "tests/game/Services/ServicesFixture.h"

using namespace game;
using game::testing::ServicesTest;

namespace {

class NVPManagerTest : public ServicesTest {
protected:
    NVPManager& CreateFacade() {
        return ds::GameObject::Create("NVPManager").AddComponent<NVPManager>();
    }
};

TEST_F(NVPManagerTest, StartsOnceSurvivesLoadsAndShowsTheBannerOnItsFirstFrame) {
    // Switched on first, so that finding it off after CreateFacade proves that creating the facade
    // turned it off.
    ds::Log::SetEnabled(true);
    // Install takes ownership of the services, so the lambda notes the plain pointer before the
    // move and returns it for later queries.
    LocalServices& services = *[&] {
        auto backend = std::make_unique<LocalServices>(options);
        auto* ref = backend.get();
        ServicesSdk::Install(std::move(backend));
        return ref;
    }();
    EXPECT_EQ(NVPManager::Instance(), nullptr);
    NVPManager& first = CreateFacade();
    EXPECT_FALSE(ds::Log::IsEnabled());
    EXPECT_EQ(NVPManager::Instance(), &first);
    // The facade moves to the persistent scene, which is what lets it outlive the load of the next
    // scene.
    EXPECT_EQ(&first.gameObject().scene(), &loop.engine().PersistentScene());

    std::vector<bool> relayed;
    auto s = NVPManager::OnPauseGameMusic.Subscribe([&](bool p) { relayed.push_back(p); });

    // A second facade in a later scene removes itself and leaves the first wired.
    loop.engine().RegisterScene(
        "Next", [] { ds::GameObject::Create("NVPManager").AddComponent<NVPManager>(); });
    loop.engine().LoadScene("Next");
    loop.Step(2, kFrame);
    EXPECT_EQ(NVPManager::Instance(), &first);

    StepSeconds(0.5);
    EXPECT_EQ(services.BannerHeight(), 50);  // shown on the first frame, loaded 0.5 s later

    NVPCore::PauseGameMusicEvent.Invoke(true);
    NVPCore::PauseGameMusicEvent.Invoke(false);
    // Exactly one entry for each event: if the second facade had also been wired to the source,
    // each value would appear twice.
    EXPECT_EQ(relayed, (std::vector<bool>{true, false}));

    ds::GameObject::Destroy(first.gameObject());
    loop.Step(1, kFrame);
    EXPECT_EQ(NVPManager::Instance(), nullptr);
    NVPCore::PauseGameMusicEvent.Invoke(true);
    // The source event fired a third time, but the count stays at 2 because the destroyed facade
    // no longer passes it on.
    EXPECT_EQ(relayed.size(), 2u);
}

TEST_F(NVPManagerTest, ConsentRules) {
    ServicesSdk::Install(std::make_unique<NullServices>());
    NVPManager& facade = CreateFacade();
    struct Case {
        ConsentType consent;
        bool showSettings;
        bool personalised;
    };
    // The settings are offered for NPA and PA, the two states SetPrivacyConsent can set.
    // Personalised ads need PA, and the remaining states, UNKNOWN included, give false for both.
    const Case cases[] = {{ConsentType::UA, false, false},
                          {ConsentType::NPA, true, false},
                          {ConsentType::PA, true, true},
                          {ConsentType::NE, false, false},
                          {ConsentType::UNKNOWN, false, false}};
    for (const Case& c : cases) {
        NVPPrivacySettings::CustomConsentSetConsent(c.consent);
        EXPECT_EQ(facade.ShouldShowPrivacySettings(), c.showSettings) << ToString(c.consent);
        EXPECT_EQ(facade.ArePersonalizedAdsAccepted(), c.personalised) << ToString(c.consent);
    }
    // The yes or no of the player maps to PA or NPA and overwrites whatever was stored, here the
    // last state of the loop.
    facade.SetPrivacyConsent(true);
    EXPECT_EQ(NVPPrivacySettings::CustomConsentGetConsent(), ConsentType::PA);
    facade.SetPrivacyConsent(false);
    EXPECT_EQ(NVPPrivacySettings::CustomConsentGetConsent(), ConsentType::NPA);

    std::vector<bool> formNeeded;
    auto s =
        NVPManager::OnGDPRConsentFormReadyEvent.Subscribe([&](bool f) { formNeeded.push_back(f); });
    for (auto form : {ConsentFormType::NONE, ConsentFormType::ANY, ConsentFormType::NO_PURCHASE})
        NVPPrivacySettings::OnRemoteConsentModeReadyEvent.Invoke(form);
    // Only NONE means that no form is needed, and both other types are relayed as true.
    EXPECT_EQ(formNeeded, (std::vector<bool>{false, true, true}));
}

TEST_F(NVPManagerTest, AdsWithoutFillStillContinueAndLinksOpenTheirPages) {
    ServicesSdk::Install(std::make_unique<NullServices>());
    NVPManager& facade = CreateFacade();
    int continued = 0;
    EXPECT_FALSE(facade.IsRewardAdReady());
    // The call returns false as no ad is shown, yet it runs the callback once before it returns.
    // Without that, a game waiting for the ad to end would never go on.
    EXPECT_FALSE(facade.ShowInterstitialAd("congratulations", [&] { ++continued; }));
    EXPECT_EQ(continued, 1);

    std::vector<std::string> opened;
    // Notes each address instead of opening a page, so the test can compare them in order.
    ds::SystemInfo::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The links start from the deployment settings; an empty address opens nothing.
    EXPECT_EQ(facade.PrivacyPolicyLink, game::DeploymentSettings::Current().privacyPolicyLink);
    facade.PrivacyPolicyLink.clear();
    facade.ShowPrivacyPolicy();
    facade.PrivacyPolicyLink = "https://example.com/privacy";
    facade.TermsOfUseLink = "https://example.com/terms";
    facade.ShowPrivacyPolicy();
    facade.ShowTermsOfUse();
    // Three calls leave two addresses, because the first was made while the link was empty.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/privacy",
                                                "https://example.com/terms"}));
}

}  // namespace
