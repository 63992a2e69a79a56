#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Platform/Image.h"
#include "engine/Tween/TweenHandle.h"
#include "game/Data/GalleryImage.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ds {
class Button;
class CanvasGroup;
class GameObject;
class Text;
class UIImage;
}  // namespace ds

namespace game {

// The artwork view: a finished painting in a frame with a title, and optional back, share,
// tap-to-continue and place-in-digital-gallery buttons. One instance is the level-complete
// dialog, another the gallery's viewer; each has its own flags, set before Show.
class ArtworkUI : public ds::Component {
public:
    static constexpr const char* kDrawingSessionKey = "DRAWING_SESSION";

    // Builds the view (hidden) under a canvas object; the references below are filled in.
    static ArtworkUI& Create(ds::GameObject& parent, const std::string& name = "ArtworkUI");

    ds::Ref<ds::UIImage> ArtworkImage;
    ds::Ref<ds::Text> Title;
    ds::Ref<ds::GameObject> BackButton, ShareButton, TapToContinueButton,
        PlaceInDigitalGalleryButton;
    // The framed card that holds the title and the painting; it pops in when shown animated.
    ds::Ref<ds::GameObject> Card;

    bool ShowTitle = true;
    bool ShowShareButton = false;
    bool ShowBackButton = false;
    bool ShowTapToContinue = true;
    bool ShowPlaceInDigitalGalleryButton = false;

    std::function<void()> BackAction;
    std::function<void()> TapToContinueAction;
    // Run by the share button instead of the view's own sharing when set.
    std::function<void()> ShareAction;
    // The stored painting the view shows (the gallery's viewer sets it); sharing then uses
    // its full image.
    std::optional<GalleryImage> ShownGalleryImage;
    // Raised by the place-in-digital-gallery button; the minting flow subscribes.
    static ds::Event<>& PlaceInDigitalGalleryAction();

    // Where this view's analytics events go; unset, the services facade's LogCustomEvent.
    std::function<void(const std::string& eventName, const nlohmann::json& parameters)>
        AnalyticsSink;
    // Whether the NFT backend can be reached; unset, whether the machine's interfaces reach
    // the configured backend's host. Per view, so a test's stand-in ends with its view.
    std::function<bool()> NetworkReachable;

    // Shows the view with the parts its flags ask for and counts the showing in
    // "DRAWING_SESSION"; with animate the card pops in and the view fades in.
    void Show(bool animate);
    void Hide();
    // Shows the whole image as the painting, or no painting for null.
    void SetArtworkImage(std::shared_ptr<const ds::Image> image);
    // The painting's opacity, its colour kept (0 while a 3D model stands in for it).
    void SetImageAlpha(float alpha);
    // The painting shown, or null.
    const std::shared_ptr<const ds::Image>& ShownImage() const { return shownImage; }

    // Runs BackAction when set, else hides the view.
    void OnBackPressed();
    // Runs TapToContinueAction when set, else hides the view.
    void TapToContinuePressed();
    void PlaceInDigitalGalleryBtn();
    // Shares the painting shown: its card as "artwork.png" and the share text.
    void Share();
    // Shares a stored painting's full image (not its thumbnail).
    void Share(const GalleryImage& galleryImage);

    bool IsShown() const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Localize();
    void PlayEntrance();
    void LogEvent(const std::string& name, const nlohmann::json& parameters) const;
    // The number of the last completed level that is not a special level, or 0.
    static int LastMissionId();

    std::shared_ptr<const ds::Image> shownImage;
    ds::Subscription backClick, tapClick, shareClick, nftClick;
    ds::TweenHandle pulse, popIn, fadeIn;
};

}  // namespace game
