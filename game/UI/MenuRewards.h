#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/Data/GalleryImage.h"
#include "game/Data/LevelData.h"

namespace game {

// The rules of the menu's claim and wall that need no screen: what a finished level pays and
// which paintings hang in the three frames.
class MenuRewards {
public:
    enum class Bonus { None, Plus30, Plus20 };

    // What the claim screen offers for a finished level.
    struct Offer {
        // The plain claim, bonus included.
        int coinsToAdd = 0;
        // The factor of the claim with a rewarded video.
        int multiplier = 3;
        Bonus bonus = Bonus::None;
        // The character's remark (a string key).
        std::string remarkKey;
        // The claim's analytics location and the rewarded video's place.
        std::string location;
    };

    // The offer for level `p` with `drawn` coins drawn from its reward range.
    static Offer MakeOffer(const LevelData& p, int drawn);
    // coins × factor in single precision, rounded to the nearest integer, halves to even.
    static int ApplyBonus(int coins, float factor);
    // Whether the picked pair is the level's own pair, in either order, compared exactly.
    static bool PickedLevelColors(const LevelData& p);
    // "coins" + multiplier + "x" + the level type's analytics value ("coins3xnormal").
    static std::string AwardName(int multiplier, LevelType type);

    // What one wall frame shows: a gallery painting, a default picture, or nothing.
    struct Frame {
        std::optional<std::int64_t> imageId;
        int defaultIndex = -1;
    };
    // Frames 1, 2 and 3 (index 0..2), filled from frame 3 down: the k-th last favourite when
    // there are at least k, else the latest painting not yet hung, else default picture k - 1.
    static std::array<Frame, 3> ChooseFrames(const std::vector<GalleryImage>& images,
                                             int defaultCount);
};

}  // namespace game
