#pragma once

#include "engine/Core/Component.h"

namespace game {

// Spins the ring that carries the painters about its own vertical axis: TargetSpeed T turns it
// 20 × T degrees per second of game time.
class PaintContainerRotator : public ds::Component {
public:
    float TargetSpeed = 0.0f;
    // The degrees turned in the current frame.
    float currentSpeed = 0.0f;

    void ApplyRotation(float rotation) { TargetSpeed = rotation; }
    void StopRotation() {
        TargetSpeed = 0.0f;
        currentSpeed = 0.0f;
    }

protected:
    void Update() override;
};

}  // namespace game
