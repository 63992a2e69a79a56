#include "game/Services/LocalDialog.h"
#include "game/Services/NVPAnalytics.h"
#include "game/Services/NVPBanners.h"
#include "game/Services/NVPCore.h"
#include "game/Services/NVPInterstitials.h"
#include "game/Services/NVPPrivacySettings.h"
#include "game/Services/NVPRateUs.h"
#include "game/Services/NVPRewardedAds.h"
#include "tests/game/Services/ServicesFixture.h"

#include <optional>

using namespace game;
using game::testing::ServicesTest;

namespace {

using LocalAdsTest = ServicesTest;

// The callback reports on every path, including a refusal, and gives true only when the countdown
// ran out.
TEST_F(LocalAdsTest, RewardedWatchedToTheEndEarnsOnceClosedEarlyEarnsNothing) {
    LocalServices& services = StartLocal();
    std::vector<bool> results;
    auto record = [&](bool earned) { results.push_back(earned); };

    // Not ready before the first load: nothing shows, the result is false at once.
    EXPECT_FALSE(NVPRewardedAds::Show("shop", record));
    EXPECT_EQ(results, std::vector<bool>{false});

    StepSeconds(1.0);
    ASSERT_TRUE(NVPRewardedAds::IsReady());
    ASSERT_TRUE(NVPRewardedAds::Show("shop", record));
    EXPECT_FALSE(NVPRewardedAds::IsReady());
    ASSERT_NE(services.AdOverlay(), nullptr);
    EXPECT_EQ(services.AdOverlay()->location(), "shop");
    // The ad lasts 2 s: after 1.75 s the only result is still the earlier refusal, and the last
    // 0.25 s brings the reward.
    EXPECT_EQ(services.AdOverlay()->CountdownNumber(), 2);
    StepSeconds(1.75);
    EXPECT_EQ(results.size(), 1u);
    StepSeconds(0.25);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_EQ(services.AdOverlay(), nullptr);

    // Ready again after the reload time; this one is closed half-way.
    StepSeconds(2.0);
    ASSERT_TRUE(NVPRewardedAds::Show("mainMenu", record));
    StepSeconds(1.0);
    services.AdOverlay()->Close();
    // The ad was closed after 1 of its 2 s. Waiting well past its full length shows that the old
    // countdown does not report a second time.
    StepSeconds(3.0);
    EXPECT_EQ(results, (std::vector<bool>{false, true, false}));
}

// The game waits for onContinue before it goes on, so a lost call would leave it stuck and a
// double call would continue twice. Each block below raises the count by exactly one.
TEST_F(LocalAdsTest, InterstitialContinuesExactlyOnceOnEveryPath) {
    LocalServices& services = StartLocal();
    int continued = 0;
    auto onContinue = [&] { ++continued; };

    // Cannot show yet: continues at once.
    EXPECT_FALSE(NVPInterstitials::Show("level", onContinue));
    EXPECT_EQ(continued, 1);

    // Shown and watched: continues when it closes.
    StepSeconds(1.0);
    ASSERT_TRUE(NVPInterstitials::Show("level", onContinue));
    EXPECT_EQ(continued, 1);
    // While one is open a second request continues at once and does not disturb the first.
    EXPECT_FALSE(NVPRewardedAds::Show("x", [](bool) {}));
    StepSeconds(1.0);
    EXPECT_EQ(continued, 2);

    // Closed by the back key: the SDK consumes the press and continues once.
    StepSeconds(2.0);
    ASSERT_TRUE(NVPInterstitials::Show("level", onContinue));
    EXPECT_TRUE(NVPCore::OnBackPressed());
    // The first press closed the ad, so nothing is left to take the second one and the game may
    // handle it.
    EXPECT_FALSE(NVPCore::OnBackPressed());
    // These 2 s would expose a late second call, and they also give the next interstitial time to
    // load.
    StepSeconds(2.0);
    EXPECT_EQ(continued, 3);

    // Services shut down while an ad is open: it still continues once.
    ASSERT_TRUE(NVPInterstitials::Show("level", onContinue));
    ASSERT_NE(services.AdOverlay(), nullptr);
    // The callback runs inside Reset itself; the two steps after it show that nothing was left
    // queued. The services reference must not be used from here on.
    ServicesSdk::Reset();
    EXPECT_EQ(continued, 4);
    loop.Step(2);
    EXPECT_EQ(continued, 4);
}

TEST_F(LocalAdsTest, ReadinessAndMusicEventsFollowTheAd) {
    std::vector<std::string> events;
    auto s1 = NVPRewardedAds::ReadyEvent.Subscribe(
        [&](bool r) { events.push_back(std::string("rv ") + (r ? "ready" : "gone")); });
    auto s2 = NVPInterstitials::ReadyEvent.Subscribe(
        [&](bool r) { events.push_back(std::string("inter ") + (r ? "ready" : "gone")); });
    auto s3 = NVPCore::PauseGameMusicEvent.Subscribe(
        [&](bool p) { events.push_back(p ? "pause" : "resume"); });
    // The subscriptions come first, so that the first ready events are not missed.
    StartLocal();
    StepSeconds(1.0);
    NVPRewardedAds::Show("shop", [](bool) {});
    StepSeconds(2.0);
    StepSeconds(2.0);
    // The first second brings both ready events, Show makes the rewarded ad unavailable and pauses
    // the music, and the music resumes when the 2 s ad ends. The reload then reports ready again.
    // The interstitial stays ready throughout, so it adds nothing more.
    EXPECT_EQ(events, (std::vector<std::string>{"inter ready", "rv ready", "rv gone", "pause",
                                                "resume", "rv ready"}));
}

// This test does without the fixture because it has to destroy the engine loop itself, in the
// middle of the test.
TEST(LocalAdsTeardownTest, EngineTeardownWithAnAdOpenStillReportsOnce) {
    game::testing::TempFolder folder;
    ds::PreferenceStore::OpenInstance(folder.path / "prefs.sqlite");
    LocalServicesOptions options;
    options.dataFolder = folder.path;
    options.adFirstReadySeconds = 0.25;
    int results = 0;
    auto loop = std::make_unique<ds::TestLoop>();
    ServicesSdk::Install(std::make_unique<LocalServices>(options));
    NVPCore::Setup();
    // One step of 0.25 s just reaches adFirstReadySeconds.
    loop->Step(1, 0.25);
    ASSERT_TRUE(NVPRewardedAds::Show("shop", [&](bool earned) {
        EXPECT_FALSE(earned);
        ++results;
    }));
    // Destroying the loop with the ad open has to run the callback with false, so an interrupted
    // ad earns nothing.
    loop.reset();
    EXPECT_EQ(results, 1);
    // The services outlive the engine quietly: nothing shows, callbacks still run once.
    EXPECT_FALSE(NVPRewardedAds::Show("shop", [&](bool) { ++results; }));
    EXPECT_EQ(results, 2);
    // Both requests have been answered already, so the reset must not answer either of them again.
    ServicesSdk::Reset();
    EXPECT_EQ(results, 2);
}

using LocalBannersTest = ServicesTest;

// Heights arrive through the status event and not from Show, whose result only says whether the
// request was accepted.
TEST_F(LocalBannersTest, ShowReportsTheHeightAfterLoadingHideReportsZero) {
    std::vector<int> heights;
    int ready = 0;
    auto s1 = NVPBanners::OnStatusChangeEvent.Subscribe([&](int h) { heights.push_back(h); });
    auto s2 = NVPBanners::OnBannersReadyEvent.Subscribe([&] { ++ready; });
    EXPECT_FALSE(NVPBanners::Show());  // the null services before any are installed

    options.bannerHeight = 50;
    StartLocal();
    EXPECT_TRUE(NVPBanners::Show());
    // A repeated Show during loading is accepted but must not cause a second height report.
    EXPECT_TRUE(NVPBanners::Show());
    StepSeconds(0.25);
    EXPECT_TRUE(heights.empty());
    StepSeconds(0.25);
    EXPECT_EQ(heights, std::vector<int>{50});
    EXPECT_TRUE(NVPBanners::Hide());
    EXPECT_TRUE(NVPBanners::Show());
    StepSeconds(1.0);
    // Hiding reports 0 and showing again reports 50, while the ready event below fires just for
    // the first load.
    EXPECT_EQ(heights, (std::vector<int>{50, 0, 50}));
    EXPECT_EQ(ready, 1);
}

using LocalRemoteTest = ServicesTest;

TEST_F(LocalRemoteTest, ValuesAppearWhenTheFetchCompletes) {
    options.remoteConfigFile = folder.path / "values.json";
    game::testing::WriteText(
        options.remoteConfigFile,
        R"({"enhanced_FTUE": true, "name": "blue", "count": 12, "ratio": 0.5, "none": null,
            "list": [1, 2]})");
    std::vector<bool> fetched;
    auto s = NVPAnalytics::OnRemoteFetchCompletedEvent.Subscribe(
        [&](bool ok) { fetched.push_back(ok); });
    StartLocal();
    // Until the fetch completes, a key that is in the file reads as empty, just like an unknown
    // one.
    EXPECT_FALSE(NVPAnalytics::IsRemoteFetchComplete());
    EXPECT_EQ(NVPAnalytics::GetStringValue("name"), "");
    StepSeconds(0.5);
    EXPECT_TRUE(NVPAnalytics::IsRemoteFetchComplete());
    EXPECT_EQ(fetched, std::vector<bool>{true});

