#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace ds {
class RopeJointComponent;
class Rigidbody;
}  // namespace ds

namespace game {

// The rope values of the game scene: the pivot height of the can's rope and the air drag of
// the can container, applied when the object wakes (before the can starts) and again when the
// paint tuner changes the holes.
class PendulumSettings : public ds::Component {
public:
    ds::Ref<ds::RopeJointComponent> joint;
    ds::Ref<ds::Rigidbody> containerBody;

    float AnchorY = -1.2f;
    float DragValue = 0.002f;

    void SetJointValues();

protected:
    void Awake() override { SetJointValues(); }
};

}  // namespace game
