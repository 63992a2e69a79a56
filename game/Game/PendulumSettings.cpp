/*
 * Writes a fixed pivot height and drag into the rope joint and the container body, skipping
 * whichever reference is empty.
 */
#include "game/Game/PendulumSettings.h"

#include "engine/Core/Log.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/RopeJointComponent.h"

namespace game {

void PendulumSettings::SetJointValues() {
    AnchorY = -1.2f;
    if (ds::RopeJointComponent* rope = joint.get()) {
        // Starts from the current anchor so that x and z survive.
        glm::vec3 anchor = rope->anchor();
        anchor.y = AnchorY;
        rope->SetAnchor(anchor);
    }
    DragValue = 0.002f;
    if (ds::Rigidbody* body = containerBody.get())
        body->SetDrag(DragValue);
    ds::Log::Info("AnchorY: {} DragValue: {}", AnchorY, DragValue);
}

}  // namespace game
