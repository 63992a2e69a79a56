#include <memory>
#include <string>

#include "engine/UI/EventSystem.h"
#include "game/Localization/Localization.h"
#include "game/Services/LocalDialog.h"
#include "game/Services/NVPPrivacySettings.h"
#include "game/Services/NVPRateUs.h"
#include "game/Services/NVPRewardedAds.h"
#include "game/Services/ServicesText.h"
#include "tests/engine/Render/RenderTestContext.h"
#include "tests/game/Services/ServicesFixture.h"
#include "tests/game/UI/LayoutCheck.h"

namespace game::test {
namespace {

// The local services' own screens in the game's languages, at each screen of the table: the
// banner (when the case has one) is the services' own.
class ServicesLayoutTest : public testing::ServicesTest,
                           public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        ASSERT_NE(ds::test::SharedRenderContext().text, nullptr) << "no offscreen context";
        screen = std::make_unique<ScreenSetting>(GetParam());
        ServicesText::SetLookup([](const std::string& key) {
            const std::string text = Localization::Instance().GetString(key);
            return text == "<" + key + ">" ? std::string() : text;
        });
        loop.engine().AddSystem(std::make_unique<ds::EventSystem>());
        services = &StartLocal();
        if (GetParam().cover != Cover::None)
            services->ShowBanners();
        StepSeconds(1.0);
        ASSERT_EQ(services->BannerHeight(), GetParam().cover != Cover::None ? kCoveredBanner : 0);
    }
    void TearDown() override {
        ServicesText::SetLookup(nullptr);
        screen.reset();
    }
    // Presses a button of the dialog on top.
    void Answer(int index) {
        ASSERT_NE(services->Dialog(), nullptr);
        services->Dialog()->Press(index);
        StepSeconds(kFrame);
    }

    std::unique_ptr<ScreenSetting> screen;
    LocalServices* services = nullptr;
};

// The age gate with its three answers, the privacy question it leads to, the rate-us question
// and a rewarded ad with its countdown, hint and close button.
TEST_P(ServicesLayoutTest, DialogsAndTheAdAreReadable) {
    NVPPrivacySettings::ShowPrivacySettings(nullptr);
    StepSeconds(kFrame);
    ExpectReadable("age");
    Answer(2);
    ASSERT_NE(services->Dialog(), nullptr) << "16 or older is asked for consent";
    ExpectReadable("consent");
    Answer(0);

    NVPRateUs::Popup();
    StepSeconds(kFrame);
    ExpectReadable("rate us");
    Answer(1);

    ASSERT_TRUE(NVPRewardedAds::Show("shop", [](bool) {}));
    StepSeconds(kFrame);
    ExpectReadable("rewarded ad");
}

INSTANTIATE_TEST_SUITE_P(Screens, ServicesLayoutTest, ::testing::ValuesIn(EveryScreen()),
                         ScreenCaseName);

}  // namespace
}  // namespace game::test
