/*
 * Drives the settings screen as a player would: the fixture builds it on a canvas, clicks its
 * buttons by screen position and reads back the stored switches, icons, sounds, haptics and opened
 * addresses. Privacy actions go to whichever PrivacyServices is current, so tests put a recording
 * fake there, leave it empty, or run the live NVPManager instead. The facade and the address
 * opener are process-wide and are cleared after each test. Further tests cover the buttons'
 * placement and their localized labels.
 */
#include "game/UI/Settings.h"

#include "engine/Core/GameObject.h"
#include "engine/Platform/SystemInfo.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "game/Data/PlayerSettingsManager.h"
#include "game/Localization/Localization.h"
#include "game/Services/NullServices.h"
#include "game/Services/ServicesSdk.h"
#include "game/Support/NVPManager.h"
#include "game/UI/PrivacyServices.h"
#include "game/UI/SettingsScreen.h"
#include "tests/game/Sound/SoundFixture.h"

#include <gtest/gtest.h>
#include <glm/vec2.hpp>

#include <array>

namespace game {
namespace {

using Strings = std::vector<std::string>;

// A services facade that answers with a set consent and records what it was asked to show.
class FakePrivacy : public PrivacyServices {
public:
    // Decides which legal buttons the screen offers, so it must be set before the screen is built.
    bool consentCanChange = false;
    // Keeps the requests in the order they came, so a test can compare the whole sequence at once.
    Strings shown;
    void ShowPrivacySettings() override { shown.push_back("privacySettings"); }
    bool ShouldShowPrivacySettings() override { return consentCanChange; }
    void ShowPrivacyPolicy() override { shown.push_back("privacyPolicy"); }
    void ShowTermsOfUse() override { shown.push_back("termsOfUse"); }
};

class SettingsTest : public test::SoundFixture {
protected:
    // The facade and the opener may refer to local variables of the test body, which no longer
    // exist by now, so both are cleared before the base class tears down the rest.
    void TearDown() override {
        PrivacyServices::SetCurrent(nullptr);
        ds::SystemInfo::SetUrlOpener(nullptr);
        SoundFixture::TearDown();
    }

    Settings& Open() {
        canvas = &ds::UIFactory::CreateCanvas("Canvas");
        Settings& settings = SettingsScreen::Build(canvas->gameObject());
        // One step lets the new screen run its first frame before a test reads its icons and
        // buttons.
        loop.Step();
        return settings;
    }
    // Takes a path below the settings panel and clicks the middle of that button on screen. A
    // missing button ends only this helper, because a fatal assertion returns from the function it
    // stands in; the calling test carries on.
    void Click(const std::string& path) {
        canvas->Rebuild();
        ds::GameObject* button = canvas->gameObject().FindChild("SettingsUI/Panel/" + path);
        ASSERT_NE(button, nullptr) << path;
        loop.Click(button->GetComponent<ds::RectTransform>()->ScreenCenter());
    }
    // An unset reference counts as not shown, and so does an object that is active itself but sits
    // under an inactive parent.
    static bool Shown(const ds::Ref<ds::GameObject>& object) {
        return object && object->activeInHierarchy();
    }

