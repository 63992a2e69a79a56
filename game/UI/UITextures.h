#pragma once

#include <string>

#include "engine/Core/Color.h"
#include "engine/Platform/Image.h"
#include "engine/UI/UIDrawList.h"

#include <memory>

namespace game {

// Pictures for interface widgets. Textures need a graphics context: without one (headless
// runs, tests) sprites keep their natural size and carry no texture, so layout still works.
class UITextures {
public:
    // Whether a GL context is current on this thread.
    static bool Available();
    // A sprite showing the whole image.
    static ds::Sprite FromImage(const ds::Image& image);
    // The same in the texture kept under `slot` for the graphics context, overwritten in place
    // when nothing shows it any more: a picture of the same size shown level after level (the
    // finished painting) then allocates and faults in no new 7 MB texture.
    static ds::Sprite FromImageInSlot(const ds::Image& image, const std::string& slot);
    // A rounded rectangle in one colour with smooth edges, width × height pixels; stretched to
    // a widget of the same proportions its corners stay round.
    static ds::Image RoundedRect(int width, int height, float radius, ds::Color color);
};

}  // namespace game
