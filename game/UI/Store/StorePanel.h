#pragma once

#include "game/UI/MenuPanels.h"

namespace game {

// The store panel of the menu: floor, bucket and collection tabs with the loop pack button,
// the coin counter and a close button.
class StorePanel {
public:
    // Makes the menu open this panel for MenuPanels::Store.
    static void Register();
    static void Build(ds::GameObject& panel, const MenuPanelHost& host);
};

}  // namespace game
