#pragma once

#include "engine/Platform/Image.h"

namespace game {

// Pictures of the preparation screens painted in code. The masks are white (or grey where
// they shade) so an image colour tints them; the can pictures and faces carry their colours.
class ChooserArt {
public:
    // A disc whose grey falls off toward the lower right: a swatch's shading overlay.
    static ds::Image Shade(int size);
    // A ring `thickness` of the size wide: a selection frame.
    static ds::Image Ring(int size, float thickness);
    // A disc with a soft grey rim, for white and cream paint circles.
    static ds::Image StrokedDisc(int size);
    // A paint layer seen through the can: a box, greyer toward its sides (a cylinder's shading
    // when tinted).
    static ds::Image LayerShade(int width, int height);
    // The flat face of a paint layer: an ellipse.
    static ds::Image Ellipse(int width, int height);
    // The empty can of the bucket picture: body, rim and handle.
    static ds::Image Can(int width, int height);
    // A small can seen from below with `holes` holes in its bottom.
    static ds::Image HoleBucket(int size, int holes);
    // The agent's face: a woman with long hair, or a man with a beard.
    static ds::Image Agent(int size, bool female);
};

}  // namespace game
