#pragma once

namespace ds {
class GameObject;
}

namespace game {

struct MenuPanelHost;

// Builds the classic chooser panel of the menu: the title, the agent's dialog with the next
// level's canvas and colours, the bucket picture with its layers (tap a layer to paint it
// next), the hole-count buckets, the scrolling swatch or palette row, Play and a close button.
// Portrait screens stack these top to bottom; landscape ones put the pictures on the left and
// the row and Play on the right.
class ChooserLayout {
public:
    // Makes this the menu's "ChooserUI" panel.
    static void Register();
    static void Build(ds::GameObject& panel, const MenuPanelHost& host);
};

}  // namespace game
