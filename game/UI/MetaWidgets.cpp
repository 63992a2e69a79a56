/*
 * Builds interface pieces out of the factory's images and texts and the shared HUD panels. Art is
 * the base for pictures: it creates a white image and leaves a LazySprite to fill it in later, and
 * CoinCounter uses it for its coin. Toast builds nothing itself but returns a template that does
 * so when instantiated.
 */
#include "game/UI/MetaWidgets.h"

#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Localization/Localization.h"
#include "game/UI/CoinsBadge.h"
#include "game/UI/HudStyle.h"
#include "game/UI/HudWidgets.h"
#include "game/UI/MetaArt.h"
#include "game/UI/RoundedSprite.h"
#include "game/Utils/DestroyWithDelay.h"

namespace game {

ds::UIImage& MetaWidgets::Art(ds::GameObject& parent, const std::string& name,
                              const std::string& key, std::function<ds::Image()> make,
                              glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    ds::UIImage& image =
        ds::UIFactory::CreateImage(parent, name, anchor, size, ds::Color::White(), position);
    // Pictures are decoration, so they must not catch taps meant for the widget around them.
    image.raycastTarget = false;
    // The prefix keeps these keys apart from other icons. A key must stand for one picture, since
    // a cached sprite is reused without calling make.
    LazySprite::Icon(image, "meta:" + key, std::move(make));
    return image;
}

CoinsBadge& MetaWidgets::CoinCounter(ds::GameObject& parent, glm::vec2 anchor, glm::vec2 position) {
    ds::GameObject& pill =
        HudWidgets::Panel(parent, "CoinsBadge", anchor, {320, 100}, HudStyle::Pill(), position, 50);
    ds::UIImage& coin = Art(pill, "CoinImage", "coin", [] { return MetaArt::Coin(128); },
                            {0.0f, 0.5f}, {84, 84}, {52, 0});
    ds::Text& text = ds::UIFactory::CreateText(pill, "CoinsText", "0", 50, {0.5f, 0.5f}, {224, 90},
                                               HudStyle::Ink(), {40, 0});
    text.bold = true;
    // Six-figure balances stay on one line.
    text.wrap = false;
    auto& badge = pill.AddComponent<CoinsBadge>();
    badge.CoinImage = &coin;
    badge.CoinsText = &text;
    return badge;
}

ds::Template MetaWidgets::Toast(const std::string& textKey) {
    // The key is captured by value because the template can run after the caller's string is gone.
    // The text is looked up on each run, so it follows the localization of that moment.
    return [textKey](ds::GameObject& root) {
        auto& rect = root.AddComponent<ds::RectTransform>();
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {1.0f, 1.0f};
        rect.sizeDelta = {0.0f, 0.0f};
        ds::UIImage& dim =
            ds::UIFactory::CreateImage(root, "Dim", {0.5f, 0.5f}, {0, 0}, HudStyle::Backdrop());
        auto* dimRect = dim.gameObject().GetComponent<ds::RectTransform>();
        // Anchors in opposite corners with a zero size delta make the dimmer fill the root, so a
        // tap beside the card reaches it too.
        dimRect->anchorMin = {0.0f, 0.0f};
        dimRect->anchorMax = {1.0f, 1.0f};
        dimRect->sizeDelta = {0.0f, 0.0f};
        auto& close = dim.gameObject().AddComponent<ds::Button>();
        close.targetGraphic = &dim;
        HudWidgets::KeepSubscription(
            close, close.onClick.Subscribe([&root] { ds::GameObject::Destroy(root); }));
        ds::GameObject& card =
            HudWidgets::Panel(root, "Card", {0.5f, 0.5f}, {760, 300}, HudStyle::Card(), {0, 0}, 60);
        ds::Text& text =
            ds::UIFactory::CreateText(card, "Text", Localization::Instance().GetString(textKey), 58,
                                      {0.5f, 0.5f}, {680, 240}, HudStyle::Ink());
        text.bold = true;
        root.AddComponent<DestroyWithDelay>().DestroyTimeout = 2.0f;
    };
}

}  // namespace game
