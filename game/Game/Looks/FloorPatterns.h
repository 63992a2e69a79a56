#pragma once

#include "engine/Platform/Image.h"

namespace game {

// The recipes behind the store's floors. Every pattern fills a square picture and tiles with it.
class FloorPatterns {
public:
    // Straight planks along the picture's height, staggered end seams and grain.
    static void Planks(ds::Image& image, unsigned base, float toneSpread, float grain);
    // Square tiles, perSide across, with grout and a faint sheen.
    static void Tiles(ds::Image& image, unsigned tile, unsigned grout, int perSide, float spread);
    static void Concrete(ds::Image& image);
    // Wooden chevrons meeting in zigzag lines.
    static void Zigzag(ds::Image& image);
    // White marble tiles with grey veins.
    static void Marble(ds::Image& image);
    // Basket-weave blocks of three slats, worn pale in patches.
    static void WornParquet(ds::Image& image);
    // Two-to-one boards in a herringbone staircase, worn.
    static void Herringbone(ds::Image& image);
    // Square cells split by alternating diagonals, in four colours.
    static void Triangles(ds::Image& image);
    // Steel tread plate with raised lozenges.
    static void TreadPlate(ds::Image& image);
    // Chips of stone in a base colour; the palette is 1 (dark), 2 (green) or 3 (light).
    static void Terrazzo(ds::Image& image, unsigned base, int palette);
    // Gold-lined fans on a dark ground.
    static void GoldScales(ds::Image& image);
    // Patterned cement tiles with a flower and corner quarters.
    static void VintageTiles(ds::Image& image);
    // A pastel rug with dots (the crazy-cool levels' floor).
    static void DotRug(ds::Image& image);
};

}  // namespace game
