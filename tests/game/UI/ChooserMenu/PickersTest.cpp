/*
 * Drives the chooser menu's swatches, palette tiles, hole buckets and bucket columns and checks
 * what they show, report and unlock. Each test builds a widget under one canvas and sets it up
 * through its setter, mostly together with a recording owner, then invokes its buttons' onClick
 * directly. The owner notes the choices that come back, while its services hold the logged events
 * and a pending video callback that the test completes by hand with true or false. The adReady
 * flag has to be set before a click, since it decides between the not-ready popup and a pending
 * video.
 */
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Testing/TestLoop.h"
#include "engine/UI/Animator.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Data/AnalyticsConstants.h"
#include "game/UI/ChooserMenu/BucketColumn.h"
#include "game/UI/ChooserMenu/ColorPick.h"
#include "game/UI/ChooserMenu/ColorPickV2.h"
#include "game/UI/ChooserMenu/MulticolorBucket.h"
#include "game/UI/ChooserMenu/MulticolorColors.h"
#include "game/UI/ChooserMenu/MulticolorPick.h"
#include "game/UI/ChooserMenu/PickerOwner.h"
#include "game/UI/ChooserMenu/SelectionPulse.h"
#include "tests/game/Data/LogCapture.h"
#include "tests/game/Data/ProgressFixture.h"
#include "tests/game/Managers/SessionFixture.h"

namespace game::test {
namespace {

// Records what the widgets ask of their screen.
class FakeOwner : public PickerOwner {
public:
    FakeServices services;
    bool hasServices = true;
    int adNotReady = 0;
    std::vector<ds::Color> chosen;
    std::vector<int> paletteIds;
    std::vector<int> rebuiltFor;
    int v2Selections = 0;

    SessionServices* PickerServices() override { return hasServices ? &services : nullptr; }
    void ShowAdNotReady() override { ++adNotReady; }
    // The two mission ids differ so that a logged event shows which one it used: a swatch's click
    // carries 12, a bucket's impression carries 11.
    int CurrentMissionId() const override { return 12; }
    int LastCompletedMissionId() const override { return 11; }
    void OnColorChosen(ds::Color c) override { chosen.push_back(c); }
    // The bool is added as 0 or 1, so a call with simulate false leaves the count unchanged.
    void OnNewColorSelected(ColorPickV2&, bool simulate) override { v2Selections += simulate; }
    void OnMulticolorChosen(const ColorPalette& p) override { paletteIds.push_back(p.paletteId); }
    void UpdateMulticolorPickerList(int holes) override { rebuiltFor.push_back(holes); }
};

class PickersTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        // The loop member is constructed before SetUp runs, so the canvas is created with the loop
        // already in place.
        root = &ds::UIFactory::CreateCanvas("Canvas").gameObject();
    }
    // A null object counts as hidden, so a negative check also passes for a part that was never
    // built.
    static bool Shown(const ds::GameObject* o) { return o != nullptr && o->activeSelf(); }
    ds::TestLoop loop;
    ds::GameObject* root = nullptr;
    FakeOwner owner;
};

// A black swatch shows dark grey, a white one no overlay, any other colour tints the overlay
// keeping its alpha; a locked swatch without a try button takes no taps.
TEST_F(PickersTest, SwatchLooksFollowTheColour) {
    struct Case {
        ds::Color color;
        ds::Color disc;
        bool overlay;
    };
    // 0.17254902 is 44/255, the disc colour expected for black.
    const ds::Color grey{0.17254902f, 0.17254902f, 0.17254902f, 1.0f};
    for (const Case& c :
         {Case{ds::Color::White(), ds::Color::White(), false}, Case{ds::Color::Black(), grey, true},
          Case{{0.2f, 0.4f, 0.6f, 1.0f}, {0.2f, 0.4f, 0.6f, 1.0f}, true}}) {
        ColorPick& pick = ColorPick::Create(*root, "Swatch", 150);
        // Read before SetColorPick rewrites the overlay, because the tinted case must end with the
        // swatch's red, green and blue but this earlier alpha.
        const float alpha = pick.overlayImage->color.a;
        // The two flags are locked and try offered. With true and false the lock shows, the try
        // button stays hidden and the main button is dead.
        pick.SetColorPick(c.color, owner, true, false);
        EXPECT_EQ(pick.colorImage->color, c.disc);
        EXPECT_EQ(Shown(&pick.overlayImage->gameObject()), c.overlay);
        // White hides its overlay and black's tint is not compared, so the tint check runs for the
        // third case alone.
        if (c.color != ds::Color::White() && c.color != ds::Color::Black()) {
            EXPECT_EQ(pick.overlayImage->color, (ds::Color{0.2f, 0.4f, 0.6f, alpha}));
        }
        EXPECT_TRUE(Shown(pick.lockObject.get()));
        EXPECT_FALSE(Shown(&pick.tryButton->gameObject()));
        EXPECT_FALSE(pick.mainButton->interactable());
    }
}

