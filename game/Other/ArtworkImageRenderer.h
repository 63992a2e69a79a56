#pragma once

#include "engine/Core/Color.h"
#include "engine/Platform/Image.h"
#include "game/Data/LevelData.h"

namespace game {

// Frames a finished painting for the artwork screen, the gallery and sharing: the paint cut
// to the canvas outline's mask over the outline in the canvas colour, 1086 × 1572 pixels,
// transparent outside the outline. Works on the CPU, so captures need no graphics device.
class ArtworkImageRenderer {
public:
    static constexpr int kWidth = 1086;
    static constexpr int kHeight = 1572;

    // A part of a picture, in pixels from its top-left corner.
    struct Region {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    // The part of a width × height paint picture the frame shows: the centred region with the
    // frame's proportions (a square canvas loses equal strips at its left and right).
    static Region FrameRegion(int width, int height);

    // The framed painting; shape picks the outline pair (3D model shapes use the rectangle).
    // An empty artwork gives the bare outline in the background colour. A print frames it at
    // `scale` times the size in each direction.
    static ds::Image GenerateArtworkTexture(const ds::Image& artworkTexture,
                                            ds::Color backgroundColor, CanvasShape canvasShape,
                                            int scale = 1);
};

}  // namespace game
