#pragma once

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
    // A rounded rectangle in one colour with smooth edges, width × height pixels; stretched to
    // a widget of the same proportions its corners stay round.
    static ds::Image RoundedRect(int width, int height, float radius, ds::Color color);
};

}  // namespace game
