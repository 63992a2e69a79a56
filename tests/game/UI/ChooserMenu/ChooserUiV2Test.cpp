/*
 * Walks the staged preparation screen from colour choice through pouring, skin and hole size to
 * drilling, using held presses and simulated time. Open prepares the shared level row and builds
 * the screen, Hold supplies the finger, and the tests read back the stage, the progress and the
 * picks written to the row. The fake services log each interstitial gate and continue at once, so
 * a stage change can be checked right after the call that asks for it.
 */
#include "game/UI/ChooserMenu/ChooserUiV2.h"

#include "engine/Core/GameObject.h"
#include "engine/Testing/TestLoop.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/PointerHandler.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIFactory.h"
#include "game/Data/LevelData.h"
#include "game/Data/ProgressHelper.h"
#include "game/Data/RemoteKeys.h"
#include "game/UI/ChooserMenu/ChooserUiV2View.h"
#include "game/UI/ChooserMenu/ColorPickV2.h"
#include "game/UI/MenuPanels.h"
#include "tests/game/Managers/SessionFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using Stage = LevelPreperationStage;

// Records where each interstitial gate was asked for.
class GateServices : public test::FakeServices {
public:
    // Kept in call order, so back() is the latest gate and a count reveals a gate asked for twice.
    std::vector<std::string> gates;
    void ShowInterstitialAd(const std::string& location,
                            std::function<void()> onContinue) override {
        gates.push_back(location);
        onContinue();
    }
};

// The staged screen on its own (no set piece), on a one-hole level whose colours a test sets.
class ChooserUiV2Test : public test::ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        ProgressHelper::Instance().SetCurrentLevel(3);
        row = ProgressHelper::Instance().GetCurrentLevel();
        // A copy of the values, not of the pointer: the row belongs to the shared progress data,
        // and TearDown writes the copy back so that colours, picks and brush sizes don't reach
        // other tests.
        saved = *row;
    }
    void TearDown() override {
        *row = saved;
        ProgressFixture::TearDown();
    }
    // Equal colours give a level with one layer to pour, different ones give two. The remote
    // switch is set before the screen is built, and the services and scene loader are replaced
    // before the first step, so loading only raises a counter.
    ChooserUiV2& Open(ds::Color start, ds::Color end, bool improved = false) {
        row->startColor = start;
        row->endColor = end;
        services.remote[RemoteKeys::LevelPrepImproved] = improved;
        ds::GameObject& canvas = ds::UIFactory::CreateCanvas("Canvas").gameObject();
        ds::GameObject& panel = ds::UIFactory::CreateStretched(canvas, "ChooserUiV2").gameObject();
        ChooserUiV2& screen = ChooserUiV2View::Build(panel, MenuPanelHost{});
        screen.services = &services;
        screen.loadGameScene = [this] { ++loads; };
        loop.Step(60);
        return screen;
    }
    // Progress is made between the press and the release, so the seconds given are the time poured
    // or drilled.
    void Hold(ChooserUiV2& screen, double seconds) {
        screen.OnPointerDown({});
        loop.StepSeconds(seconds);
        screen.OnPointerUp({});
    }

    ds::TestLoop loop;
    GateServices services;
    std::shared_ptr<LevelData> row;
    LevelData saved;
    int loads = 0;
    const ds::Color red{1.0f, 0.2f, 0.2f, 1.0f};
    const ds::Color blue{0.2f, 0.3f, 1.0f, 1.0f};
};

TEST_F(ChooserUiV2Test, OneColourFillsInFourSecondsAndPausesWhenReleased) {
    ChooserUiV2& screen = Open(red, red);
    ASSERT_FALSE(screen.ColorOptions().empty());
    ColorPickV2& second = *screen.ColorOptions().back();
    screen.OnNewColorSelected(second, true);
    screen.OnSelectColorNextButtonPressed();
    EXPECT_EQ(screen.Stage(), Stage::PourColor);
    EXPECT_EQ(services.gates, std::vector<std::string>{"prelevel-color-1"});
    // One second of a four-second pour gives 1 / 4 = 0.25. The tolerance of 0.02 is about five
    // frames at 60 a second.
    Hold(screen, 1.0);
    const float paused = screen.Progress();
    EXPECT_NEAR(paused, 0.25f, 0.02f);
    loop.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(screen.Progress(), paused) << "releasing pauses";
    // Adds to the paused quarter: 1.0 + 3.1 = 4.1 seconds held, just past the four that a full
    // pour takes.
    Hold(screen, 3.1);
    EXPECT_EQ(row->pickedStartColor, second.color);
    EXPECT_EQ(row->pickedEndColor, second.color);
    loop.StepSeconds(2.1);
    EXPECT_EQ(screen.Stage(), Stage::SelectSkin) << "after the lid, hinge and camera";
}

