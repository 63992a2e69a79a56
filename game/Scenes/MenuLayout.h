#pragma once

namespace ds {
class GameObject;
}

namespace game {

class Menu;
struct MenuPanelHost;

// The menu's interface on the 1080 × 1920 reference layout: the coin counter and the top
// buttons, the start screen (next-level card with its preview and progress bar, extra loops,
// start buttons by level type) and the claim screen (the remark, the bonus badge, the coins and
// the claim buttons). It hands the menu every element it switches and binds the buttons.
class MenuLayout {
public:
    static void Build(Menu& menu, ds::GameObject& canvas);
};

}  // namespace game