    ds::Canvas* canvas = nullptr;
};

TEST_F(SettingsTest, TogglesFlipTheirSwitchAndItsDisabledIcon) {
    struct Case {
        const char* button;
        const char* key;
        // A pointer to member lets one loop body read a different icon of the same Settings object
        // for each row.
        ds::Ref<ds::GameObject> Settings::*icon;
    };
    Settings& settings = Open();
    for (const Case& c : {Case{"MusicButton", "IsMusicOn", &Settings::musicDisabledIcon},
                          Case{"SoundButton", "IsSoundOn", &Settings::soundDisabledIcon},
                          Case{"VibrationButton", "IsVibrationOn", &Settings::vibraDisabledIcon}}) {
        SCOPED_TRACE(c.button);
        EXPECT_FALSE(Shown(settings.*c.icon));
        Click(c.button);
        // The fallback of -1 tells a switch that was never stored from one stored as off.
        EXPECT_EQ(Prefs().GetInt(c.key, -1), 0);
        EXPECT_TRUE(Shown(settings.*c.icon));
        Click(c.button);
        EXPECT_EQ(Prefs().GetInt(c.key, -1), 1);
        EXPECT_FALSE(Shown(settings.*c.icon));
    }
    // Any other argument only refreshes the icons.
    Prefs().SetInt("IsSoundOn", 0);
    settings.OnSettingsButtonClicked("volume");
    EXPECT_TRUE(Shown(settings.soundDisabledIcon));
    // The unknown argument must leave the other two switches at the 1 their last clicks stored.
    EXPECT_EQ(Prefs().GetInt("IsMusicOn"), 1);
    EXPECT_EQ(Prefs().GetInt("IsVibrationOn"), 1);
}

TEST_F(SettingsTest, IconsShowTheStoredSwitchesWhenTheScreenOpens) {
    // The values are stored before the screen is built, so the icons have to come from storage and
    // not from a click.
    Prefs().SetInt("IsMusicOn", 0);
    Prefs().SetInt("IsSoundOn", 1);
    Prefs().SetInt("IsVibrationOn", 0);
    Settings& settings = Open();
    EXPECT_TRUE(Shown(settings.musicDisabledIcon));
    EXPECT_FALSE(Shown(settings.soundDisabledIcon));
    EXPECT_TRUE(Shown(settings.vibraDisabledIcon));
}

TEST_F(SettingsTest, SwitchClicksSoundAndBuzzOnlyWhenTheSwitchesAllow) {
    Open();
    Click("SoundButton");  // sound goes off: its own click is already silent
    Click("MusicButton");
    EXPECT_TRUE(PlayedClips().empty());
    Click("SoundButton");  // back on
    // One entry after three clicks shows that the switch flips before the sound is considered:
    // turning sound on is heard, turning it off is not.
    EXPECT_EQ(PlayedClips(), Strings{"Sounds/button.wav"});

    // Drops haptics left by the earlier clicks, so the lists below hold only what the vibration
    // button causes.
    ds::Haptics::Instance().ClearPlayed();
    Click("VibrationButton");  // off
    EXPECT_TRUE(PlayedHaptics().empty());
    Click("VibrationButton");  // on
    EXPECT_EQ(PlayedHaptics(), std::vector<ds::HapticKind>{ds::HapticKind::MediumImpact});
}

TEST_F(SettingsTest, ConsentDecidesWhichPrivacyButtonsShow) {
    struct Case {
        const char* what;
        bool facade, consentCanChange;
        bool privacySettings, policyAndTerms;
    };
    // A consent that can change shows the privacy-settings button alone; otherwise the policy and
    // terms buttons show. Having no facade gives the same buttons as a consent that cannot change.
    for (const Case& c :
         {Case{"NPA or PA", true, true, true, false}, Case{"UA", true, false, false, true},
          Case{"no facade: as built", false, false, false, true}}) {
        SCOPED_TRACE(c.what);
        FakePrivacy privacy;
        privacy.consentCanChange = c.consentCanChange;
        PrivacyServices::SetCurrent(c.facade ? &privacy : nullptr);
        Settings& settings = Open();
        EXPECT_EQ(Shown(settings.privacyPolicySettingsButton), c.privacySettings);
        EXPECT_EQ(Shown(settings.privacyPolicyButton), c.policyAndTerms);
        EXPECT_EQ(Shown(settings.termsOfUseButton), c.policyAndTerms);
        // The fake lives only for this pass of the loop, so the facade is cleared before it goes.
        // The canvas is destroyed as well, since the next pass builds a new one.
        PrivacyServices::SetCurrent(nullptr);
        ds::GameObject::Destroy(canvas->gameObject());
        loop.Step();
    }
}

TEST_F(SettingsTest, LegalButtonsGoThroughTheFacadeOrOpenTheirAddresses) {
    Strings opened;
    ds::SystemInfo::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Settings& settings = Open();
    settings.privacyPolicyLink = "https://example.com/privacy";
    settings.termsOfUseLink = "https://example.com/terms";
    // No facade is set yet, so these clicks must reach the opener with the links filled in above,
    // in click order.
    Click("PrivacyPolicyButton");
    Click("TermsOfUseButton");
    EXPECT_EQ(opened, (Strings{"https://example.com/privacy", "https://example.com/terms"}));

    FakePrivacy privacy;
    // From here the same two buttons must call the facade, read at the time of the click, although
    // the screen was built without one.
    PrivacyServices::SetCurrent(&privacy);
    Click("PrivacyPolicyButton");
    Click("TermsOfUseButton");
    // The privacy-settings button takes the policy button's place for players it can serve.
    settings.privacyPolicyButton->SetActive(false);
    settings.privacyPolicySettingsButton->SetActive(true);
    Click("PrivacySettingsButton");
    EXPECT_EQ(privacy.shown, (Strings{"privacyPolicy", "termsOfUse", "privacySettings"}));
    EXPECT_EQ(opened.size(), 2u) << "the facade opens its own pages";
}

TEST_F(SettingsTest, WithoutATestFacadeTheScreenAsksTheLiveServicesFacade) {
    // Services come first, then the manager with a step to start it, then the consent; the screen
    // is opened last because it picks its buttons from the consent. No fake is installed, so the
    // screen has to find the manager itself.
    ServicesSdk::Install(std::make_unique<NullServices>());
    NVPManager& facade = ds::GameObject::Create("NVPManager").AddComponent<NVPManager>();
    facade.PrivacyPolicyLink = "https://example.com/privacy";
    loop.Step();
    facade.SetPrivacyConsent(true);
    Strings opened;
    ds::SystemInfo::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Settings& settings = Open();
    EXPECT_TRUE(Shown(settings.privacyPolicySettingsButton)) << "consent PA can be changed";
    EXPECT_FALSE(Shown(settings.privacyPolicyButton));
    settings.ShowPrivacyPolicy();
    EXPECT_EQ(opened, Strings{"https://example.com/privacy"});
    // The installed services are global, and the fixture's TearDown does not remove them.
    ServicesSdk::Reset();
}

TEST_F(SettingsTest, ShownButtonsStayOnScreenAndApartOnPhoneAndTabletShapes) {
    Settings& settings = Open();
    for (const glm::ivec2 screen : {glm::ivec2(1080, 1920), glm::ivec2(1536, 2048)}) {
        SCOPED_TRACE(screen.x);
        ds::Screen::SetSize(screen.x, screen.y);
        // The size changes while the screen is open, so the canvas is laid out again before
        // corners are read.
        canvas->Rebuild();
        std::vector<std::array<glm::vec2, 4>> boxes;
        for (ds::Button* button : settings.gameObject().GetComponentsInChildren<ds::Button>()) {
            const auto corners =
                button->gameObject().GetComponent<ds::RectTransform>()->ScreenCorners();
            for (const glm::vec2 c : corners) {
                EXPECT_GE(c.x, 0.0f) << button->gameObject().name();
                EXPECT_LE(c.x, screen.x) << button->gameObject().name();
                EXPECT_GE(c.y, 0.0f) << button->gameObject().name();
                EXPECT_LE(c.y, screen.y) << button->gameObject().name();
            }
            boxes.push_back(corners);
        }
        // The hidden privacy-settings button is not among the six. The count also keeps the checks
        // on pairs from passing on an empty list.
        EXPECT_EQ(boxes.size(), 6u) << "three switches, two legal buttons and close";
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                // Corner 0 is the lower left and corner 2 the upper right. Two boxes are apart
                // once one ends before the other starts on either axis; touching edges are
                // accepted.
                const bool apart = boxes[i][2].x <= boxes[j][0].x ||
                                   boxes[j][2].x <= boxes[i][0].x ||
                                   boxes[i][2].y <= boxes[j][0].y || boxes[j][2].y <= boxes[i][0].y;
                EXPECT_TRUE(apart) << i << " overlaps " << j;
            }
        }
    }
}

TEST_F(SettingsTest, TitleAndButtonLabelsAreLocalized) {
    Settings& settings = Open();
    const auto label = [](ds::GameObject* o) {
        // Passing true includes inactive objects, which the privacy-settings label needs because
        // its button is hidden here.
        return o ? o->GetComponentInChildren<ds::Text>(true)->text : std::string("<missing>");
    };
    const Localization& l10n = Localization::Instance();
    EXPECT_EQ(label(settings.gameObject().FindChild("Title")), l10n.GetString("settings.title"));
    EXPECT_EQ(label(settings.privacyPolicyButton.get()),
              l10n.GetString("settings.button.privacyPolicy"));
    EXPECT_EQ(label(settings.termsOfUseButton.get()), l10n.GetString("settings.button.termsOfUse"));
    EXPECT_EQ(label(settings.privacyPolicySettingsButton.get()),
              l10n.GetString("settings.button.privacySettings"));
    // The comparisons above would hold even if both sides returned the same placeholder for a
    // missing key, so the title is also checked for the leading '<' that marks one.
    EXPECT_NE(l10n.GetString("settings.title").front(), '<') << "the key exists";
}

}  // namespace
}  // namespace game
