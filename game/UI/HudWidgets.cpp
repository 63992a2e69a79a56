/*
 * Assembles HUD elements out of engine UI objects: each builder creates rects, images or texts
 * under a given parent, sets their look and hands back the main one for the caller to wire up.
 * Rounded corners go through LazySprite, while icons are looked up by name in one shared table of
 * generator functions, used both for images in the scene and for standalone sprites. Shadows are
 * separate objects, created before what they belong to. Subscriptions can be parked on a widget's
 * own object, so the icon table is the one thing kept here between calls.
 */
#include "game/UI/HudWidgets.h"

#include "engine/Core/GameObject.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Texture.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/UI/RoundedSprite.h"
#include "game/UI/ScaleButton.h"
#include "game/UI/TextShadow.h"

#include <functional>
#include <map>

namespace game {

namespace {

// The table is built on the first call and shared from then on. Its entries are functions, so
// listing an icon draws nothing until its generator is run.
const std::map<std::string, std::function<ds::Image()>>& Icons() {
    static const std::map<std::string, std::function<ds::Image()>> icons = {
        {"fastForward", [] { return ProceduralSprites::FastForwardIcon(128); }},
        {"play", [] { return ProceduralSprites::PlayIcon(128); }},
        {"pause", [] { return ProceduralSprites::PauseIcon(128); }},
        {"arrowDown", [] { return ProceduralSprites::ArrowDown(128); }},
        {"cross", [] { return ProceduralSprites::Cross(128); }},
        {"circle", [] { return ProceduralSprites::Circle(128); }},
    };
    return icons;
}

}  // namespace

ds::GameObject& HudWidgets::Panel(ds::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                  glm::vec2 size, ds::Color color, glm::vec2 position,
                                  float radius) {
    ds::UIImage& shadow = ds::UIFactory::CreateImage(
        parent, name + "Shadow", anchor, size, HudStyle::Shadow(), position + glm::vec2(0, -10));
    // Decoration only, so it must not catch taps where it sticks out below the panel.
    shadow.raycastTarget = false;
    LazySprite::Rounded(shadow, size, radius);
    ds::UIImage& panel = ds::UIFactory::CreateImage(parent, name, anchor, size, color, position);
    LazySprite::Rounded(panel, size, radius);
    return panel.gameObject();
}

ds::Text& HudWidgets::Label(ds::GameObject& parent, const std::string& name,
                            const std::string& text, float fontSize, glm::vec2 anchor,
                            glm::vec2 size, ds::Color color, glm::vec2 position, bool shadow) {
    if (shadow) {
        ds::Text& back = ds::UIFactory::CreateText(parent, name + "Shadow", text, fontSize, anchor,
                                                   size, HudStyle::Shadow(), position);
        back.bold = true;
        back.color.a = 0.0f;  // the shadow shows from its first copy of the label
        ds::Text* front = nullptr;
        TextShadow& link = back.gameObject().AddComponent<TextShadow>();
        front =
            &ds::UIFactory::CreateText(parent, name, text, fontSize, anchor, size, color, position);
        front->bold = true;
        // The source can be set only now: the shadow is created first, when the label it follows
        // does not exist yet.
        link.source = front;
        // The offset grows with the font: at size 40 the shadow sits 2 units to the right and 2.8
        // down.
        link.offset = {fontSize * 0.05f, -fontSize * 0.07f};
        return *front;
    }
    ds::Text& label =
        ds::UIFactory::CreateText(parent, name, text, fontSize, anchor, size, color, position);
    label.bold = true;
    return label;
}

ds::Button& HudWidgets::PillButton(ds::GameObject& parent, const std::string& name,
                                   const std::string& label, glm::vec2 anchor, glm::vec2 size,
                                   ds::Color color, glm::vec2 position) {
    ds::RectTransform& root = ds::UIFactory::CreateRect(parent, name, anchor, size, position);
    ds::GameObject& object = root.gameObject();
    ds::UIImage& shadow = ds::UIFactory::CreateImage(object, "Shadow", {0.5f, 0.5f}, size,
                                                     HudStyle::Shadow(), {0, -10});
    shadow.raycastTarget = false;
    // Half the height as radius turns the short sides into half circles: a 300 by 100 button gets
    // a radius of 50.
    LazySprite::Rounded(shadow, size, size.y * 0.5f);
    ds::UIImage& background =
        ds::UIFactory::CreateImage(object, "Background", {0.5f, 0.5f}, size, color);
    LazySprite::Rounded(background, size, size.y * 0.5f);
    object.AddComponent<ScaleButton>().pressScale = 1.06f;
    ds::Button& button = object.AddComponent<ds::Button>();
    button.targetGraphic = &background;
    // An empty label creates no text child, so callers looking for "Text" must expect none.
    // Otherwise the font is 42% of the height and the box leaves 12 units free on each side: 300
    // by 100 gives size 42 in a width of 276.
    if (!label.empty()) {
        Label(object, "Text", label, size.y * 0.42f, {0.5f, 0.5f}, size - glm::vec2(24, 0),
              ds::Color::White(), {0, 2});
    }
    return button;
}

ds::UIImage& HudWidgets::Icon(ds::GameObject& parent, const std::string& name,
                              const std::string& iconName, glm::vec2 anchor, glm::vec2 size,
                              ds::Color color, glm::vec2 position) {
    ds::UIImage& image = ds::UIFactory::CreateImage(parent, name, anchor, size, color, position);
    image.raycastTarget = false;
    image.preserveAspect = true;
    // An unknown name is not an error: the image is still returned, with no icon requested for it.
    if (auto it = Icons().find(iconName); it != Icons().end())
        LazySprite::Icon(image, iconName, it->second);
    return image;
}

// Also returns nothing for an unknown name or when no texture came back, so a sprite handed out
// here has a texture.
std::optional<ds::Sprite> HudWidgets::IconSprite(const std::string& iconName) {
    const auto it = Icons().find(iconName);
    if (it == Icons().end())
        return std::nullopt;
    if (!ds::RenderSystem::Current())
        return std::nullopt;
    ds::Sprite sprite = ProceduralSprites::Sprite("icon:" + iconName, it->second);
    if (!sprite.texture)
        return std::nullopt;
    // Matches the 128 passed to each generator in the table.
    sprite.size = {128.0f, 128.0f};
    return sprite;
}

// Uses one holder per object: the first call adds it, later ones append to the same list.
void HudWidgets::KeepSubscription(ds::Component& owner, ds::Subscription subscription) {
    ds::GameObject& object = owner.gameObject();
    auto* holder = object.GetComponent<SubscriptionHolder>();
    if (holder == nullptr)
        holder = &object.AddComponent<SubscriptionHolder>();
    holder->subscriptions.push_back(std::move(subscription));
}

}  // namespace game
