/*
 * Pins down the two decisions behind the menu's rewards: how many coins a finished level offers,
 * with its multiplier and remark, and which paintings hang in the three wall frames. Both are
 * called directly with plain values, so no scene or loop is needed.
 */
#include "game/UI/MenuRewards.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Makes a level whose suggested colours are red and blue. The picked colours are green, matching
// neither, unless ownColors is set; then they equal the suggested pair, with start and end swapped
// when crossed is set. Without ownColors, crossed has no effect.
LevelData Level(LevelType type, bool tryColor = false, bool ownColors = false,
                bool crossed = false) {
    LevelData p;
    p.levelType = type;
    p.tryColorUsed = tryColor;
    p.startColor = {1, 0, 0, 1};
    p.endColor = {0, 0, 1, 1};
    p.pickedStartColor = ownColors ? (crossed ? p.endColor : p.startColor) : ds::Color{0, 1, 0, 1};
    p.pickedEndColor = ownColors ? (crossed ? p.startColor : p.endColor) : ds::Color{0, 1, 0, 1};
    return p;
}

TEST(MenuRewardsTest, OfferByLevelTypeAndColours) {
    struct Case {
        const char* what;
        LevelData level;
        int drawn;
        int coins;
        int multiplier;
        MenuRewards::Bonus bonus;
        const char* remark;
    };
    using B = MenuRewards::Bonus;
    // The percentage applies to normal levels only: 65 drawn with own colours gives 65 * 1.2 = 78,
    // and 5 with the trial colour gives 6.5, rounded to 6. The bonus and VIP rows set the same
    // flags yet keep the drawn amount and differ in multiplier, while the trial colour still
    // decides their remark.
    const Case cases[] = {
        {"trial colour: +30 %", Level(LevelType::Normal, true), 100, 130, 3, B::Plus30,
         "levelComplete.characterText.incredible"},
        {"6.5 rounds to even", Level(LevelType::Normal, true), 5, 6, 3, B::Plus30,
         "levelComplete.characterText.incredible"},
        {"own colours: +20 %", Level(LevelType::Normal, false, true), 65, 78, 3, B::Plus20,
         "levelComplete.characterText.good"},
        {"own colours crossed", Level(LevelType::Normal, false, true, true), 10, 12, 3, B::Plus20,
         "levelComplete.characterText.good"},
        {"other colours", Level(LevelType::Normal), 70, 70, 3, B::None,
         "levelComplete.characterText.thanks"},
        {"bonus level", Level(LevelType::Bonus, true, true), 70, 70, 5, B::None,
         "levelComplete.characterText.incredible"},
        {"VIP level", Level(LevelType::CrazyCool, true), 250, 250, 2, B::None,
         "levelComplete.characterText.incredible"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MenuRewards::Offer offer = MenuRewards::MakeOffer(c.level, c.drawn);
        EXPECT_EQ(offer.coinsToAdd, c.coins);
        EXPECT_EQ(offer.multiplier, c.multiplier);
        EXPECT_EQ(offer.bonus, c.bonus);
        EXPECT_EQ(offer.remarkKey, c.remark);
    }
    // 100..100 with the trial colour: 130 plainly, 390 with the video.
    const MenuRewards::Offer trial = MenuRewards::MakeOffer(Level(LevelType::Normal, true), 100);
    EXPECT_EQ(trial.coinsToAdd * trial.multiplier, 390);
    EXPECT_EQ(MenuRewards::AwardName(3, LevelType::Normal), "coins3xnormal");
    EXPECT_EQ(MenuRewards::AwardName(2, LevelType::CrazyCool), "coins2xvipLevel");
}

TEST(MenuRewardsTest, WallFramesPreferFavouritesThenTheLatestThenDefaults) {
    using Frames = std::array<MenuRewards::Frame, 3>;
    auto ids = [](const Frames& f) {
        std::array<std::int64_t, 3> out{};
        // Packs a frame into one number for comparison: a painting gives its positive id, default
        // 0 gives -100 and default 2 gives -300. An empty frame, with index -1, would give 0.
        for (int k = 0; k < 3; ++k)
            out[k] = f[k].imageId ? *f[k].imageId : -(f[k].defaultIndex + 1) * 100;
        return out;
    };
    // No paintings: the three defaults in order (-100 is default 0, -300 default 2).
    EXPECT_EQ(ids(MenuRewards::ChooseFrames({}, 3)),
              (std::array<std::int64_t, 3>{-100, -200, -300}));
    // Two paintings: the newest in frame 3, the older in frame 2, a default in frame 1.
    EXPECT_EQ(ids(MenuRewards::ChooseFrames({{1, 0, false}, {2, 0, false}}, 3)),
              (std::array<std::int64_t, 3>{-100, 1, 2}));
    // A favourite hangs in frame 1 while the rest fill from the newest down.
    EXPECT_EQ(ids(MenuRewards::ChooseFrames({{1, 0, true}, {2, 0, false}, {3, 0, false}}, 3)),
              (std::array<std::int64_t, 3>{1, 2, 3}));
    // Three favourites fill the wall, the last liked in frame 1.
    EXPECT_EQ(ids(MenuRewards::ChooseFrames(
                  {{1, 0, true}, {2, 0, true}, {3, 0, false}, {4, 0, true}}, 3)),
              (std::array<std::int64_t, 3>{4, 2, 1}));
    // Without defaults an empty frame stays empty.
    const Frames none = MenuRewards::ChooseFrames({}, 0);
    // A frame with neither painting nor default is told by both marks together: no image id and a
    // default index of -1.
    EXPECT_FALSE(none[0].imageId);
    EXPECT_EQ(none[0].defaultIndex, -1);
}

}  // namespace
}  // namespace game
