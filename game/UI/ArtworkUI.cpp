/*
 * Builds the painting dialog in code and runs it. Create assembles the object tree, hands its
 * parts and click subscriptions to the component and leaves the root inactive; the owner then sets
 * flags, callbacks and a painting and calls Show. SetArtworkImage keeps the shared image both for
 * the picture widget and for a later Share. Back, continue and share clicks go to a callback when
 * one is set and to the view's own handling otherwise. Activation starts the pulsing label, Show
 * may add the entrance tweens, and deactivation ends all three.
 */
#include "game/UI/ArtworkUI.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Platform/NetworkInterfaces.h"
#include "engine/Platform/PreferenceStore.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Data/LevelData.h"
#include "game/Data/ProgressHelper.h"
#include "game/Localization/Localization.h"
#include "game/Managers/GalleryManager.h"
#include "game/Other/ShareImageGenerator.h"
#include "game/Support/NFT/NFT_APIHelper.h"
#include "game/Support/NVPAnalyticsService.h"
#include "game/UI/KeepAboveBanner.h"
#include "game/UI/RoundedSprite.h"
#include "game/UI/UITextures.h"

#include <glm/gtc/quaternion.hpp>

#include <exception>

namespace game {

namespace {

// A soft, warm palette: a plum dusk behind a cream card and a linen mat around the painting.
const ds::Color kBackdrop{0.12f, 0.10f, 0.18f, 0.80f};
const ds::Color kCard{1.0f, 0.97f, 0.93f, 1.0f};
const ds::Color kShadow{0.0f, 0.0f, 0.0f, 0.28f};
const ds::Color kMat{0.91f, 0.86f, 0.78f, 1.0f};
const ds::Color kTitleColor{0.34f, 0.25f, 0.45f, 1.0f};
const ds::Color kBackColor{0.98f, 0.56f, 0.49f, 1.0f};
const ds::Color kShareColor{0.33f, 0.74f, 0.70f, 1.0f};
const ds::Color kNftColor{0.56f, 0.45f, 0.86f, 1.0f};
const ds::Color kWhite = ds::Color::White();

constexpr glm::vec2 kCardSize{920.0f, 1400.0f};
constexpr glm::vec2 kMatSize{760.0f, 1090.0f};
constexpr float kMatInset = 22.0f;
constexpr float kIconButtonSize = 140.0f;

// A rounded look for an image widget of the given reference size, drawn at a quarter of it.
void Round(ds::UIImage& image, glm::vec2 size, float radius) {
    if (!UITextures::Available())
        return;
    // The size is cut to whole pixels: the 760 x 1090 mat becomes 190 x 272 and its radius 28
    // becomes 7. The sprite is white and the widget's colour tints it, so the cache key needs only
    // size and radius, and the card's shadow and panel share one sprite.
    const int w = static_cast<int>(size.x / 4.0f);
    const int h = static_cast<int>(size.y / 4.0f);
    // Made once per graphics context: every level's dialog has the same shapes.
    image.sprite = ProceduralSprites::Sprite(
        "artwork-rounded:" + std::to_string(w) + "x" + std::to_string(h) + "r" +
            std::to_string(radius),
        [&] { return UITextures::RoundedRect(w, h, radius / 4.0f, kWhite); });
}

ds::UIImage& RoundedImage(ds::GameObject& parent, const std::string& name, glm::vec2 anchor,
                          glm::vec2 size, ds::Color color, glm::vec2 position, float radius) {
    ds::UIImage& image = ds::UIFactory::CreateImage(parent, name, anchor, size, color, position);
    Round(image, size, radius);
    return image;
}

// A round icon button with a shadow beneath it.
ds::Button& IconButton(ds::GameObject& parent, const std::string& name, const std::string& label,
                       glm::vec2 anchor, glm::vec2 position, ds::Color color) {
    const glm::vec2 size{kIconButtonSize};
    // An empty holder for shadow and button, so both can be hidden together; Create therefore
    // stores the returned button's parent, not the button.
    ds::GameObject& root =
        ds::UIFactory::CreateRect(parent, name, anchor, size, position).gameObject();
    RoundedImage(root, "Shadow", {0.5f, 0.5f}, size, kShadow, {0.0f, -8.0f}, size.x / 2.0f)
        .raycastTarget = false;
    ds::Button& button =
        ds::UIFactory::CreateButton(root, "Button", label, {0.5f, 0.5f}, size, color);
    Round(*button.gameObject().GetComponent<ds::UIImage>(), size, size.x / 2.0f);
    if (auto* text = button.gameObject().FindChild("Text")) {
        if (auto* t = text->GetComponent<ds::Text>()) {
            t->fontSize = 72.0f;
            t->bold = true;
        }
    }
    return button;
}

// The share icon drawn from bars: a tray open at the top and an arrow rising out of it.
void ShareIcon(ds::GameObject& button) {
    const auto bar = [&](const char* name, glm::vec2 size, glm::vec2 at, float degrees) {
        ds::UIImage& image =
            ds::UIFactory::CreateImage(button, name, {0.5f, 0.5f}, size, kWhite, at);
        image.raycastTarget = false;
        image.transform().SetLocalRotation(
            glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
    };
    bar("TrayBase", {64, 9}, {0, -26}, 0);
    bar("TrayLeft", {9, 34}, {-28, -13}, 0);
    bar("TrayRight", {9, 34}, {28, -13}, 0);
    bar("Shaft", {9, 52}, {0, 2}, 0);
    // Each half of the head is 28 long and turned about its own centre. The left one, at (-8, 20)
    // and -45 degrees, runs from about (-18, 10) to (2, 30); the right one mirrors it, so the tips
    // cross just above the shaft's end at y 28.
    bar("HeadLeft", {9, 28}, {-8, 20}, -45);
    bar("HeadRight", {9, 28}, {8, 20}, 45);
}

}  // namespace

// One event for all views, made on first use, so that a subscriber can register before a view
// exists.
ds::Event<>& ArtworkUI::PlaceInDigitalGalleryAction() {
    static ds::Event<> action;
    return action;
}

ArtworkUI& ArtworkUI::Create(ds::GameObject& parent, const std::string& name) {
    ds::GameObject& root = ds::UIFactory::CreateStretched(parent, name).gameObject();
    root.AddComponent<ds::CanvasGroup>();
    ds::UIFactory::CreateStretched(root, "Backdrop");
    root.FindChild("Backdrop")->AddComponent<ds::UIImage>().color = kBackdrop;

    // The whole screen continues; its label sits near the bottom edge.
    ds::Button& tap = ds::UIFactory::CreateButton(root, "TapToContinueButton", "", {0.5f, 0.5f},
                                                  {0, 0}, ds::Color::Clear());
    // The zero size given above gives way to the parent's full area. The card's images switch off
    // raycasts, so a tap on the painting also lands here.
    tap.gameObject().GetComponent<ds::RectTransform>()->Stretch();
    // Below the card's NFT button, and kept above the ad banner.
    ds::Text& tapText = ds::UIFactory::CreateText(tap.gameObject(), "Text", "", 58.0f, {0.5f, 0.0f},
                                                  {900.0f, 90.0f}, kWhite, {0.0f, 136.0f});
    tapText.bold = true;
    tapText.gameObject().AddComponent<KeepAboveBanner>();

    ds::GameObject& card =
        ds::UIFactory::CreateRect(root, "Card", {0.5f, 0.5f}, kCardSize, {0.0f, 60.0f})
            .gameObject();
    RoundedImage(card, "Shadow", {0.5f, 0.5f}, kCardSize, kShadow, {0.0f, -16.0f}, 64.0f)
        .raycastTarget = false;
    RoundedImage(card, "Panel", {0.5f, 0.5f}, kCardSize, kCard, {0.0f, 0.0f}, 64.0f).raycastTarget =
        false;
    ds::Text& title = ds::UIFactory::CreateText(card, "Title", "", 84.0f, {0.5f, 1.0f},
                                                {840.0f, 130.0f}, kTitleColor, {0.0f, -110.0f});
    title.bold = true;
    // Lowered by 55 units: in the 1400-high card the 1090-high mat leaves 210 above it for the
    // title and 100 below.
    ds::UIImage& mat =
        RoundedImage(card, "Frame", {0.5f, 0.5f}, kMatSize, kMat, {0.0f, -55.0f}, 28.0f);
    mat.raycastTarget = false;
    ds::RectTransform& pictureRect = ds::UIFactory::CreateStretched(mat.gameObject(), "Artwork");
    pictureRect.Stretch(kMatInset, kMatInset, kMatInset, kMatInset);
    ds::UIImage& picture = pictureRect.gameObject().AddComponent<ds::UIImage>();
    // The mat's inner area is 716 x 1046; a painting of another shape is fitted into it
    // undistorted.
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    // An image without a sprite draws a solid rectangle, as the backdrop does, so the picture
    // stays off until SetArtworkImage gives it one.
    picture.SetEnabled(false);

    ds::Button& back =
        IconButton(root, "BackButton", "<", {0.0f, 1.0f}, {120.0f, -130.0f}, kBackColor);
    ds::Button& share =
        IconButton(root, "ShareButton", "", {1.0f, 1.0f}, {-120.0f, -130.0f}, kShareColor);
    ShareIcon(share.gameObject());
    // Below the card, clear of its edge, and above the tap-to-continue label.
    ds::Button& nft =
        ds::UIFactory::CreateButton(root, "PlaceInDigitalGalleryButton", "", {0.5f, 0.0f},
                                    {680.0f, 112.0f}, kNftColor, {0.0f, 232.0f});
    Round(*nft.gameObject().GetComponent<ds::UIImage>(), {680.0f, 112.0f}, 56.0f);
    ds::UIFactory::CreateText(nft.gameObject(), "Text", "", 50.0f, {0.5f, 0.5f}, {640.0f, 104.0f},
                              kWhite)
        .bold = true;

    ArtworkUI& view = root.AddComponent<ArtworkUI>();
    view.ArtworkImage = &picture;
    view.Title = &title;
    view.Card = &card;
    view.TapToContinueButton = &tap.gameObject();
    view.BackButton = back.gameObject().parent();
    view.ShareButton = share.gameObject().parent();
    view.PlaceInDigitalGalleryButton = &nft.gameObject();
    // The handlers hold a bare reference to the view, so their subscriptions are its members and
    // must not be handed to anything that lives longer.
    view.backClick = back.onClick.Subscribe([&view] { view.OnBackPressed(); });
    view.tapClick = tap.onClick.Subscribe([&view] { view.TapToContinuePressed(); });
    // The first match wins. A ShareAction replaces the view's own sharing together with its
    // sharePopUpClicked event, which both Share overloads log themselves; a stored painting comes
    // before the shown image.
    view.shareClick = share.onClick.Subscribe([&view] {
        if (view.ShareAction)
            view.ShareAction();
        else if (view.ShownGalleryImage)
            view.Share(*view.ShownGalleryImage);
        else
            view.Share();
    });
    view.nftClick = nft.onClick.Subscribe([&view] { view.PlaceInDigitalGalleryBtn(); });
    view.Localize();
    root.SetActive(false);
    return view;
}

void ArtworkUI::Start() {
    Localize();
}

void ArtworkUI::Localize() {
    const Localization& localization = Localization::Instance();
    if (ds::Text* title = Title.get())
        title->text = localization.GetString("game.awesomeWork");
    if (ds::GameObject* tap = TapToContinueButton.get()) {
        if (ds::GameObject* label = tap->FindChild("Text")) {
            if (auto* text = label->GetComponent<ds::Text>())
                text->text = localization.GetString("game.tapToContinue");
        }
    }
    if (ds::GameObject* nft = PlaceInDigitalGalleryButton.get()) {
        if (ds::GameObject* label = nft->FindChild("Text")) {
            if (auto* text = label->GetComponent<ds::Text>())
                text->text = localization.GetString("nft.placeInDigitalGallery");
        }
    }
}

void ArtworkUI::OnEnable() {
    // The label breathes gently so the player sees the whole screen is a button.
    ds::GameObject* tap = TapToContinueButton.get();
    ds::GameObject* label = tap ? tap->FindChild("Text") : nullptr;
    ds::Text* text = label ? label->GetComponent<ds::Text>() : nullptr;
    if (text == nullptr)
        return;
    // OnDisable can stop the pulse at any point. Without this reset a label left at 0.6 would
    // swing only between 0.6 and 0.45.
    text->color.a = 1.0f;
    // One fade takes 0.9 seconds and Yoyo plays it back, so a full breath lasts 1.8 seconds. The
    // lambdas hold a bare pointer, hence the link to the text's lifetime.
    pulse = ds::Tweens::Fade([text] { return text->color; },
                             [text](const ds::Color& c) { text->color = c; }, 0.45f, 0.9f)
                .SetEase(ds::Ease::InOutSine)
                .SetLoops(-1, ds::LoopType::Yoyo)
                .SetUpdate(ds::TweenClock::Real)
                .SetLink(*text);
}

void ArtworkUI::OnDisable() {
    pulse.Kill();
    // Show(false) sets neither scale nor alpha, so a half-played entrance has to end at its final
    // values here; otherwise the card could come back small or half clear.
    popIn.Kill(true);
    fadeIn.Kill(true);
}

bool ArtworkUI::IsShown() const {
    return gameObject().activeSelf();
}

// The visible parts follow the flags as they stand at the call, so a flag changed while the view
// is up has to wait for the next Show. Each call counts a showing and may log impressions, even
// when the view is already visible.
void ArtworkUI::Show(bool animate) {
    gameObject().SetActive(true);
    if (ds::Text* title = Title.get())
        title->gameObject().SetActive(ShowTitle);
    if (ds::GameObject* back = BackButton.get())
        back->SetActive(ShowBackButton);
    if (ds::GameObject* share = ShareButton.get())
        share->SetActive(ShowShareButton);

    ds::PreferenceStore& prefs = ds::PreferenceStore::Instance();
    const int sessions = prefs.GetInt(kDrawingSessionKey, 0) + 1;
    prefs.SetInt(kDrawingSessionKey, sessions);

    // The NFT button talks to the NFT backend, so it is that host that must be reachable: a
    // backend on this machine needs only the loopback interface.
    const bool online = NetworkReachable
                            ? NetworkReachable()
                            : ds::NetworkInterfaces::CanReach(NFT_APIHelper::Settings().baseUrl);
    // Both branches set the button's state, since an earlier Show may have left the other one. The
    // impression is logged only when the button is wanted and the backend is reachable.
    if (online && sessions > 0) {
        ds::Log::Info("NFT:: ArtworkUI: INTERNET ON -> enable NFT button");
        if (ds::GameObject* nft = PlaceInDigitalGalleryButton.get())
            nft->SetActive(ShowPlaceInDigitalGalleryButton);
        if (ShowPlaceInDigitalGalleryButton)
            LogEvent("placeInDigitalGalleryPopUpImpression", nlohmann::json::object());
    } else {
        ds::Log::Info("NFT:: ArtworkUI: INTERNET OFF -> disable NFT button");
        if (ds::GameObject* nft = PlaceInDigitalGalleryButton.get())
            nft->SetActive(false);
    }
    if (ds::GameObject* tap = TapToContinueButton.get()) {
        // Without tap-to-continue the screen is no button, only its label goes.
        if (ds::GameObject* label = tap->FindChild("Text"))
            label->SetActive(ShowTapToContinue);
        if (auto* button = tap->GetComponent<ds::Button>())
            button->SetEnabled(ShowTapToContinue);
    }
    if (animate)
        PlayEntrance();
    if (ShowShareButton)
        LogEvent("sharePopUpImpression", {{"lastMissionID", LastMissionId()}});
}

int ArtworkUI::LastMissionId() {
    // The number is only an analytics parameter, so a failed lookup is logged and reported as 0
    // and does not stop Show or Share.
    try {
        if (auto level = ProgressHelper::Instance().GetLastCompletedNonSpecialLevel())
            return level->levelNumber;
    } catch (const std::exception& e) {
        ds::Log::Error("ArtworkUI: no last level: {}", e.what());
    }
    return 0;
}

void ArtworkUI::Share() {
    // Logged before the image check, so a press that finds nothing to share is counted too; calls
    // made while the view offers no share button are not.
    if (ShowShareButton)
        LogEvent("sharePopUpClicked", {{"lastMissionID", LastMissionId()}});
    if (!shownImage) {
        ds::Log::Warning("ArtworkUI: no painting shown, nothing to share");
        return;
    }
    ShareImageGenerator::Share(*shownImage);
}

void ArtworkUI::Share(const GalleryImage& galleryImage) {
    if (ShowShareButton)
        LogEvent("sharePopUpClicked", {{"lastMissionID", LastMissionId()}});
    // Only the id is used. The image is loaded for this share alone and neither replaces
    // shownImage nor changes the picture.
    const std::optional<ds::Image> full =
        GalleryManager::Instance().GetGalleryImage(galleryImage.id, false);
    if (!full) {
        ds::Log::Warning("ArtworkUI: painting {} has no readable image, nothing to share",
                         galleryImage.id);
        return;
    }
    ShareImageGenerator::Share(*full);
}

void ArtworkUI::PlayEntrance() {
    if (ds::GameObject* card = Card.get()) {
        ds::Transform& t = card->transform();
        // The start values are set directly, so the first frame does not show the card at full
        // size. OutBack overshoots 1 before settling; z stays 1.
        t.SetLocalScale(glm::vec3(0.82f, 0.82f, 1.0f));
        popIn = ds::Tweens::Scale(t, glm::vec3(1.0f), 0.38f)
                    .SetEase(ds::Ease::OutBack)
                    .SetUpdate(ds::TweenClock::Real);
    }
    if (auto* group = gameObject().GetComponent<ds::CanvasGroup>()) {
        group->alpha = 0.0f;
        fadeIn = ds::Tweens::Float(0.0f, 1.0f, 0.25f, [group](float a) { group->alpha = a; })
                     .SetUpdate(ds::TweenClock::Real)
                     .SetLink(*group);
    }
}

void ArtworkUI::Hide() {
    // Deactivating runs OnDisable, which ends the tweens. Painting, flags and callbacks stay for
    // the next Show.
    gameObject().SetActive(false);
}

void ArtworkUI::SetArtworkImage(std::shared_ptr<const ds::Image> image) {
    // Null and an empty image both mean no painting. The member is set before the widget check, so
    // ShownImage and Share work even without a picture widget.
    shownImage = (image && !image->Empty()) ? std::move(image) : nullptr;
    ds::UIImage* picture = ArtworkImage.get();
    if (picture == nullptr)
        return;
    if (!shownImage) {
        picture->sprite.reset();
        picture->SetEnabled(false);
        return;
    }
    // The old picture lets go of the kept texture first, so the new one can reuse it.
    picture->sprite.reset();
    picture->sprite = UITextures::FromImageInSlot(*shownImage, "artwork");
    picture->SetEnabled(true);
}

// The alpha outlives a change of painting: SetArtworkImage leaves the colour alone, so after 0 the
// caller has to set 1 again.
void ArtworkUI::SetImageAlpha(float alpha) {
    if (ds::UIImage* picture = ArtworkImage.get())
        picture->color.a = alpha;
}

// A BackAction takes over completely: the view stays visible unless the callback hides it.
void ArtworkUI::OnBackPressed() {
    if (BackAction)
        BackAction();
    else
        Hide();
}

void ArtworkUI::TapToContinuePressed() {
    if (TapToContinueAction)
        TapToContinueAction();
    else
        Hide();
}

// The event carries no argument, so a subscriber cannot tell from it which view was pressed; the
// view itself stays open.
void ArtworkUI::PlaceInDigitalGalleryBtn() {
    PlaceInDigitalGalleryAction().Invoke();
}

void ArtworkUI::LogEvent(const std::string& name, const nlohmann::json& parameters) const {
    // A sink takes the event alone; the services facade then does not see it.
    if (AnalyticsSink) {
        AnalyticsSink(name, parameters);
        return;
    }
    // An event without parameters goes without any.
    NVPAnalyticsService::LogCustomEvent(
        name, parameters.empty() ? EventParams() : EventParams(parameters));
}

}  // namespace game