    // Values come back as text: strings lose their quotes, while numbers, booleans and lists keep
    // their JSON form without spaces. A null and a missing key both read as empty, so a caller
    // cannot tell them apart.
    const std::vector<std::pair<std::string, std::string>> cases = {{"enhanced_FTUE", "true"},
                                                                    {"name", "blue"},
                                                                    {"count", "12"},
                                                                    {"ratio", "0.5"},
                                                                    {"none", ""},
                                                                    {"list", "[1,2]"},
                                                                    {"missing", ""}};
    for (const auto& [key, text] : cases) EXPECT_EQ(NVPAnalytics::GetStringValue(key), text) << key;
}

// A missing file counts as a successful fetch without values; a file that exists but cannot be
// used counts as a failed one.
TEST_F(LocalRemoteTest, BadOrMissingFilesGiveNoValues) {
    struct Case {
        const char* name;
        std::optional<std::string> text;  // none: no file
        bool fetchOk;
    };
    // The last two cases are well formed, so only the limits can refuse them. The nested one has
    // balanced brackets, and the large one is 8 bytes of valid JSON followed by kMaxFileBytes
    // spaces, 8 bytes over the limit.
    const Case cases[] = {
        {"missing", std::nullopt, true},
        {"not json", "{\"a\": ", false},
        {"not an object", "[1, 2]", false},
        {"nested too deeply", "{\"a\": " + std::string(5000, '[') + std::string(5000, ']') + "}",
         false},
        {"too large", "{\"a\": 1}" + std::string(LocalRemoteValues::kMaxFileBytes, ' '), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        options.remoteConfigFile = folder.path / (std::string(c.name) + ".json");
        if (c.text)
            game::testing::WriteText(options.remoteConfigFile, *c.text);
        std::vector<bool> fetched;
        auto s = NVPAnalytics::OnRemoteFetchCompletedEvent.Subscribe(
            [&](bool ok) { fetched.push_back(ok); });
        StartLocal();
        StepSeconds(0.5);
        EXPECT_EQ(fetched, std::vector<bool>{c.fetchOk});
        EXPECT_EQ(NVPAnalytics::GetStringValue("a"), "");
        // Each case needs a new start, since the file is fetched once the services run.
        ServicesSdk::Reset();
    }
}

// This test sets no remoteConfigFile, so the services have to find the file by its default name in
// the data folder.
TEST_F(LocalRemoteTest, DefaultFileLivesInTheDataFolder) {
    game::testing::WriteText(folder.path / LocalServices::kRemoteConfigFileName,
                             R"({"rope_short": "1"})");
    StartLocal();
    StepSeconds(0.5);
    EXPECT_EQ(NVPAnalytics::GetStringValue("rope_short"), "1");
}

using LocalPrivacyTest = ServicesTest;

// The answers are kept outside the services, so they outlast a reset and the second start finds
// them.
TEST_F(LocalPrivacyTest, FirstStartAsksAgeThenConsentAndRemembersTheAnswers) {
    options.showConsentFormAtStart = true;
    std::vector<ConsentFormType> forms;
    auto s = NVPPrivacySettings::OnRemoteConsentModeReadyEvent.Subscribe(
        [&](ConsentFormType f) { forms.push_back(f); });
    LocalServices& services = StartLocal();
    EXPECT_TRUE(NVPPrivacySettings::ShouldShowAgeGate());
    StepSeconds(0.25);
    EXPECT_EQ(forms, std::vector<ConsentFormType>{ConsentFormType::ANY});
    ASSERT_NE(services.Dialog(), nullptr);
    EXPECT_EQ(services.Dialog()->title(), "Age");
    // Press takes the index of the button. This answer closes the age dialog and opens the consent
    // dialog in its place.
    services.Dialog()->Press(2);  // 16 or older
    ASSERT_NE(services.Dialog(), nullptr);
    EXPECT_EQ(services.Dialog()->title(), "Privacy settings");
    services.Dialog()->Press(0);  // allow
    EXPECT_EQ(services.Dialog(), nullptr);
    EXPECT_EQ(NVPPrivacySettings::CustomConsentGetConsent(), ConsentType::PA);
    EXPECT_FALSE(NVPPrivacySettings::ShouldShowAgeGate());
    loop.Step(2);

    // The next start needs no form.
    ServicesSdk::Reset();
    loop.Step(1);
    StartLocal();
    StepSeconds(0.25);
    // The subscription spans both starts: the first reported ANY, the second adds NONE.
    EXPECT_EQ(forms, (std::vector<ConsentFormType>{ConsentFormType::ANY, ConsentFormType::NONE}));
    EXPECT_EQ(ServicesSdk::Backend().GetConsent(), ConsentType::PA);

    // Forgetting the user clears both answers, so the consent is unknown and the age gate is due
    // again.
    NVPPrivacySettings::ForgetUser();
    EXPECT_EQ(NVPPrivacySettings::CustomConsentGetConsent(), ConsentType::UNKNOWN);
    EXPECT_TRUE(NVPPrivacySettings::ShouldShowAgeGate());
}

// An age answer of 0 settles the consent as NPA without a second dialog, and backing out at either
// step leaves it UNKNOWN.
TEST_F(LocalPrivacyTest, PrivacySettingsCloseOnceOnEveryAnswer) {
    struct Case {
        const char* name;
        std::vector<int> presses;  // -1: back key
        ConsentType consent;
    };
    const std::vector<Case> cases = {
        {"young player", {0}, ConsentType::NPA},
        {"declines", {2, 1}, ConsentType::NPA},
        {"backs out of age", {-1}, ConsentType::UNKNOWN},
        {"backs out of consent", {2, -1}, ConsentType::UNKNOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored answers would carry over from the case before, so each case starts with empty
        // preferences.
        ds::PreferenceStore::Instance().DeleteAll();
        LocalServices& services = StartLocal();
        int closed = 0;
        NVPPrivacySettings::ShowPrivacySettings([&] { ++closed; });
        // A second request while the dialog is open closes at once.
        NVPPrivacySettings::ShowPrivacySettings([&] { ++closed; });
        // This one call comes from the refused second request; the first request reports only when
        // its dialog is done, which makes it 2.
        EXPECT_EQ(closed, 1);
        for (int press : c.presses) {
            // Checked before each press, because the second entry in a list needs the dialog that
            // the first one opened.
            ASSERT_NE(services.Dialog(), nullptr);
            if (press < 0)
                EXPECT_TRUE(NVPCore::OnBackPressed());
            else
                services.Dialog()->Press(press);
        }
        EXPECT_EQ(services.Dialog(), nullptr);
        EXPECT_EQ(closed, 2);
        EXPECT_EQ(NVPPrivacySettings::CustomConsentGetConsent(), c.consent);
        ServicesSdk::Reset();
        loop.Step(1);
    }
}

// Choosing later leaves the question open for the next Popup, while rating ends it for good.
TEST_F(LocalPrivacyTest, RateUsAsksUntilRated) {
    LocalServices& services = StartLocal();
    NVPRateUs::Popup();
    ASSERT_NE(services.Dialog(), nullptr);
    services.Dialog()->Press(1);  // later
    NVPRateUs::Popup();
    ASSERT_NE(services.Dialog(), nullptr);
    services.Dialog()->Press(0);  // rate now
    NVPRateUs::Popup();
    EXPECT_EQ(services.Dialog(), nullptr);
}

// With dialogs switched off, a request for the privacy settings still has to call back at once, or
// an unattended run would wait for an answer that nobody gives.
TEST_F(LocalPrivacyTest, UnattendedRunsOpenNoDialogs) {
    options.showConsentFormAtStart = true;
    options.showDialogs = false;
    LocalServices& services = StartLocal();
    StepSeconds(0.5);
    EXPECT_EQ(services.Dialog(), nullptr);
    int closed = 0;
    NVPPrivacySettings::ShowPrivacySettings([&] { ++closed; });
    NVPRateUs::Popup();
    EXPECT_EQ(services.Dialog(), nullptr);
    EXPECT_EQ(closed, 1);
}

// No loop is stepped here, so the null services have to run each callback before the call returns.
TEST(NullServicesTest, NothingReadyAndEveryCallbackOnce) {
    ServicesSdk::Reset();
    int continued = 0, closed = 0;
    std::vector<bool> results;
    EXPECT_FALSE(NVPInterstitials::Show("a", [&] { ++continued; }));
    EXPECT_FALSE(NVPRewardedAds::IsReady());
    EXPECT_FALSE(NVPRewardedAds::Show("a", [&](bool r) { results.push_back(r); }));
    NVPPrivacySettings::ShowPrivacySettings([&] { ++closed; });
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(NVPAnalytics::IsRemoteFetchComplete());
    EXPECT_EQ(NVPAnalytics::GetStringValue("enhanced_FTUE"), "");
    EXPECT_FALSE(NVPCore::OnBackPressed());
    EXPECT_EQ(NVPPrivacySettings::CustomConsentGetConsent(), ConsentType::UNKNOWN);
}

}  // namespace
