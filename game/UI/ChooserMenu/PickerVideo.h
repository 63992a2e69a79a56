#pragma once

#include <functional>
#include <string>

#include "engine/Core/Color.h"
#include "game/Services/EventParams.h"

namespace ds {
class Button;
class GameObject;
class UIImage;
}  // namespace ds

namespace game {

class PickerOwner;
class SessionServices;

// What a locked picker offers for a rewarded video, as its analytics report it.
struct PickerAward {
    // The video's location and the events' Location.
    std::string location;
    std::string awardType;
    std::string awardName;
    int missionId = 0;
};

// The rewarded-video unlock common to the swatches and the hole-count buckets: the impression
// and click reports, the ad-not-ready answer and the reward.
class PickerVideo {
public:
    // The swatch's award: location PaintSelector, TryColor, the colour as RRGGBB.
    static PickerAward ColorAward(ds::Color color, int missionId);
    // The bucket's award: location VipBucketSelector, TryVipHoles, "Holes N".
    static PickerAward HolesAward(int numberOfHoles, int missionId);
    // The colour as six upper-case hexadecimal digits, no "#".
    static std::string HexRgb(ds::Color color);

    // MissionID, AdReady (with `withAdReady`), AwardType, AwardName, Location, Amount 1.
    static EventParams Params(const PickerAward& award, SessionServices* services,
                              bool withAdReady);
    static void LogImpression(SessionServices* services, const PickerAward& award);
    static void LogClicked(SessionServices* services, const PickerAward& award);

    // Offers the video: with none ready the owner's ad-not-ready popup and a failure haptic;
    // otherwise `button` stays non-interactable while the video runs; a declined video makes it
    // interactable again with a failure haptic; a rewarded one logs RVWatched and calls
    // onRewarded. Nothing is called once `button` is gone.
    // The pieces every locked picker shows: a padlock `size` across in `over`, and a rounded
    // "TryButton" with a video sign at the bottom of `parent`, `size` of the picker wide.
    static ds::UIImage& Padlock(ds::GameObject& over, float size);
    static ds::Button& TryButton(ds::GameObject& parent, float size);

    static void Offer(PickerOwner& owner, ds::Button* button, const PickerAward& award,
                      std::function<void()> onRewarded);
};

}  // namespace game
