/*
 * Runs the unlock by rewarded video and builds the awards, event parameters and button art that go
 * with it. The same PickerAward is passed to the impression, click and watched events, which keeps
 * their fields in step. Offer checks that a video is ready, disables the picker's button, starts
 * the video and then either restores the button or hands over the reward. Logging the impression
 * and the click is left to the caller; Offer itself logs only the watched event.
 */
#include "game/UI/ChooserMenu/PickerVideo.h"

#include <cmath>
#include <cstdio>

#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Data/AnalyticsConstants.h"
#include "game/Managers/SessionServices.h"
#include "game/UI/ButtonSoundPlayer.h"
#include "game/UI/ChooserMenu/PickerOwner.h"
#include "game/UI/HudStyle.h"
#include "game/UI/MetaArt.h"
#include "game/UI/MetaWidgets.h"
#include "game/UI/RoundedSprite.h"
#include "game/Utils/Vibration.h"

namespace game {

namespace {

void VibrateFailed() {
    if (Vibration::Exists())
        Vibration::Instance().VibrateFailed();
}

int Channel(float value) {
    return static_cast<int>(std::lround(std::fmin(std::fmax(value, 0.0f), 1.0f) * 255.0f));
}

}  // namespace

PickerAward PickerVideo::ColorAward(ds::Color color, int missionId) {
    return {AnalyticsScreenNames::PaintSelector, AnalyticsParameterValues::TryColor, HexRgb(color),
            missionId};
}

PickerAward PickerVideo::HolesAward(int numberOfHoles, int missionId) {
    return {AnalyticsScreenNames::VipBucketSelector, AnalyticsParameterValues::TryVipHoles,
            "Holes " + std::to_string(numberOfHoles), missionId};
}

std::string PickerVideo::HexRgb(ds::Color color) {
    // Channel stays within 0 to 255, so there are six digits and a terminator, which fit in 8. The
    // colour (1, 0.5, 0) gives "FF8000".
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", Channel(color.r), Channel(color.g),
                  Channel(color.b));
    return text;
}

EventParams PickerVideo::Params(const PickerAward& award, SessionServices* services,
                                bool withAdReady) {
    EventParams params = EventParams::object();
    params[AnalyticsParameterNames::MissionID] = award.missionId;
    // The key is left out altogether when not asked for; when asked for, a missing service or
    // facade gives 0.
    if (withAdReady)
        params[AnalyticsParameterNames::AdReady] =
            services != nullptr && services->HasFacade() && services->IsRewardAdReady() ? 1 : 0;
    params[AnalyticsParameterNames::AwardType] = award.awardType;
    params[AnalyticsParameterNames::AwardName] = award.awardName;
    params[AnalyticsParameterNames::Location] = award.location;
    params[AnalyticsParameterNames::Amount] = 1;
    return params;
}

void PickerVideo::LogImpression(SessionServices* services, const PickerAward& award) {
    if (services != nullptr)
        services->LogCustomEvent(AnalyticsEventNames::RVImpression, Params(award, services, true));
}

void PickerVideo::LogClicked(SessionServices* services, const PickerAward& award) {
    if (services != nullptr)
        services->LogCustomEvent(AnalyticsEventNames::RVClicked, Params(award, services, true));
}

ds::UIImage& PickerVideo::Padlock(ds::GameObject& over, float size) {
    return MetaWidgets::Art(over, "Lock", "padlock", [] { return MetaArt::Padlock(128); },
                            {0.5f, 0.5f}, {size, size});
}

ds::Button& PickerVideo::TryButton(ds::GameObject& parent, float size) {
    // For a size of 100 the button is 62 by 36; the corner radius of half its height makes the
    // ends round.
    const glm::vec2 extent{size * 0.62f, size * 0.36f};
    ds::Button& button = ds::UIFactory::CreateButton(parent, "TryButton", "", {0.5f, 0.0f}, extent,
                                                     HudStyle::Sky(), {0, size * 0.02f});
    LazySprite::Rounded(*button.gameObject().GetComponent<ds::UIImage>(), extent, extent.y * 0.5f);
    MetaWidgets::Art(button.gameObject(), "Video", "video", [] { return MetaArt::Video(128); },
                     {0.5f, 0.5f}, {size * 0.32f, size * 0.32f});
    button.gameObject().AddComponent<ButtonSoundPlayer>();
    return button;
}

void PickerVideo::Offer(PickerOwner& owner, ds::Button* button, const PickerAward& award,
                        std::function<void()> onRewarded) {
    SessionServices* services = owner.PickerServices();
    if (services == nullptr || !services->HasFacade() || !services->IsRewardAdReady()) {
        owner.ShowAdNotReady();
        VibrateFailed();
        return;
    }
    // Done before the video is requested, so that a second tap cannot start another and the
    // callback's own change to the button comes last.
    if (button != nullptr)
        button->SetInteractable(false);
    // The screen may be gone when the video ends, so the callback checks this reference first.
    // With no button it returns at once, so neither the event nor the reward follows.
    ds::Ref<ds::Button> target(button);
    const bool showing = services->ShowRewardingAd(
        award.location, [target, award, services, onRewarded = std::move(onRewarded)](bool paid) {
            ds::Button* b = target.get();
            if (b == nullptr)
                return;
            if (!paid) {
                b->SetInteractable(true);
                VibrateFailed();
                return;
            }
            services->LogCustomEvent(AnalyticsEventNames::RVWatched,
                                     Params(award, services, false));
            // The button is still disabled here; enabling it again is up to onRewarded, as
            // MulticolorBucket::UnlockBucket does.
            if (onRewarded)
                onRewarded();
        });
    // The video did not start, so the button is given back here instead of waiting for the
    // callback.
    if (!showing && button != nullptr) {
        button->SetInteractable(true);
        VibrateFailed();
    }
}

}  // namespace game
