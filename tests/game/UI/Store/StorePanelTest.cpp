#include <gtest/gtest.h>

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Testing/TestLoop.h"
#include "game/Data/ProgressHelper.h"
#include "game/Scenes/StorePreviewScene.h"
#include "game/UI/Store/StoreItemsUI.h"
#include "game/UI/Store/Tabs.h"
#include "tests/game/Data/ProgressFixture.h"

namespace game::test {
namespace {

class StorePanelTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        RegisterStorePreviewScene();
    }
    StoreItemsUI& Open(int coins, int tab) {
        ProgressHelper::Instance().SetCoins(coins);
        loop.engine().LoadSceneNow("StorePreview");
        loop.Step(2);
        Tabs& tabs = *ds::GameObject::Find("Canvas/StoreUI")->GetComponent<Tabs>();
        tabs.SetActiveTab(tab);
        loop.Step(1);
        return *tabs.TabPanels[static_cast<std::size_t>(tab)].get()->GetComponent<StoreItemsUI>();
    }
    static StoreItemObject& Cell(StoreItemsUI& grid, const std::string& name) {
        for (StoreItemObject* cell : grid.Cells())
            if (cell->storeItem().Name == name)
                return *cell;
        throw std::runtime_error("no cell " + name);
    }
    static bool Shown(const ds::Ref<ds::Button>& b) {
        return b.get() != nullptr && b.get()->gameObject().activeSelf();
    }
    static bool Glows(StoreItemObject& cell) { return cell.animator.get()->GetBool("glow"); }
    ds::TestLoop loop;
};

// With 600 coins: floors glow where affordable and show prices; buying floor2 takes exactly
// its price, unlocks and selects it; taps in the purchase's pause do nothing; 400 ms later
// the next floor no longer glows. Too few coins bring the popup and change nothing.
TEST_F(StorePanelTest, BuyingAFloorTakesItsPriceOnceAndSelectsIt) {
    StoreItemsUI& floors = Open(600, 0);
    ASSERT_EQ(floors.Cells().size(), 17u);
    EXPECT_EQ(floors.ItemsPanel.get()->ChildCount(), 17u + 13u);
    EXPECT_TRUE(Cell(floors, "floor1").isUnlocked());
    EXPECT_TRUE(Glows(Cell(floors, "floor2")) && Glows(Cell(floors, "floor8")));
    EXPECT_FALSE(Glows(Cell(floors, "floor3")));
    EXPECT_TRUE(Shown(Cell(floors, "floor17").buyButton));

    StoreItemObject& floor2 = Cell(floors, "floor2");
    floor2.buyButton.get()->onClick.Invoke();
    loop.Step(1);
    ProgressHelper& progress = ProgressHelper::Instance();
    EXPECT_EQ(progress.Coins(), 230);
    EXPECT_TRUE(progress.IsItemUnlocked("floor2"));
    EXPECT_EQ(progress.CurrentFloorName(), "floor2");
    floor2.buyButton.get()->onClick.Invoke();
    floor2.upperButton.get()->onClick.Invoke();
    loop.Step(1);
    EXPECT_EQ(progress.Coins(), 230);
    loop.StepSeconds(0.5);
    EXPECT_FALSE(Glows(Cell(floors, "floor8")));

    Cell(floors, "floor5").buyButton.get()->onClick.Invoke();
    loop.Step(2);
    EXPECT_NE(ds::GameObject::Find("Canvas/StoreUI/NotEnoughMoney"), nullptr);
    EXPECT_EQ(progress.Coins(), 230);
    EXPECT_FALSE(progress.IsItemUnlocked("floor5"));
}

// Video-only buckets show the claim button, daily ones the padlock; without a video the claim
// shows the ad-not-ready popup and the bucket stays locked. Tapping an unlocked bucket
// selects it.
TEST_F(StorePanelTest, BucketsShowTheirRouteAndSelectOnTap) {
    StoreItemsUI& buckets = Open(0, 1);
    ASSERT_EQ(buckets.Cells().size(), 36u);
    StoreItemObject& copper = Cell(buckets, "bucket2");
    EXPECT_TRUE(Shown(copper.claimButton));
    EXPECT_FALSE(Shown(copper.buyButton));
    StoreItemObject& spray = Cell(buckets, "bucket12");
    EXPECT_TRUE(spray.DailyRewardLockedIcon.get()->activeSelf());
    EXPECT_FALSE(Shown(spray.claimButton) || Shown(spray.buyButton));

    copper.claimButton.get()->onClick.Invoke();
    loop.Step(2);
    EXPECT_NE(ds::GameObject::Find("Canvas/StoreUI/AdNotReady"), nullptr);
    EXPECT_FALSE(ProgressHelper::Instance().IsItemUnlocked("bucket2"));

    ProgressHelper::Instance().UnlockItem("bucket9");
    buckets.InitStoreItems(false);
    Cell(buckets, "bucket9").upperButton.get()->onClick.Invoke();
    EXPECT_EQ(ProgressHelper::Instance().CurrentBucketName(), "bucket9");
    EXPECT_TRUE(Cell(buckets, "bucket9").selectedBorder.get()->activeSelf());
}

}  // namespace
}  // namespace game::test
