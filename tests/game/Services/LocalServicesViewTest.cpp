/*
 * Clicks real buttons on the local services' ad and dialog screens, then checks what the callers'
 * callbacks and the services report. Each test starts the services through the fixture, opens a
 * screen, finds a button in it and clicks its centre, so the pointer routing added in the
 * constructor takes part too.
 */
#include "engine/Core/GameObject.h"
#include "engine/Core/Screen.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/Services/LocalAdOverlayView.h"
#include "game/Services/LocalDialog.h"
#include "game/Services/LocalDialogView.h"
#include "game/Services/NVPPrivacySettings.h"
#include "game/Services/NVPRewardedAds.h"
#include "tests/game/Services/ServicesFixture.h"

using namespace game;
using game::testing::ServicesTest;

namespace {

class LocalServicesViewTest : public ServicesTest {
protected:
    LocalServicesViewTest() {
        ds::Screen::SetSize(540, 960);
        loop.engine().AddSystem(std::make_unique<ds::EventSystem>());
    }
    // The canvases are rebuilt first because the click point is read from the widget's rectangle,
    // which must reflect the current layout.
    void ClickOn(ds::GameObject& widget) {
        for (ds::Canvas* canvas : ds::Canvas::All()) canvas->Rebuild();
        loop.Click(widget.GetComponent<ds::RectTransform>()->ScreenCenter());
    }
};

TEST_F(LocalServicesViewTest, TheCloseButtonEndsARewardedVideoWithoutReward) {
    LocalServices& services = StartLocal();
    // The fixture makes the first ad ready after 1.0 s, so showing one is tried only then.
    StepSeconds(1.0);
    std::vector<bool> results;
    ASSERT_TRUE(NVPRewardedAds::Show("shop", [&](bool earned) { results.push_back(earned); }));
    auto* view = services.AdOverlay()->gameObject().GetComponent<LocalAdOverlayView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->countdownText()->text, "2");
    // The video lasts 2.0 s; after one second the countdown reads 1 and the close click below
    // still lands before the end.
    StepSeconds(1.0);
    EXPECT_EQ(view->countdownText()->text, "1");

    ds::GameObject* close = services.AdOverlay()->gameObject().FindChild("AdCanvas/Frame/Close");
    ASSERT_NE(close, nullptr);
    ClickOn(*close);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(services.AdOverlay(), nullptr);
}

TEST_F(LocalServicesViewTest, DialogButtonsAnswerTheDialog) {
    LocalServices& services = StartLocal();
    // With an age already set, the two-button consent question opens rather than the age question.
    NVPPrivacySettings::SetAge(30);
    int closed = 0;
    NVPPrivacySettings::ShowPrivacySettings([&] { ++closed; });
    ASSERT_NE(services.Dialog(), nullptr);
    auto* view = services.Dialog()->gameObject().GetComponent<LocalDialogView>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->buttons().size(), 2u);
    loop.Step(1);
    ClickOn(view->buttons()[1]->gameObject());  // "Don't allow"
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(NVPPrivacySettings::CustomConsentGetConsent(), ConsentType::NPA);
}

}  // namespace
