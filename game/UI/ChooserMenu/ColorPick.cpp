/*
 * Builds a round paint swatch in code and decides what a tap on it does. Create lays out the
 * pieces, and SetColorPick must follow, since it supplies the colour and the owner and subscribes
 * the clicks. A tap then goes to the owner through ColorChosen, to ShowRV when the try button is
 * shown, or nowhere while the swatch is merely locked. The callback handed to the video offer runs
 * UnlockColor, which rewires later taps to ColorChosen, and then reports the colour at once.
 */
#include "game/UI/ChooserMenu/ColorPick.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/UI/ButtonSoundPlayer.h"
#include "game/UI/ChooserMenu/ChooserArt.h"
#include "game/UI/ChooserMenu/PickerOwner.h"
#include "game/UI/ChooserMenu/PickerVideo.h"
#include "game/UI/HudStyle.h"
#include "game/UI/MetaArt.h"
#include "game/UI/MetaWidgets.h"
#include "game/UI/RoundedSprite.h"

namespace game {

namespace {
// 0.17254902 is 44/255. Only the disc's tint uses this grey; the stored colour stays pure black,
// and that is what the owner receives.
constexpr ds::Color kBlackSwatch{0.17254902f, 0.17254902f, 0.17254902f, 1.0f};
}  // namespace

ColorPick& ColorPick::Create(ds::GameObject& parent, const std::string& name, float size) {
    ds::GameObject& object =
        ds::UIFactory::CreateRect(parent, name, {0.5f, 0.5f}, {size, size}).gameObject();
    ColorPick& pick = object.AddComponent<ColorPick>();
    Build(pick, size);
    return pick;
}

// AddUnderlay is a virtual call, so a derived swatch can put its own piece beneath the disc. It
// has to come first because later siblings draw over earlier ones.
void ColorPick::Build(ColorPick& pick, float size) {
    ds::GameObject& object = pick.gameObject();
    pick.AddUnderlay(size);
    ds::UIImage& disc = ds::UIFactory::CreateImage(object, "ColorImage", {0.5f, 0.5f}, {size, size},
                                                   ds::Color::White());
    LazySprite::Icon(disc, "circle", [] { return ProceduralSprites::Circle(128); });
    ds::Button& main = disc.gameObject().AddComponent<ds::Button>();
    disc.gameObject().AddComponent<ButtonSoundPlayer>();
    ds::UIImage& overlay = ds::UIFactory::CreateImage(disc.gameObject(), "Overlay", {0.5f, 0.5f},
                                                      {size, size}, {1, 1, 1, 0.85f});
    // The overlay covers the whole disc, so it must let the tap through to the disc, which carries
    // the button.
    overlay.raycastTarget = false;
    LazySprite::Icon(overlay, "chooser:shade", [] { return ChooserArt::Shade(160); });
    ds::UIImage& lock = PickerVideo::Padlock(disc.gameObject(), size * 0.5f);
    ds::Button& tryButton = PickerVideo::TryButton(object, size);
    pick.colorImage = &disc;
    pick.overlayImage = &overlay;
    pick.lockObject = &lock.gameObject();
    pick.mainButton = &main;
    pick.tryButton = &tryButton;
}

void ColorPick::SetColorPick(ds::Color pickColor, PickerOwner& owner, bool isLocked,
                             bool showTryButton) {
    color = pickColor;
    chooserUI = &owner;
    locked = isLocked;
    tryShown = showTryButton;
    ds::UIImage* disc = colorImage.get();
    ds::UIImage* overlay = overlayImage.get();
    if (disc != nullptr)
        disc->color = color;
    if (color == ds::Color::White()) {
        if (overlay != nullptr)
            overlay->gameObject().SetActive(false);
    } else if (color == ds::Color::Black()) {
        if (disc != nullptr)
            disc->color = kBlackSwatch;
    } else if (overlay != nullptr) {
        // Takes the paint's colour but keeps the overlay's own alpha, 0.85 from Build, so the
        // strength of the shading does not depend on the paint's alpha.
        overlay->color = {color.r, color.g, color.b, overlay->color.a};
    }
    if (ds::GameObject* lock = lockObject.get())
        lock->SetActive(isLocked);
    if (ds::Button* t = tryButton.get())
        t->gameObject().SetActive(showTryButton);

    // Clicks from an earlier call are dropped first; otherwise a second SetColorPick would make
    // one tap act twice.
    mainClicks.clear();
    tryClicks.clear();
    ds::Button* main = mainButton.get();
    if (main == nullptr)
        return;
    main->SetInteractable(true);
    // The try state is tested before the lock. With showTryButton set, the disc itself also offers
    // the video, so it stays interactable even when isLocked is true.
    if (showTryButton) {
        // The path joins the swatch's name and the tapped button's, such as "Swatch3/ColorImage",
        // so the disc and the try button count as separate buttons in clickedRVButtons.
        mainClicks.push_back(main->onClick.Subscribe([this, name = main->gameObject().name()] {
            ShowRV(gameObject().name() + "/" + name);
        }));
        if (ds::Button* t = tryButton.get())
            tryClicks.push_back(t->onClick.Subscribe([this, name = t->gameObject().name()] {
                ShowRV(gameObject().name() + "/" + name);
            }));
    } else if (isLocked) {
        main->SetInteractable(false);
    } else {
        mainClicks.push_back(main->onClick.Subscribe([this] { ColorChosen(); }));
    }
}

void ColorPick::ColorChosen() {
    if (chooserUI != nullptr)
        chooserUI->OnColorChosen(color);
}

void ColorPick::UnlockColor() {
    locked = false;
    tryShown = false;
    if (ds::GameObject* lock = lockObject.get())
        lock->SetActive(false);
    if (ds::Button* t = tryButton.get())
        t->gameObject().SetActive(false);
    // The video handlers must go before ColorChosen is subscribed, or a tap on the unlocked swatch
    // would still offer a video.
    mainClicks.clear();
    tryClicks.clear();
    if (ds::Button* main = mainButton.get()) {
        mainClicks.push_back(main->onClick.Subscribe([this] { ColorChosen(); }));
        main->SetInteractable(true);
        if (auto* sound = main->gameObject().GetComponent<ButtonSoundPlayer>())
            sound->ResetListener();
    }
}

void ColorPick::ShowRV(const std::string& buttonName) {
    if (chooserUI == nullptr)
        return;
    const PickerAward award = PickerVideo::ColorAward(color, chooserUI->CurrentMissionId());
    // Each button path is logged once in this component's lifetime. Repeated taps skip the log but
    // still reach the offer below.
    if (std::find(clickedRVButtons.begin(), clickedRVButtons.end(), buttonName) ==
        clickedRVButtons.end()) {
        clickedRVButtons.push_back(buttonName);
        PickerVideo::LogClicked(chooserUI->PickerServices(), award);
    }
    // The row may be rebuilt before the callback runs, so it holds a Ref and does nothing if the
    // swatch is gone. ColorChosen is virtual, so a derived swatch reports in its own way here too.
    PickerVideo::Offer(*chooserUI, mainButton.get(), award, [alive = ds::Ref<ColorPick>(this)] {
        if (ColorPick* self = alive.get()) {
            self->UnlockColor();
            self->ColorChosen();
        }
    });
}

}  // namespace game