TEST_F(ChooserUiV2Test, TwoColoursPourTwoLayersWithTheFirstSwatchStillSelected) {
    ChooserUiV2& screen = Open(red, blue);
    ColorPickV2& pick = *screen.ColorOptions().front();
    screen.OnSelectColorNextButtonPressed();
    // With two layers each one takes half of the four seconds, so 2.1 seconds completes the bottom
    // layer and returns to the colour stage for column 1.
    Hold(screen, 2.1);
    EXPECT_EQ(screen.Stage(), Stage::SelectColor);
    EXPECT_EQ(screen.CurrentColumn(), 1);
    EXPECT_TRUE(pick.IsSelected());
    EXPECT_EQ(screen.SelectedColor(), pick.color);
    // No swatch is tapped in this test, so both layers take the colour that was selected from the
    // start.
    screen.OnSelectColorNextButtonPressed();
    EXPECT_EQ(services.gates.back(), "prelevel-color-2");
    Hold(screen, 2.1);
    EXPECT_EQ(row->pickedStartColor, pick.color);
    EXPECT_EQ(row->pickedEndColor, pick.color);
    loop.StepSeconds(2.1);
    EXPECT_EQ(screen.Stage(), Stage::SelectSkin);
}

TEST_F(ChooserUiV2Test, DrillingFinishesByItselfPastSixTenthsThenLoadsTheLevel) {
    ChooserUiV2& screen = Open(red, red);
    screen.OnSelectColorNextButtonPressed();
    Hold(screen, 4.1);
    loop.StepSeconds(2.1);
    screen.OnSelectSkinNextButtonPressed();
    screen.SetHoleSize(3, false);
    EXPECT_EQ(row->brushSizeList, std::vector<float>{3.5f});
    screen.OnSelectHoleSizeNextButtonPressed();
    EXPECT_EQ(screen.Stage(), Stage::DrillHole);
    EXPECT_EQ(services.gates.back(), "prelevel-hole");
    Hold(screen, 1.0);
    EXPECT_NEAR(screen.DrillProgress(), 0.25f, 0.02f);
    loop.StepSeconds(0.5);
    EXPECT_NEAR(screen.DrillProgress(), 0.25f, 0.02f) << "paused below 0.6";
    // Brings the held time to 2.5 seconds, or 2.5 / 4 = 0.625, just over the 0.6 from which
    // drilling no longer needs the finger.
    Hold(screen, 1.5);
    EXPECT_GE(screen.DrillProgress(), 0.6f);
    // At the held rate the remaining 0.375 takes 1.5 seconds, so 1.7 leaves a small margin.
    loop.StepSeconds(1.7);
    EXPECT_EQ(loads, 1) << "the rest runs without the finger";
}

TEST_F(ChooserUiV2Test, ImprovedModeHidesNextButtonsAndTheLastQuickSkinPickAdvancesOnce) {
    ChooserUiV2& screen = Open(red, red, true);
    ds::GameObject* next = screen.gameObject().FindChild("SelectColorNextButton");
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->activeSelf());
    screen.OnNewColorSelected(*screen.ColorOptions().front(), true);
    EXPECT_EQ(screen.Stage(), Stage::PourColor) << "a tap advances";
    Hold(screen, 4.1);
    loop.StepSeconds(2.1);
    ASSERT_EQ(screen.Stage(), Stage::SelectSkin);
    // Each pick comes 0.3 seconds after the one before, too soon for the earlier pick's delayed
    // advance to have happened.
    for (const char* name : {"bucket1", "bucket2", "bucket3"}) {
        screen.ChooseItemWithDelay(name);
        loop.StepSeconds(0.3);
    }
    EXPECT_EQ(screen.Stage(), Stage::SelectSkin);
    // The last pick is now 0.3 + 0.7 = 1.0 second old, and its delay has run out.
    loop.StepSeconds(0.7);
    EXPECT_EQ(screen.Stage(), Stage::SelectHoleSize);
    // Three picks but a single gate: advances left over from the earlier picks would have asked
    // for it again.
    EXPECT_EQ(std::count(services.gates.begin(), services.gates.end(), "prelevel-bucket"), 1);
}

}  // namespace
}  // namespace game
