/*
 * Stores the start position once, then works out each swayed position from it afresh, so rounding
 * errors do not add up.
 */
#include "game/Game/OffsetMover.h"

#include <cmath>

#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"

namespace game {

void OffsetMover::Start() {
    initialPosition = transform().position();
}

void OffsetMover::FixedUpdate() {
    const float t = static_cast<float>(ds::Time::GameTime());
    transform().SetPosition(initialPosition + offset * std::sin(intervalTime * t));
}

}  // namespace game
