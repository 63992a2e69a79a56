#pragma once

#include "engine/Platform/Image.h"

namespace ds {
class RenderTarget;
}

namespace game {

// Helpers on engine types.
class ExtensionMethod {
public:
    // Reads a render target's whole picture back into a new RGBA8 image (rows top to bottom).
    // The active target stays as it was.
    static ds::Image ToTexture2D(const ds::RenderTarget& rTex);
};

}  // namespace game
