#pragma once

namespace ds {
class GameObject;
class RopeJointComponent;
}  // namespace ds

namespace game {

struct LevelData;

// What the can, the loop counter and the can tint read from the level's session controller.
// The session controller implements it and registers itself while it lives; scenes without one
// (menu, preparation) leave it unset.
class PaintSession {
public:
    virtual ~PaintSession() = default;

    // The level being played, or null.
    virtual LevelData* CurrentLevel() = 0;
    // Index of the level being played, 0 for the first.
    virtual int LevelIndex() const = 0;
    // The object holding the can, whose start height bounds the drag from below.
    virtual ds::GameObject* PaintCanContainer() = 0;
    // The can's rope.
    virtual ds::RopeJointComponent* PaintCanJoint() = 0;

    static PaintSession* Current();
    static void SetCurrent(PaintSession* session);
};

// The in-game HUD's prompt for the last loops of a level.
class LastLoopsPrompt {
public:
    virtual ~LastLoopsPrompt() = default;
    virtual void PlayLastLoops(int loopsLeft) = 0;
};

}  // namespace game
