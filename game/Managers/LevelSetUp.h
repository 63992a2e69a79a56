#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"

namespace ds {
class GameObject;
}

namespace game {

struct ColorPalette;
struct GameSceneWiring;
class GameManager;
class PaintContainer;
class ThrowRecorder;

// Sets a level up when the game scene wakes, one named step at a time and in the order the
// game relies on: the session's copy of the level row and its loop goal, the texts, the can's
// holes and colours, floor, canvas outline or 3D model, brush, canvas colour, speed buttons,
// bucket skin, and the first-level tutorial or the goal text.
class LevelSetUp {
public:
    LevelSetUp(GameManager& session, GameSceneWiring& wiring, ThrowRecorder& recorder);

    // Runs every step; true when the first level's tutorial waits for the consent dialogs.
    bool Run();

    // Gives every painter of `can` a colour of the palette (round robin) and the short drop
    // life of a many-holed can.
    static void ApplyPalette(PaintContainer& can, const ColorPalette& palette);
    // How a skin widens over a can of more than one hole, by the shape's name ("Flask" ...).
    static glm::vec3 MultiHoleSkinScale(const std::string& modelName);

private:
    void ReadLevelRow();
    void ApplyLoopRules();
    void ReadPauseVariant();
    void SetUpTexts();
    void SetUpCan();
    void SetUpColors();
    void SetUpFloor();
    void LowerManyHoledCan();
    void SetUpCanvasSprite();
    void SetUpModel();
    void SetUpBrush();
    void SetUpCanvasColor();
    void SetUpFastForward();
    void SetUpBucketSkin();
    // True when the tutorial waits for the consent dialogs.
    bool ChooseTutorialOrGoal();
    void RecordLevel();
    static ds::Routine MoveCameraTo3dView(ds::Ref<ds::GameObject> camera);

    GameManager& session;
    GameSceneWiring& wiring;
    ThrowRecorder& recorder;
    bool replaying = false;
    // The floor and skin set up (empty: none), for the throw log.
    std::string floorName;
    std::string skinName;
};

}  // namespace game
