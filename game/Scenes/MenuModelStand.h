#pragma once

namespace ds {
class GameObject;
}

namespace game {

class Menu;

// The claim screen's stand for 3D paintings: a round plinth in place of the easel, on which
// the level's model turns slowly, its painted parts wearing the level's paint layer the way
// the canvas texture lay on them during play.
class MenuModelStand {
public:
    // Builds the stand (hidden until a model is shown) beside `easel`, gives the menu its
    // `showPaintingModel` and the curator's spot beside the model, and returns the stand.
    static ds::GameObject& Build(Menu& menu, ds::GameObject& easel);
};

}  // namespace game