// The try swatch: each of its two buttons reports one click; no video ready brings the
// popup; a declined video leaves it locked and tappable; a rewarded one unlocks and picks it.
TEST_F(PickersTest, TrySwatchUnlocksOnlyForAWatchedVideo) {
    // 0.8 * 255 is 204, or CC in hex, which gives the award name 00CCCC expected below.
    const ds::Color teal{0, 0.8f, 0.8f, 1};
    ColorPick& pick = ColorPick::Create(*root, "Swatch", 150);
    pick.SetColorPick(teal, owner, true, true);
    loop.Step();
    pick.mainButton->onClick.Invoke();
    EXPECT_EQ(owner.adNotReady, 1);
    pick.tryButton->onClick.Invoke();
    pick.tryButton->onClick.Invoke();
    // Three clicks have gone in, one on the main button and two on the try button, yet two are
    // reported: a repeat on the same button adds nothing.
    EXPECT_EQ(owner.services.Count(AnalyticsEventNames::RVClicked), 2);
    const EventParams& clicked = owner.services.events.front().second;
    EXPECT_EQ(clicked[AnalyticsParameterNames::AwardName], "00CCCC");
    EXPECT_EQ(clicked[AnalyticsParameterNames::MissionID], 12);
    EXPECT_EQ(clicked[AnalyticsParameterNames::Location], AnalyticsScreenNames::PaintSelector);
    EXPECT_TRUE(owner.chosen.empty());

    owner.services.adReady = true;
    pick.tryButton->onClick.Invoke();
    // While the video is pending the main button takes no taps; the callback, even with false, has
    // to give them back.
    EXPECT_FALSE(pick.mainButton->interactable());
    owner.services.pendingReward(false);
    EXPECT_TRUE(pick.mainButton->interactable());
    EXPECT_TRUE(pick.IsLocked());

    // This time the main button starts the video, showing that either button leads to the unlock.
    pick.mainButton->onClick.Invoke();
    owner.services.pendingReward(true);
    EXPECT_EQ(owner.services.Count(AnalyticsEventNames::RVWatched), 1);
    EXPECT_FALSE(pick.IsLocked());
    EXPECT_FALSE(Shown(pick.lockObject.get()));
    EXPECT_EQ(owner.chosen, std::vector<ds::Color>{teal});
    // Once unlocked, the same button picks the colour directly: a second entry arrives in chosen
    // and the click count stays at 2.
    pick.mainButton->onClick.Invoke();
    EXPECT_EQ(owner.chosen.size(), 2u);
    EXPECT_EQ(owner.services.Count(AnalyticsEventNames::RVClicked), 2);
}

// The staged swatch reports its taps as selections and pulses its frame from alpha 0.7 with
// a period of about one second while selected.
TEST_F(PickersTest, StagedSwatchSelectsAndPulses) {
    ColorPickV2& pick = ColorPickV2::Create(*root, "Swatch", 150);
    pick.SetColorPick({1, 0, 0, 1}, owner, false, false);
    loop.Step();
    pick.mainButton->onClick.Invoke();
    // The staged swatch reports through OnNewColorSelected with simulate true and leaves
    // OnColorChosen alone, so chosen stays empty.
    EXPECT_EQ(owner.v2Selections, 1);
    EXPECT_TRUE(owner.chosen.empty());
    // A tap by itself does not show the frame; that waits for ShowAsSelected.
    EXPECT_FALSE(Shown(&pick.selectedImage->gameObject()));
    pick.ShowAsSelected();
    EXPECT_TRUE(pick.IsSelected() && Shown(&pick.selectedImage->gameObject()));
    EXPECT_NEAR(SelectionPulse::AlphaAt(0.0), 0.7f, 0.01f);
    EXPECT_NEAR(SelectionPulse::AlphaAt(1.0), 0.7f, 0.01f);
    // The value rises 0.5 above its start and passes 1, so AlphaAt does not clamp to full opacity.
    EXPECT_NEAR(SelectionPulse::AlphaAt(0.25), 1.2f, 0.01f);
    // One frame of a quarter second brings the image near AlphaAt(0.25), about 1.2; the wider
    // tolerance of 0.05 leaves room for small timing differences.
    loop.Step(1, 0.25);
    EXPECT_NEAR(pick.selectedImage->color.a, SelectionPulse::AlphaAt(0.25), 0.05f);
    pick.ShowAsDeselected();
    EXPECT_FALSE(Shown(&pick.selectedImage->gameObject()));
}

