/*
 * Plays the daily reward scene from opening to claim and on to the next offer, under a fixed clock
 * and fixed random seeds. The steps depend on each other: the wheel must stop before the claim
 * button appears, and the claim stores award and date before the paid spin and skip are offered.
 * Progress is read through the ProgressHelper singleton, while scene loads are noted by name so
 * that the way back to the menu can be checked.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Testing/TestLoop.h"
#include "engine/UI/Button.h"
#include "game/Data/LocalClock.h"
#include "game/Scenes/DailyRewardScene.h"
#include "game/UI/DailyReward/DailyRewardRules.h"
#include "game/UI/DailyReward/DailyRewardUI.h"
#include "game/UI/DailyReward/WheelMarker.h"
#include "tests/game/Data/ProgressFixture.h"

namespace game::test {
namespace {

using namespace std::chrono;

class DailyRewardSceneTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        const LocalDateTime noon = local_days{2026y / March / 2} + hours(12);
        // The time is captured by value, since the source is still called after SetUp has
        // returned.
        LocalClock::SetSource([noon] { return noon; });
        RegisterDailyRewardScene();
        loop.engine().RegisterScene("MenuScene", [] {});
        loads = loop.engine().OnSceneLoaded.Subscribe(
            [this](const std::string& name) { loaded.push_back(name); });
    }
    void TearDown() override {
        // The clock source is static and would otherwise carry the fixed noon into later tests.
        LocalClock::SetSource({});
        ProgressFixture::TearDown();
    }
    // Loads the scene at once and runs two frames before looking up the UI. The returned reference
    // belongs to that scene, so it must not be used after another load.
    DailyRewardUI& Open() {
        loop.engine().LoadSceneNow("DailyReward");
        loop.Step(2);
        return *ds::GameObject::Find("Canvas")->GetComponent<DailyRewardUI>();
    }
    // An empty reference counts as not shown, so a button that is gone and one that is inactive
    // read the same.
    static bool Shown(const ds::Ref<ds::Button>& button) {
        return button.get() != nullptr && button.get()->gameObject().activeSelf();
    }

    ds::TestLoop loop;
    ds::Subscription loads;
    std::vector<std::string> loaded;
};

// A spin lands on a slot other than the last, the marker is held until half the spin and then
// knocked by the pegs; the award and today's date are stored by the claim, and the re-offer
// follows with the spin counted.
TEST_F(DailyRewardSceneTest, ASpinLandsTicksAndTheClaimStoresAwardAndDate) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        // The base versions are called by name to give each seed fresh progress, with no reward
        // date stored, while the clock and the registered scenes stay as they are.
        ProgressFixture::TearDown();
        ProgressFixture::SetUp();
        ds::Random::InitState(seed);
        DailyRewardUI& ui = Open();
        ASSERT_TRUE(Shown(ui.SpinButton));
        EXPECT_FALSE(Shown(ui.ClaimButton) || Shown(ui.RVSpinButton) || Shown(ui.SkipButton));
        WheelMarker& marker = *ui.MarkerObject.get();
        EXPECT_TRUE(marker.IsStatic());

        ui.SpinTheWheel();
        // The shortest spin, to slot 6, takes 3.125 seconds, so one second is before the halfway
        // point for every slot and the marker must still be held.
        loop.StepSeconds(1.0);
        EXPECT_TRUE(marker.IsStatic());
        EXPECT_FALSE(Shown(ui.SpinButton));
        ASSERT_TRUE(loop.StepUntil([&] { return !ui.IsSpinning(); }, 600));
        EXPECT_FALSE(marker.IsStatic());
        EXPECT_GT(marker.Ticks(), 3) << "seed " << seed;
        const int k = ui.TargetSlot();
        ASSERT_GE(k, 0);
        // The wheel has slots 0 to 7, but a spin may only choose 0 to 6.
        ASSERT_LT(k, 7);
        EXPECT_FLOAT_EQ(ui.WheelAngle(), DailyRewardRules::TargetAngle(k));

        const DailyRewardItem award = ui.Rewards()[static_cast<std::size_t>(k)];
        ProgressHelper& progress = ProgressHelper::Instance();
        // Taken after the wheel stops and before the claim, so the differences below come from the
        // claim alone.
        const int coins = progress.Coins(), loops = progress.DailyRewardPlusLoops();
        ASSERT_TRUE(loop.StepUntil([&] { return Shown(ui.ClaimButton); }, 600));
        EXPECT_FALSE(progress.LastDailyRewardTime());
        ui.ClaimPressed();
        // The clock says noon, yet the stored value equals the bare day: the time of day is
        // dropped.
        EXPECT_EQ(progress.LastDailyRewardTime(), local_days{2026y / March / 2});
        switch (award.Type) {
            case DailyRewardItemType::Coins:
                // The coins are in the balance as soon as the claim returns. The check after three
                // more seconds makes sure that their flight does not credit them again.
                EXPECT_EQ(progress.Coins(), coins + award.Amount);
                break;
            case DailyRewardItemType::Loops:
                EXPECT_EQ(progress.DailyRewardPlusLoops(), loops + 3);
                break;
            case DailyRewardItemType::Item:
                EXPECT_TRUE(progress.IsItemUnlocked(award.Name));
                break;
        }
        ASSERT_TRUE(loop.StepUntil([&] { return Shown(ui.SkipButton); }, 900));
        EXPECT_TRUE(Shown(ui.RVSpinButton));
        EXPECT_EQ(ui.NumberOfSpins(), 1);
        // The balance holds after the coins have flown in.
        loop.StepSeconds(3.0);
        EXPECT_GE(progress.Coins(), coins);
        if (award.Type == DailyRewardItemType::Coins) {
            EXPECT_EQ(progress.Coins(), coins + award.Amount);
        }
    }
}

// Without a rewarded video the re-spin shows the ad-not-ready popup and the wheel stays; skip
// goes back to the menu.
TEST_F(DailyRewardSceneTest, NoVideoShowsThePopupAndSkipReturnsToTheMenu) {
    ds::Random::InitState(9);
    DailyRewardUI& ui = Open();
    // A copy, so that a redrawn wheel would show up as a difference below.
    const auto before = ui.Rewards();
    ui.PlayRVAndSpin();
    loop.Step(2);
    EXPECT_NE(ds::GameObject::Find("Canvas/AdNotReady"), nullptr);
    EXPECT_FALSE(ui.IsSpinning());
    EXPECT_EQ(ui.Rewards(), before);
    ui.Skip();
    loop.Step(2);
    // Asserted first because back() on an empty vector is undefined.
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(loaded.back(), "MenuScene");
}

}  // namespace
}  // namespace game::test
