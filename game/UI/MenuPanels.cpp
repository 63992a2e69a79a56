/*
 * Keeps a table of panel factories by id and builds the menu's panels from it. Build creates the
 * root object, then hands it to the registered factory or, failing that, to BuildPlaceholder.
 * Factories have to be registered before the first Build of their id, since a panel already built
 * is not revisited.
 */
#include "game/UI/MenuPanels.h"

#include <map>

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Localization/Localization.h"
#include "game/UI/ButtonSoundPlayer.h"
#include "game/UI/HudStyle.h"
#include "game/UI/HudWidgets.h"
#include "game/UI/SoftShapes.h"

namespace game {

namespace {

std::map<std::string, MenuPanelFactory>& Factories() {
    // A local static is created on first use, so registering from another file's static
    // initializer works in whatever order they run.
    static std::map<std::string, MenuPanelFactory> factories;
    return factories;
}

// The title key of a stand-in panel; empty when the strings have none.
std::string TitleOf(const std::string& id) {
    return id == MenuPanels::Gallery ? Localization::Instance().GetString("general.gallery")
                                     : std::string();
}

}  // namespace

void MenuPanels::Register(const std::string& id, MenuPanelFactory factory) {
    // Registering an id again replaces its earlier factory.
    Factories()[id] = std::move(factory);
}

bool MenuPanels::IsRegistered(const std::string& id) {
    return Factories().contains(id);
}

ds::GameObject& MenuPanels::Build(const std::string& id, ds::GameObject& parent,
                                  const MenuPanelHost& host) {
    ds::GameObject& panel = ds::UIFactory::CreateStretched(parent, id).gameObject();
    // An empty factory also leads to the placeholder, as calling an empty std::function would
    // throw. IsRegistered still returns true for such an id.
    if (auto it = Factories().find(id); it != Factories().end() && it->second)
        it->second(panel, host);
    else
        BuildPlaceholder(panel, host, TitleOf(id));
    return panel;
}

void MenuPanels::BuildPlaceholder(ds::GameObject& panel, const MenuPanelHost& host,
                                  const std::string& title) {
    // The backdrop catches the pointer, so the menu behind stays untouched.
    panel.AddComponent<ds::UIImage>().color = HudStyle::Backdrop();
    ds::GameObject& card = SoftShapes::Raised(panel, "Panel", glm::vec2(0.5f), {900, 760},
                                              HudStyle::Card(), 56, {0, 40}, 20)
                               .gameObject();
    // With an empty title the card has neither ribbon nor text.
    if (!title.empty()) {
        SoftShapes::Raised(card, "Ribbon", {0.5f, 1.0f}, {640, 140}, HudStyle::Sun(), 36, {0, -116},
                           10);
        ds::Text& text = ds::UIFactory::CreateText(card, "Title", title, 80, {0.5f, 1.0f},
                                                   {600, 130}, ds::Color::White(), {0, -116});
        text.bold = true;
    }
    ds::Button& close = SoftShapes::RaisedButton(card, "CloseButton", "", {1.0f, 1.0f}, {120, 120},
                                                 HudStyle::Coral(), {-24, -24}, 10);
    // Two bars turned 45 and -45 degrees cross to form the X.
    SoftShapes::Bar(close.gameObject(), "StrokeA", {72, 18}, ds::Color::White(), {0, 0}, 45);
    SoftShapes::Bar(close.gameObject(), "StrokeB", {72, 18}, ds::Color::White(), {0, 0}, -45);
    close.gameObject().AddComponent<ButtonSoundPlayer>();
    // The close handler is copied into the lambda, because host is a reference that may be gone by
    // the time of the click.
    HudWidgets::KeepSubscription(close, close.onClick.Subscribe([onClose = host.close] {
        if (onClose)
            onClose();
    }));
}

}  // namespace game
