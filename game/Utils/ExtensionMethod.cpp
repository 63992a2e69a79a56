/*
 * Copies a render target's picture into an image through its ReadBack.
 */
#include "game/Utils/ExtensionMethod.h"

#include "engine/Render/RenderTarget.h"

namespace game {

ds::Image ExtensionMethod::ToTexture2D(const ds::RenderTarget& rTex) {
    return rTex.ReadBack();
}

}  // namespace game
