#pragma once

#include "engine/Core/Color.h"
#include "engine/Platform/Image.h"
#include "game/Data/LevelData.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace game {

// Coverage of one canvas outline, 0 (outside) to 255 (inside), rows top to bottom.
struct OutlineMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;

    std::uint8_t At(int x, int y) const {
        return alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)];
    }
};

// The two masks of a flat canvas shape drawn in a frame: the outline (the canvas itself,
// shown in the canvas colour) and the paint mask, the same shape a rim narrower, which cuts
// the paint to the canvas.
struct OutlinePair {
    OutlineMask outline;
    OutlineMask mask;
};

// The flat canvas outlines (rounded rectangle, circle, heart, star, triangle), drawn from
// signed distance functions so they are smooth-edged at any size and need no image assets.
// The rectangle fills the frame; the other shapes are centred and fill most of its width.
class OutlineShapes {
public:
    // Width of the canvas rim between the outline and the paint mask, as a part of the width.
    static constexpr float kRimFraction = 0.03f;

    // The shape whose outline frames a canvas shape: the flat shapes their own, every other
    // shape (the 3D models) the rectangle.
    static CanvasShape PairFor(CanvasShape shape);
    // Signed distance in pixels from the centre of pixel (x, y) (y down from the top) to the
    // outline's edge in a width × height frame; negative inside.
    static float Distance(CanvasShape shape, int width, int height, float x, float y);
    // Both masks of a shape for a width × height frame.
    static OutlinePair Make(CanvasShape shape, int width, int height);
    // The same masks, made once per outline and size and then shared (safe from any thread):
    // the scene and every finished painting ask for the same few. The kKept asked for last
    // are kept (a level asks for two: the scene's size and the painting's).
    static std::shared_ptr<const OutlinePair> Shared(CanvasShape shape, int width, int height);
    static constexpr std::size_t kKept = 6;
    // A mask as a picture in one colour, its coverage multiplying the colour's alpha (the
    // outline sprite tinted with the canvas colour).
    static ds::Image Tinted(const OutlineMask& mask, ds::Color color);
};

}  // namespace game
