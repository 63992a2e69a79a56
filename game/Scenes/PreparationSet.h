#pragma once

namespace game {

class LevelPreparation;
class Menu;

// Builds the staged preparation's 3D set piece in the menu scene, away from the room: the
// workshop, the open tin with its lid and paint fills, the hinge, the drill, the pour stream,
// the smoke puff and the camera with its move. The set starts hidden; the menu shows it as
// its preparation camera object.
class PreparationSet {
public:
    static LevelPreparation& Build(Menu& menu);
};

}  // namespace game
