#pragma once

#include <memory>

#include "engine/Platform/Image.h"

namespace game {

// The menu scene's controller. For now it carries the level hand-off: how a finished level
// reaches the next menu start.
class Menu {
public:
    // The menu opens on the claim screen; the menu clears it when it has used it.
    static inline bool ShowClaimScreen = false;
    // The framed painting of the level just finished.
    static inline std::shared_ptr<const ds::Image> ArtWorkTexture;
    // The canvas's paint layer alone.
    static inline std::shared_ptr<const ds::Image> ArtWorkOnlyPaintTexture;
};

}  // namespace game
