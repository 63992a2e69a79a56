#include "game/UI/ChooserMenu/BucketItemsUI.h"

#include <gtest/gtest.h>

#include "game/Data/ProgressHelper.h"
#include "tests/game/Data/ProgressFixture.h"

namespace game::test {
namespace {

std::vector<std::string> Names(const std::vector<StoreItem>& items) {
    std::vector<std::string> names;
    for (const StoreItem& item : items) names.push_back(item.Name);
    return names;
}

using BucketItemsUITest = ProgressFixture;

// The skins a player owns or can claim with a video, "Bucket", "Toy" and "Mustard" first;
// skins for coins or the daily wheel and every floor stay out until owned. "Soda Can Red" has
// a blank, so the improved mode's "SodaCan Red" rule leaves it in place.
TEST_F(BucketItemsUITest, OffersOwnedAndVideoSkinsBucketsFirst) {
    const std::vector<std::string> offered{"bucket1", "bucket10_2", "bucket11_2", "bucket13_1",
                                           "bucket2", "bucket3",    "bucket4",    "bucket7_2",
                                           "bucket8", "bucket9_2"};
    EXPECT_EQ(Names(BucketItemsUI::OfferedSkins(false)), offered);
    EXPECT_EQ(Names(BucketItemsUI::OfferedSkins(true)), offered);
    EXPECT_FALSE(ProgressHelper::Instance().IsItemUnlocked("bucket7_2"));

    ProgressHelper::Instance().UnlockItem("bucket6");
    const std::vector<std::string> withMilk = Names(BucketItemsUI::OfferedSkins(false));
    EXPECT_NE(std::find(withMilk.begin(), withMilk.end(), "bucket6"), withMilk.end());
}

// A catalogue with the skin named as the rule expects: it moves to second place and is owned.
TEST_F(BucketItemsUITest, ImprovedModePutsTheRedSodaCanSecondAndUnlocksIt) {
    ProgressHelper& progress = ProgressHelper::Instance();
    for (StoreItem& item : progress.StoreItems)
        if (item.Name == "bucket7_2")
            item.DisplayName = "SodaCan Red";
    const std::vector<std::string> names = Names(BucketItemsUI::OfferedSkins(true));
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "bucket1");
    EXPECT_EQ(names[1], "bucket7_2");
    EXPECT_TRUE(progress.IsItemUnlocked("bucket7_2"));
}

}  // namespace
}  // namespace game::test
