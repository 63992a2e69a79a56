/*
 * Holds the analytics strings in one place, grouped into events, parameters, screens and values,
 * so that callers name a constant instead of retyping text. The members are static and inline, so
 * the structs need no instance and the header can be included in many sources without duplicate
 * definitions. Renaming a member leaves its text as it was, while editing the text changes what
 * its users get.
 */
#pragma once

#include "game/Data/LevelData.h"

#include <string>

namespace game {

// Analytics event names.
struct AnalyticsEventNames {
    // Each event's text is its member name with a lower-case start, and a leading "RV" becomes
    // "rv".
    static inline const std::string AdShown = "adShown";
    static inline const std::string MissionStarted = "missionStarted";
    static inline const std::string MissionCompleted = "missionCompleted";
    // VIP levels have their own start and completion events beside the mission pair.
    static inline const std::string VipLevelStarted = "vipLevelStarted";
    static inline const std::string VipLevelCompleted = "vipLevelCompleted";
    static inline const std::string RVImpression = "rvImpression";
    static inline const std::string RVWatched = "rvWatched";
    static inline const std::string IngameTransaction = "ingameTransaction";
    static inline const std::string RVClicked = "rvClicked";
    static inline const std::string SharePopUpImpression = "sharePopUpImpression";
    static inline const std::string SharePopUpClicked = "sharePopUpClicked";
    static inline const std::string PlaceInDigitalGalleryPopUpImpression =
        "placeInDigitalGalleryPopUpImpression";
    static inline const std::string PlaceInDigitalGalleryPopUpClicked =
        "placeInDigitalGalleryPopUpClicked";
    static inline const std::string EmailSubmissionPopUpClicked = "emailSubmissionPopUpClicked";
    static inline const std::string OptionalMissionStarted = "optionalMissionStarted";
};

// Analytics parameter names.
struct AnalyticsParameterNames {
    // These follow the same spelling rule as the events, with "ID" kept in capitals.
    static inline const std::string MissionID = "missionID";
    static inline const std::string LastMissionID = "lastMissionID";
    static inline const std::string MissionName = "missionName";
    static inline const std::string MissionType = "missionType";
    static inline const std::string Location = "location";
    static inline const std::string AwardType = "awardType";
    static inline const std::string AwardName = "awardName";
    static inline const std::string Amount = "amount";
    static inline const std::string ItemType = "itemType";
    static inline const std::string ItemName = "itemName";
    static inline const std::string TransactionType = "transactionType";
    static inline const std::string Online = "online";
    static inline const std::string AdReady = "adReady";
    static inline const std::string VipLevelID = "vipLevelID";
};

// Screen names, also the ad locations of rewarded videos.
struct AnalyticsScreenNames {
    static inline const std::string MainMenu = "mainMenu";
    // Screen texts mix camel case and underscores, so they can't be worked out from the member
    // names.
    static inline const std::string MainMenuVip = "main_vip_start";
    static inline const std::string GameMoreLoops = "ingame_add20loops";
    static inline const std::string Artwork = "artwork";
    static inline const std::string Congratulations = "congratulations";
    // The VIP text ends in "more_coins" but the bonus and normal ones end in "moreCoins", so
    // swapping the level word in one doesn't give the others.
    static inline const std::string ClaimVipMoreCoins = "claim_vip_more_coins";
    static inline const std::string ClaimBonusMoreCoins = "claim_bonus_moreCoins";
    static inline const std::string ClaimNormalMoreCoins = "claim_normal_moreCoins";
    // The text says "shop", not "store".
    static inline const std::string Store = "shop";
    static inline const std::string UnlockItems = "unlockItems";
    static inline const std::string CoinsPopup = "coinsPopup";
    static inline const std::string PaintSelector = "paintColorUnlock";
    static inline const std::string VipBucketSelector = "vipMoreHoles";
    // Differs from the value DailyRewardSpinWheel by its underscore, so the two are not
    // interchangeable.
    static inline const std::string DailyReward = "dailyReward_spinWheel";
};

// Analytics parameter values.
struct AnalyticsParameterValues {
    static inline const std::string Coins = "coins";
    static inline const std::string Loops = "loops";
    // The plus sign is part of the text.
    static inline const std::string Loops20 = "loops+20";
    static inline const std::string Spend = "spend";
    static inline const std::string Receive = "receive";
    // GetLevelTypeValue returns references to this and the next two, so a caller can keep the
    // result without copying it. Only the VIP text carries the word "Level".
    static inline const std::string NormalLevel = "normal";
    static inline const std::string BonusLevel = "bonus";
    static inline const std::string VipLevel = "vipLevel";
    static inline const std::string TryColor = "tryColor";
    static inline const std::string TryVipHoles = "tryVipHoles";
    static inline const std::string TryMultiColor = "tryMultiColor";
    static inline const std::string DailyRewardSpinWheel = "dailyRewardSpinWheel";
    static inline const std::string DailyRewardRespin = "dailyRewardRespin";
};

// The level type as an analytics value: "bonus", "vipLevel" or "normal".
const std::string& GetLevelTypeValue(LevelType type);

}  // namespace game
