#pragma once

#include <glm/vec2.hpp>

#include "engine/Core/Component.h"

namespace game {

// Lifts a bottom-anchored element by the height of the banner ad, so what sits near the
// screen's bottom edge (a "Tap to continue" line) is never drawn under the banner.
class KeepAboveBanner : public ds::Component {
public:
    // The element's position without a banner, in canvas units.
    glm::vec2 basePosition{0.0f};

protected:
    void Start() override;
    void LateUpdate() override;
};

}  // namespace game
