#pragma once

#include <functional>
#include <string>

namespace ds {
class GameObject;
}

namespace game {

class Menu;

// What a panel opened from the menu gets from it.
struct MenuPanelHost {
    // The menu controller (coins text, floor, loops text, badges); null in panel previews.
    Menu* menu = nullptr;
    // Closes the panel through the menu's own handler (HideStore, HideGallery, ...).
    std::function<void()> close;
};

// Fills a panel's root object (stretched over the menu's canvas, named by the panel's id).
using MenuPanelFactory = std::function<void(ds::GameObject& panel, const MenuPanelHost& host)>;

// The panels the menu opens and closes, each built by the factory registered for its id. A
// screen in its own files registers its factory once at start-up; an id with no factory gets
// a plain card with a title and a close button.
class MenuPanels {
public:
    static constexpr const char* Store = "StoreUI";
    static constexpr const char* Gallery = "GalleryUI";
    static constexpr const char* Chooser = "ChooserUI";
    static constexpr const char* ChooserV2 = "ChooserUiV2";

    static void Register(const std::string& id, MenuPanelFactory factory);
    static bool IsRegistered(const std::string& id);
    // Creates the panel's root "id" under parent and fills it.
    static ds::GameObject& Build(const std::string& id, ds::GameObject& parent,
                                 const MenuPanelHost& host);
    // The stand-in: a dimmed backdrop, a card titled `title` and a "CloseButton" calling close.
    static void BuildPlaceholder(ds::GameObject& panel, const MenuPanelHost& host,
                                 const std::string& title);
};

}  // namespace game
