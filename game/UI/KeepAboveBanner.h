#pragma once

#include <glm/vec2.hpp>

#include "engine/Core/Component.h"

namespace game {

// Lifts an element (anchored at one point of its parent) by the height of the banner ad (or of the
// device's bottom margin, a gesture bar, where that is taller), so what sits near the screen's
// bottom edge (a "Tap to continue" line, a start button) is never drawn under it. Inside a SafeArea
// the element is lifted only by what that area's bottom edge does not already clear.
class KeepAboveBanner : public ds::Component {
public:
    // The element's position without a banner, in canvas units.
    glm::vec2 basePosition{0.0f};
    // Room kept free under the element for what is stacked below it and lifted with it (a
    // skip button under a play button), in canvas units.
    float stackBelow = 0.0f;

    // Moves the element to a new base position (another arrangement of the screen), lifted.
    void SetBase(glm::vec2 position);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    bool baseSet = false;
};

}  // namespace game
