/*
 * Turns the object a little each frame: TargetSpeed 3 over a 0.02 second frame gives 3 × 0.02 × 20
 * = 1.2 degrees.
 */
#include "game/Game/PaintContainerRotator.h"

#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"

namespace game {

void PaintContainerRotator::Update() {
    currentSpeed = TargetSpeed * ds::Time::DeltaTime() * 20.0f;
    transform().Rotate({0.0f, currentSpeed, 0.0f}, ds::Space::Self);
}

}  // namespace game
