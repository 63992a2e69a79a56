/*
 * Reads the object's angles once, on the first physics step, then adds to its own copy and writes
 * that back.
 */
#include "game/Animation/Rotator.h"

#include "engine/Core/Transform.h"

namespace game {

void Rotator::FixedUpdate() {
    ds::Transform& t = transform();
    if (!started) {
        angles = t.localEulerAngles();
        started = true;
    }
    angles += speed;
    t.SetLocalEulerAngles(angles);
}

}  // namespace game
