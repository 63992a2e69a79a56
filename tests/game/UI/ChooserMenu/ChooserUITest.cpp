#include "game/UI/ChooserMenu/ChooserUI.h"

#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Testing/TestLoop.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Data/AnalyticsConstants.h"
#include "game/Data/ColorPaletteProvider.h"
#include "game/Data/LevelDataProvider.h"
#include "game/Data/ProgressHelper.h"
#include "game/Localization/Localization.h"
#include "game/UI/ChooserMenu/BucketColumn.h"
#include "game/UI/ChooserMenu/ChooserLayout.h"
#include "game/UI/ChooserMenu/ColorPick.h"
#include "game/UI/ChooserMenu/MulticolorBucket.h"
#include "game/UI/ChooserMenu/MulticolorPick.h"
#include "game/UI/MenuPanels.h"
#include "tests/game/Data/ProgressFixture.h"
#include "tests/game/Managers/SessionFixture.h"

namespace game::test {
namespace {

constexpr ds::Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};

class ChooserUITest : public ProgressFixture {
protected:
    void TearDown() override {
        // The rows are shared; what a test wrote into them goes with a reload.
        LevelDataProvider::Instance().ReloadLevels();
        ProgressFixture::TearDown();
    }
    // The first level index of that type (and hole count, for crazy-cool levels).
    static int IndexOf(LevelType type, int holes = 1, int from = 1) {
        for (int i = from; i < 170; ++i) {
            const auto row = LevelDataProvider::Instance().GetLevel(i);
            if (row->levelType == type &&
                (type != LevelType::CrazyCool || row->numberOfHoles == holes))
                return i;
        }
        return -1;
    }
    // Opens the panel for level `index`, after `prepare` has changed its row.
    ChooserUI& Open(int index, const std::function<void(LevelData&)>& prepare = {}) {
        ProgressHelper::Instance().SetCurrentLevel(index);
        if (prepare)
            prepare(*ProgressHelper::Instance().GetCurrentLevel());
        ds::GameObject& canvas = ds::UIFactory::CreateCanvas("Canvas").gameObject();
        ds::GameObject& panel = ds::UIFactory::CreateStretched(canvas, "ChooserUI").gameObject();
        panel.SetActive(false);
        ChooserLayout::Build(panel, MenuPanelHost{});
        ChooserUI& ui = *panel.GetComponent<ChooserUI>();
        ui.services = &services;
        panel.SetActive(true);
        loop.Step();
        return ui;
    }
    static ColorPick& Swatch(ChooserUI& ui, int n) {
        return *ui.colorsContainer->FindChild("Swatch" + std::to_string(n))
                    ->GetComponent<ColorPick>();
    }
    static LevelData& Row() { return *ProgressHelper::Instance().GetCurrentLevel(); }
    ds::TestLoop loop;
    FakeServices services;
};

// A two-colour level starts with its colours crossed (end colour in the bottom layer) and the
// bottom flashing; taps then paint bottom, top, bottom, and a tap on the top layer redirects
// the next colour there.
TEST_F(ChooserUITest, TwoLayersTakeTurnsAndStartCrossed) {
    ChooserUI& ui = Open(IndexOf(LevelType::Normal, 1, 8), [](LevelData& row) {
        row.startColor = kRed;
        row.endColor = kBlue;
    });
    EXPECT_EQ(Row().pickedStartColor, kBlue);
    EXPECT_EQ(Row().pickedEndColor, kRed);
    EXPECT_TRUE(ui.bucketColorDoubleBottom->IsFlashing());
    EXPECT_FALSE(ui.bucketColorSingle->gameObject().activeSelf());
    EXPECT_EQ(ui.selectColorText->text,
              Localization::Instance().GetString("colorselect.title.selectColors"));
    ASSERT_EQ(services.Count(AnalyticsEventNames::MissionStarted), 1);
    EXPECT_EQ(services.events.front().second[AnalyticsParameterNames::MissionID],
              Row().levelNumber);

    const ds::Color c1 = Swatch(ui, 1).color, c2 = Swatch(ui, 2).color;
    ASSERT_NE(c1, c2);
    Swatch(ui, 1).mainButton->onClick.Invoke();
    Swatch(ui, 2).mainButton->onClick.Invoke();
    EXPECT_EQ(Row().pickedStartColor, c1);
    EXPECT_EQ(Row().pickedEndColor, c2);
    EXPECT_EQ(ui.bucketColorDoubleTop->fill->color, c2);
    EXPECT_TRUE(ui.bucketColorDoubleBottom->IsFlashing());
    ui.SetSelectedColumn(1);
    Swatch(ui, 1).mainButton->onClick.Invoke();
    EXPECT_EQ(Row().pickedStartColor, c1);
    EXPECT_EQ(Row().pickedEndColor, c1);
    EXPECT_EQ(ui.currentColumnIndex, 0);
}

// One layer: the first swatch is white (black on a white canvas), every tap sets both picked
// colours, and the trial colour after its video sets tryColorUsed until another pick.
TEST_F(ChooserUITest, OneLayerTakesEveryTapAndTracksTheTrialColour) {
    ChooserUI& ui = Open(IndexOf(LevelType::Normal, 1, 8), [](LevelData& row) {
        row.startColor = row.endColor = kRed;
        row.canvasColor = ds::Color::White();
    });
    EXPECT_EQ(ui.selectColorText->text,
              Localization::Instance().GetString("colorselect.title.selectColor"));
    EXPECT_EQ(Swatch(ui, 1).color, ds::Color::Black());
    EXPECT_EQ(services.Count(AnalyticsEventNames::RVImpression), 1);

    ColorPick* trial = nullptr;
    for (ds::GameObject* child : ui.colorsContainer->children())
        if (auto* pick = child->GetComponent<ColorPick>(); pick->ShowsTryButton())
            trial = pick;
    ASSERT_NE(trial, nullptr);
    EXPECT_EQ(trial->color, ui.tryColor);
    services.adReady = true;
    trial->tryButton->onClick.Invoke();
    services.pendingReward(true);
    EXPECT_EQ(Row().pickedStartColor, ui.tryColor);
    EXPECT_EQ(Row().pickedEndColor, ui.tryColor);
    EXPECT_TRUE(Row().tryColorUsed);
    Swatch(ui, 2).mainButton->onClick.Invoke();
    EXPECT_FALSE(Row().tryColorUsed);
}

// A crazy-cool level with 3 holes: buckets 2 and 3 free, the bigger ones behind videos, bucket
// 3 selected, the 3-hole palettes as tiles with the first written into the row.
TEST_F(ChooserUITest, CrazyCoolLevelOffersHoleCountsAndPalettes) {
    const int index = IndexOf(LevelType::CrazyCool, 3);
    ASSERT_GE(index, 0);
    ChooserUI& ui = Open(index);
    EXPECT_EQ(ui.chooserType, ChooserType::MultiHole);
    EXPECT_FALSE(ui.bucketContainer->activeSelf());
    EXPECT_EQ(services.Count(AnalyticsEventNames::VipLevelStarted), 1);
    EXPECT_EQ(services.Count(AnalyticsEventNames::OptionalMissionStarted), 1);
    EXPECT_EQ(services.Count(AnalyticsEventNames::MissionStarted), 0);
    EXPECT_EQ(services.Count(AnalyticsEventNames::RVImpression), 4);
    for (const auto& b : ui.buckets) {
        SCOPED_TRACE(b->numberOfHoles);
        EXPECT_EQ(b->showTryButton, b->numberOfHoles > 3);
        EXPECT_EQ(b->imageSelected->activeSelf(), b->numberOfHoles == 3);
    }
    std::vector<int> ids;
    for (const ColorPalette& p : ColorPaletteProvider::Instance().CrazyCoolColorPalettes())
        if (p.holeCount == 3)
            ids.push_back(p.paletteId);
    ASSERT_EQ(ui.currentMulticolorPicks.size(), ids.size());
    EXPECT_EQ(Row().colorpaletteid, ids.front());
    EXPECT_TRUE(ui.currentMulticolorPicks.front()->selectedImage->activeSelf());

    // Bucket 4 for a video: the tiles become the 4-hole palettes and the row gets 4 holes.
    services.adReady = true;
    MulticolorBucket& four = *ui.buckets[2];
    four.tryButton->onClick.Invoke();
    services.pendingReward(true);
    EXPECT_EQ(Row().numberOfHoles, 4);
    EXPECT_TRUE(four.imageSelected->activeSelf());
    EXPECT_FALSE(ui.buckets[1]->imageSelected->activeSelf());
    MulticolorPick& second = *ui.currentMulticolorPicks.at(1);
    second.mainButton->onClick.Invoke();
    EXPECT_EQ(Row().colorpaletteid, second.colorPalette.paletteId);
    EXPECT_FALSE(ui.currentMulticolorPicks.front()->selectedImage->activeSelf());
}

TEST_F(ChooserUITest, SwatchSpacingGrowsWithTheAspect) {
    for (auto [aspect, spacing] :
         {std::pair{0.4f, 54.0f}, std::pair{0.5625f, 54.0f + (0.5625f - 0.4618f) * 218.47f},
          std::pair{10.0f, 1053.0f}})
        EXPECT_NEAR(ChooserUI::SpacingFor(aspect), spacing, 0.01f);
}

}  // namespace
}  // namespace game::test
