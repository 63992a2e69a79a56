#pragma once

namespace ds {
class GameObject;
}

namespace game {

class GalleryUI;
struct MenuPanelHost;

// Builds the gallery screen: the header with its close button, the scrolling grid, the
// bottom shadow and the viewer (an artwork view with back, share, like and minting).
class GalleryScreen {
public:
    // Fills a panel root (stretched over a canvas) with the screen.
    static GalleryUI& Build(ds::GameObject& panel, const MenuPanelHost& host);
    // Makes the menu's gallery panel this screen.
    static void Register();
};

}  // namespace game