// Strips: an unknown hole count builds none; a palette longer than its strip shows what fits.
TEST_F(PickersTest, PaletteTilesBuildTheirStrip) {
    // Created before the calls that log, so that their messages are caught.
    LogCapture log;
    ColorPalette palette;
    palette.paletteId = 5;
    palette.colorCount = 3;
    palette.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    ds::GameObject& tile = ds::GameObject::Instantiate(MulticolorPick::Tile(220, 140), root, "T");
    auto& pick = *tile.GetComponent<MulticolorPick>();
    // The last argument is the hole count. Seven has no strip, so the tile gets no Colors child
    // and a message is logged instead.
    pick.SetColorPick(palette, owner, false, false, 7);
    EXPECT_EQ(tile.FindChild("Colors"), nullptr);
    EXPECT_TRUE(log.Contains("Number of loops not recognized"));

    // The same tile is set again with two holes: the strip has two images for three colours, so
    // red and green are shown, blue is left out and the surplus is logged.
    pick.SetColorPick(palette, owner, false, false, 2);
    auto* strip = tile.FindChild("Colors")->GetComponent<MulticolorColors>();
    ASSERT_EQ(strip->images.size(), 2u);
    EXPECT_EQ(strip->images[1]->color, (ds::Color{0, 1, 0, 1}));
    EXPECT_TRUE(log.Contains("Number of colors is higher than number of images"));
    pick.mainButton->onClick.Invoke();
    EXPECT_EQ(owner.paletteIds, std::vector<int>{5});
    EXPECT_TRUE(Shown(pick.selectedImage.get()));
}

// A locked bucket logs its impression, does nothing when chosen, and after a rewarded video
// unlocks, is chosen (rebuilding the tiles for its count) and may report a click again.
TEST_F(PickersTest, LockedBucketUnlocksForAVideo) {
    MulticolorBucket& bucket = MulticolorBucket::Create(*root, "bucket5", 5, 200);
    // SetBucket itself logs the impression, before any click, with an award name made from the
    // hole count.
    bucket.SetBucket(owner, nullptr, true, true);
    EXPECT_EQ(owner.services.Count(AnalyticsEventNames::RVImpression), 1);
    EXPECT_EQ(owner.services.events[0].second[AnalyticsParameterNames::AwardName], "Holes 5");
    EXPECT_EQ(owner.services.events[0].second[AnalyticsParameterNames::MissionID], 11);
    // With a try on offer the lock object stays hidden although the bucket is locked, so isLocked
    // is the state to trust, not the picture.
    EXPECT_FALSE(Shown(bucket.lockObject.get()));
    bucket.OnBucketChosen();
    EXPECT_TRUE(owner.rebuiltFor.empty());
    owner.services.adReady = true;
    bucket.mainButton->onClick.Invoke();
    // Both buttons are clicked for one pending video and a single click is reported for the pair,
    // whereas a swatch reports one for each button.
    bucket.tryButton->onClick.Invoke();
    EXPECT_EQ(owner.services.Count(AnalyticsEventNames::RVClicked), 1);
    owner.services.pendingReward(true);
    EXPECT_FALSE(bucket.isLocked);
    EXPECT_EQ(owner.rebuiltFor, std::vector<int>{5});
    EXPECT_TRUE(Shown(bucket.imageSelected.get()));
    EXPECT_FALSE(bucket.didSendClickEvent);
}

// White stays white and black becomes two dark greys, both with the overlay hidden; another colour
// goes unchanged to fill and top and shows the overlay. One column runs through the three cases,
// so each SetColor must also undo what the last one left.
TEST_F(PickersTest, BucketColumnsShadeAllButWhiteAndBlack) {
    BucketColumn& column = BucketColumn::Create(*root, "Column", {200, 150}, {0, 0});
    struct Case {
        ds::Color color, fill, top;
        bool overlays;
    };
    // The greys are 38/255 for the fill and 70/255 for the lighter top.
    const ds::Color fillBlack{0.14901961f, 0.14901961f, 0.14901961f, 1};
    const ds::Color topBlack{0.27450982f, 0.27450982f, 0.27450982f, 1};
    const ds::Color red{0.9f, 0.1f, 0.1f, 1};
    for (const Case& c :
         {Case{ds::Color::White(), ds::Color::White(), ds::Color::White(), false},
          Case{ds::Color::Black(), fillBlack, topBlack, false}, Case{red, red, red, true}}) {
        column.SetColor(c.color);
        EXPECT_EQ(column.fill->color, c.fill);
        EXPECT_EQ(column.fillTop->color, c.top);
        EXPECT_EQ(Shown(&column.fillOverlay->gameObject()), c.overlays);
        // The top overlay takes the given colour's red even in the cases that expect no overlay: 1
        // for white, 0 for black.
        EXPECT_EQ(column.fillTopOverlay->color.r, c.color.r);
    }
    column.SetFlashing(true);
    EXPECT_TRUE(column.IsFlashing());
}

}  // namespace
}  // namespace game::test
