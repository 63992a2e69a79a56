/*
 * Shows a finished painting on a card over a dimmed background and runs a stored action when the
 * player taps. Build creates the views and the button on the holder and keeps references to the
 * picture and the card. The setters then supply the picture and the action, and Show and Hide
 * switch the whole holder on and off.
 */
#include "game/Scenes/LevelCompleteCard.h"

#include "engine/Core/GameObject.h"
#include "engine/Render/Texture.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Localization/Localization.h"
#include "game/Scenes/SceneArt.h"

namespace game {

namespace {
const ds::Color kInk{0.20f, 0.19f, 0.30f, 1.0f};
const ds::Color kCream{1.0f, 0.98f, 0.95f, 1.0f};
}  // namespace

// Without an image, or once the picture's view is gone, the call changes nothing.
void LevelCompleteCard::SetArtworkImage(std::shared_ptr<const ds::Image> image) {
    ds::UIImage* view = artworkImage.get();
    if (view == nullptr || !image)
        return;
    texture = SceneArt::Upload(*image);
    if (!texture)
        return;
    ds::Sprite sprite;
    sprite.texture = texture;
    sprite.size = {static_cast<float>(image->width), static_cast<float>(image->height)};
    view->sprite = sprite;
    view->preserveAspect = true;
}

// Replaces an action still waiting; an empty one leaves a tap with nothing to run.
void LevelCompleteCard::SetTapToContinueAction(std::function<void()> action) {
    tapAction = std::move(action);
}

void LevelCompleteCard::SetImageAlpha(float alpha) {
    if (ds::UIImage* view = artworkImage.get())
        view->color.a = alpha;
}

void LevelCompleteCard::Show(bool animate) {
    gameObject().SetActive(true);
    ds::GameObject* c = card.get();
    if (!animate || c == nullptr)
        return;
    // The card starts at 85% and grows to full size in 0.35 s, with OutBack carrying it slightly
    // past 1 before it settles. The real-time clock keeps that pace independent of the game's
    // speed.
    c->transform().SetLocalScale(glm::vec3(0.85f));
    ds::Tweens::Scale(c->transform(), 1.0f, 0.35f)
        .SetEase(ds::Ease::OutBack)
        .SetUpdate(ds::TweenClock::Real);
}

void LevelCompleteCard::Hide() {
    gameObject().SetActive(false);
}

void LevelCompleteCard::TapToContinue() {
    // The action is taken out before it runs, so a second tap finds nothing, and a new action set
    // from inside the call is kept.
    if (auto action = std::exchange(tapAction, {}))
        action();
}

void LevelCompleteCard::Build(ds::GameObject& holder) {
    using ds::UIFactory;
    holder.AddComponent<ds::UIImage>().color = {0.16f, 0.15f, 0.24f, 0.55f};
    auto& dialog = holder.AddComponent<LevelCompleteCard>();
    ds::UIImage& card =
        UIFactory::CreateImage(holder, "Card", {0.5f, 0.5f}, {900, 1450}, kCream, {0, 40});
    SceneArt::Round(card, {900, 1450}, 60);
    dialog.card = &card.gameObject();
    const Localization& loc = Localization::Instance();
    UIFactory::CreateText(card.gameObject(), "Title", loc.GetString("game.awesomeWork"), 78,
                          {0.5f, 1.0f}, {860, 120}, kInk, {0, -100})
        .bold = true;
    dialog.artworkImage = &UIFactory::CreateImage(card.gameObject(), "ArtworkImage", {0.5f, 0.5f},
                                                  {760, 1100}, ds::Color::White(), {0, -20});
    UIFactory::CreateText(card.gameObject(), "TapToContinue", loc.GetString("game.tapToContinue"),
                          48, {0.5f, 0.0f}, {800, 90}, {0.45f, 0.44f, 0.55f, 1}, {0, 80});
    ds::Button& tap = holder.AddComponent<ds::Button>();
    // The lambda holds a plain reference to the dialog, so the subscription is stored in that same
    // dialog and ends with it.
    dialog.subscriptions.push_back(tap.onClick.Subscribe([&dialog] { dialog.TapToContinue(); }));
}

}  // namespace game
