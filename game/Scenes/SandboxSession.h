#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "game/Data/LevelData.h"
#include "game/Game/PaintSession.h"

namespace game {

class LoopCounter;
class PaintContainer;

// The sandbox's stand-in for the session controller: one level row, the can and its rope.
// Sets up the can's holes and painters from the row when the scene starts.
class SandboxSession : public ds::Component, public PaintSession {
public:
    LevelData level;
    int levelIndex = 0;
    ds::Ref<ds::GameObject> canObject;
    ds::Ref<ds::RopeJointComponent> rope;
    ds::Ref<PaintContainer> can;
    ds::Ref<LoopCounter> loopCounter;

    LevelData* CurrentLevel() override { return &level; }
    int LevelIndex() const override { return levelIndex; }
    ds::GameObject* PaintCanContainer() override { return canObject.get(); }
    ds::RopeJointComponent* PaintCanJoint() override { return rope.get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
