/*
 * Works out a finished level's payout and the choice of paintings for the wall, from its arguments
 * alone and without touching the screen. MakeOffer picks the terms by level type and uses
 * ApplyBonus for the normal level's extra coins.
 */
#include "game/UI/MenuRewards.h"

#include <cmath>

#include "game/Data/AnalyticsConstants.h"
#include "game/Data/LevelChoices.h"

namespace game {

int MenuRewards::ApplyBonus(int coins, float factor) {
    // Single precision affects the result: 15 × 1.3f becomes 19.5 as a float and rounds to 20,
    // while a double would keep 19.4999993 and give 19. 5 coins give 6.5, which rounds to 6.
    const float product = static_cast<float>(coins) * factor;
    // The default rounding mode takes a halfway product to the even neighbour.
    return static_cast<int>(std::nearbyint(product));
}

bool MenuRewards::PickedLevelColors(const LevelData& p) {
    return LevelChoices::PickedLevelColors(p);
}

std::string MenuRewards::AwardName(int multiplier, LevelType type) {
    return AnalyticsParameterValues::Coins + std::to_string(multiplier) + "x" +
           GetLevelTypeValue(type);
}

MenuRewards::Offer MenuRewards::MakeOffer(const LevelData& p, int drawn) {
    Offer offer;
    offer.coinsToAdd = drawn;
    switch (p.levelType) {
        case LevelType::CrazyCool:
            offer.multiplier = 2;
            offer.remarkKey = "levelComplete.characterText.incredible";
            offer.location = AnalyticsScreenNames::ClaimVipMoreCoins;
            break;
        case LevelType::Bonus:
            offer.multiplier = 5;
            offer.remarkKey = "levelComplete.characterText.incredible";
            offer.location = AnalyticsScreenNames::ClaimBonusMoreCoins;
            break;
        default:
            offer.multiplier = 3;
            offer.location = AnalyticsScreenNames::ClaimNormalMoreCoins;
            // The bonuses don't add up: tryColorUsed is tested first and hides the colour match.
            // 50 drawn coins become 65 here, or 60 with the match alone.
            if (p.tryColorUsed) {
                offer.bonus = Bonus::Plus30;
                offer.coinsToAdd = ApplyBonus(drawn, 1.3f);
                offer.remarkKey = "levelComplete.characterText.incredible";
            } else if (PickedLevelColors(p)) {
                offer.bonus = Bonus::Plus20;
                offer.coinsToAdd = ApplyBonus(drawn, 1.2f);
                offer.remarkKey = "levelComplete.characterText.good";
            } else {
                offer.remarkKey = "levelComplete.characterText.thanks";
            }
    }
    return offer;
}

std::array<MenuRewards::Frame, 3> MenuRewards::ChooseFrames(const std::vector<GalleryImage>& images,
                                                            int defaultCount) {
    std::vector<std::int64_t> favourites;
    std::vector<std::int64_t> others;
    for (const GalleryImage& image : images)
        (image.isFavorite ? favourites : others).push_back(image.id);
    std::array<Frame, 3> frames;
    // With ids 1 to 5, oldest first, and favourites 2 and 4, frame 3 gets 5, frame 2 gets 2 and
    // frame 1 gets 4. With no paintings and two defaults, frame 3 stays empty.
    for (int k = 3; k >= 1; --k) {
        Frame& frame = frames[k - 1];
        if (static_cast<int>(favourites.size()) >= k) {
            // The size test above keeps this index in range, and each k picks a different
            // favourite.
            frame.imageId = favourites[favourites.size() - k];
        } else if (!others.empty()) {
            frame.imageId = others.back();
            others.pop_back();
        } else if (k - 1 < defaultCount) {
            frame.defaultIndex = k - 1;
        }
    }
    return frames;
}

}  // namespace game
