#pragma once

namespace ds {
class GameObject;
}

namespace game {

class ChooserUiV2;
struct MenuPanelHost;

// Builds the staged preparation screen over the menu: the stage texts, swatch row, skin row,
// hole-size buttons, Next buttons, hold hints, progress slider and dots, and the input area
// that takes the press-and-hold; wires the screen to the menu's set piece.
class ChooserUiV2View {
public:
    // Registers the builder as the menu's ChooserUiV2 panel.
    static void Register();
    static ChooserUiV2& Build(ds::GameObject& panel, const MenuPanelHost& host);
};

}  // namespace game
