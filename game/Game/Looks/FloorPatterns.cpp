/*
 * Paints floor pictures pixel by pixel. Each method takes the image width as the side for both
 * axes, so the picture has to be square, and splits it into boards, tiles or cells by integer
 * division. For each pixel it works out which piece lies there, shades it with hashes and noise
 * from Texels, and writes the result with Put. WornParquet and Herringbone only describe their
 * board layout and leave the painting to Boards. Where one detail covers another, the order of the
 * tests decides which stays visible.
 */
#include "game/Game/Looks/FloorPatterns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

#include <glm/glm.hpp>

#include "game/Game/Looks/Texels.h"

namespace game {

namespace {

using T = Texels;
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// The % operator keeps the sign of its left side, so -1 % 256 is -1. Adding n turns that into 255,
// the pixel or cell at the opposite edge.
int Wrap(int i, int n) {
    const int m = i % n;
    return m < 0 ? m + n : m;
}

// Paints boards: `board` names the board under a pixel (an id pair) and whether its grain runs
// along x. Seams are drawn where the board left of or above a pixel differs.
void Boards(ds::Image& image, glm::vec3 wood, float spread,
            const std::function<glm::ivec3(int, int)>& board, float wear) {
    const int n = image.width;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const glm::ivec3 b = board(x, y);
            // The neighbours wrap round the picture, so column 0 is compared with the last column
            // and a joint on the picture's edge is found too. Looking only left and up keeps a
            // seam one pixel wide.
            const bool seam = board(Wrap(x - 1, n), y) != b || board(x, Wrap(y - 1, n)) != b;
            // The tone depends on the board's ids alone, so it is even over the whole board. With
            // a hash from 0 to 1 and a spread of 0.14 it runs from 0.86 to 1.14.
            const float tone = 1.0f + spread * (T::Hash(b.x, b.y, 5) * 2.0f - 1.0f);
            const float across = b.z ? static_cast<float>(y) : static_cast<float>(x);
            // The sine runs across the board, about 7 pixels to a wave, so its streaks follow the
            // board's length. The noise bends them, and its seed comes from the board ids so that
            // neighbouring boards don't continue each other's grain.
            const float g = std::sin(across * 0.9f + 7.0f * T::Fbm(x, y, 4, n, b.x * 7 + b.y));
            glm::vec3 c = wood * tone * (1.0f - 0.10f * (0.5f + 0.5f * g));
            if (wear > 0.0f) {
                // The seed is the same for all boards, so a worn patch spreads over the joints
                // instead of stopping at them.
                const float patch = T::Step(0.52f, T::Fbm(x, y, 3, n, 11), 0.08f) * wear;
                c = T::Mix(c, glm::vec3(0.80f, 0.72f, 0.60f), patch);
                if (T::Hash(x, y, 3) > 0.985f)
                    c *= 0.8f;
            }
            // Seams are darkened after the wear, otherwise the pale patches would cover them.
            if (seam)
                c *= 0.55f;
            T::Put(image, x, y, c * (0.97f + 0.03f * T::Hash(x, y)));
        }
    }
}

}  // namespace

void FloorPatterns::Planks(ds::Image& image, unsigned base, float toneSpread, float grain) {
    const int n = image.width;
    // Four planks fit across the picture. The width must be at least 4, since plank is used as a
    // divisor.
    const int plank = n / 4;
    const glm::vec3 colour = T::Hex(base);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const int col = x / plank, lx = x % plank;
            // Each column is shifted by its own amount, wrapped at n, which staggers the end
            // seams. With a hash of 0.3 and n = 256 the offset is 76: y = 200 gives along 20 in
            // segment 0, and y = 60 gives 136 in segment 1.
            const int offset = static_cast<int>(T::Hash(col, 3) * n);
            const int along = (y + offset) % n;
            const int segment = along / (n / 2);
            const float tone = 1.0f + toneSpread * (T::Hash(col, segment, 1) * 2.0f - 1.0f);
            // Four waves of grain fit across a plank, bent by noise seeded with the column.
            const float g = std::sin(kTau * (lx / static_cast<float>(plank)) * 4.0f +
                                     9.0f * T::Fbm(x, y, 4, n, col));
            float shade = tone * (1.0f - grain * 0.35f * (0.5f + 0.5f * g));
            // Two dark pixels mark the left edge of a plank and the start of each half-length
            // segment.
            if (lx < 2 || along % (n / 2) < 2)
                shade *= 0.62f;
            T::Put(image, x, y, colour * shade * (0.97f + 0.03f * T::Hash(x, y)));
        }
    }
}

void FloorPatterns::Tiles(ds::Image& image, unsigned tile, unsigned grout, int perSide,
                          float spread) {
    const int n = image.width;
    // perSide must be positive and no larger than the width. It should divide the width evenly so
    // that the picture ends on a whole tile.
    const int size = n / perSide;
    const int line = std::max(2, n / 110);
    const glm::vec3 face = T::Hex(tile), joint = T::Hex(grout);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const int lx = x % size, ly = y % size;
            // Grout lies only on the left and top of a tile. The next tile or the next repeat
            // supplies the other two sides, so joints don't come out double.
            if (lx < line || ly < line) {
                T::Put(image, x, y, joint * (0.95f + 0.05f * T::Hash(x, y)));
                continue;
            }
            const float tone = 1.0f + spread * (T::Hash(x / size, y / size, 2) * 2.0f - 1.0f);
            // The sheen falls from 0.06 at the tile's top left to almost nothing at its bottom
            // right. It is added after the multiplication, so it shows on nearly black tiles as
            // well.
            const float sheen = 0.06f * (1.0f - (lx + ly) / (2.0f * size));
            const float cloud = 0.06f * (T::Fbm(x, y, 4, n, 4) - 0.5f);
            T::Put(image, x, y, face * (tone + cloud) + glm::vec3(sheen));
        }
    }
}

void FloorPatterns::Concrete(ds::Image& image) {
    const int n = image.width;
    const glm::vec3 grey = T::Hex(0x9c9a95);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            float shade = 0.82f + 0.32f * T::Fbm(x, y, 5, n, 21);
            shade += 0.05f * (T::Hash(x, y, 8) - 0.5f);
            // A few scattered pixels become dark pits, chosen with a different hash seed from the
            // fine grain above.
            if (T::Hash(x, y, 9) > 0.994f)
                shade *= 0.55f;
            // Only the left and top edges are darkened. Once the picture repeats, these lines
            // close into a grid of slabs.
            if (x < 2 || y < 2)
                shade *= 0.72f;
            T::Put(image, x, y, grey * shade);
        }
    }
}

void FloorPatterns::Zigzag(ds::Image& image) {
    const int n = image.width;
    const int band = n / 4, thick = band / 2;
    const glm::vec3 oak = T::Hex(0xb3834f);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const int b = x / band, lx = x % band;
            // The slope rises in even bands and falls in odd ones, so boards meet at each band
            // edge. With bands of 64 pixels, band 0 ends at d = 63 and band 1 starts at 63, then
            // ends at 0 where band 2 starts. The even number of bands makes the last one meet the
            // first.
            const int d = b % 2 == 0 ? lx : band - 1 - lx;
            // Pixels with equal s lie on a 45-degree line, so dividing s by the thickness numbers
            // the slanted boards.
            const int s = (y + d) % n;
            const int plank = s / thick;
            // Besides its own random tone, a board is a little lighter in even bands and darker in
            // odd ones, which sets the two slopes apart.
            const float tone =
                1.0f + 0.16f * (T::Hash(b, plank, 6) * 2.0f - 1.0f) + (b % 2 == 0 ? 0.05f : -0.05f);
            const float g = std::sin(s * 0.8f + 6.0f * T::Fbm(x, y, 4, n, plank));
            float shade = tone * (1.0f - 0.08f * (0.5f + 0.5f * g));
            if (s % thick < 2 || lx < 1)
                shade *= 0.58f;
            T::Put(image, x, y, oak * shade);
        }
    }
}

void FloorPatterns::Marble(ds::Image& image) {
    const int n = image.width;
    const int size = n / 2;
    const glm::vec3 white = T::Hex(0xf0ede8), vein = T::Hex(0x8e9097);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Numbers the four tiles 0 to 3. The number seeds the noise and, when odd, mirrors the
            // slope of the veins, so they break off at the joints as they would between separate
            // slabs.
            const int tile = (x / size) + 2 * (y / size);
            const float warp = 9.0f * T::Fbm(x, y, 3, n, 30 + tile);
            const float phase = kTau * (x + (tile % 2 ? -y : y)) / n * 1.5f + warp;
            // The base of the power is 1 where the sine crosses zero, and the exponent narrows
            // that peak to a line. At a sine of 0.1 the exponent 14 leaves about 0.23 while 40
            // leaves about 0.01, so the second set of veins is much finer.
            const float line = std::pow(1.0f - std::abs(std::sin(phase)), 14.0f);
            const float fine = std::pow(1.0f - std::abs(std::sin(phase * 2.7f + warp)), 40.0f);
            // The two weights can add up to 1.05, so the mix is capped at 1.
            glm::vec3 c = T::Mix(white, vein, std::min(1.0f, line * 0.7f + fine * 0.35f));
            c *= 0.96f + 0.05f * T::Fbm(x, y, 6, n, 31);
            // Joints replace the colour last, so no vein runs through them.
            if (x % size < 2 || y % size < 2)
                c = T::Hex(0xc9c7c2);
            T::Put(image, x, y, c);
        }
    }
}

void FloorPatterns::WornParquet(ds::Image& image) {
    const int n = image.width;
    // Three slats may not fill a block exactly. With n = 256 a block is 64 and a slat 21, so pixel
    // 63 would give slat 3, and the min below adds it to slat 2.
    const int cell = n / 4, slat = cell / 3;
    const auto board = [cell, slat, n](int x, int y) {
        const int cx = x / cell, cy = y / cell;
        const bool alongX = (cx + cy) % 2 == 0;
        const int k = alongX ? (y % cell) / slat : (x % cell) / slat;
        // Multiplying cx by 4 leaves room for slat numbers 0 to 2, so slats in neighbouring blocks
        // never share an id. The last value tells Boards which way the grain runs.
        return glm::ivec3(cx * 4 + std::min(k, 2), cy + n, alongX ? 1 : 0);
    };
    Boards(image, T::Hex(0xa06a3a), 0.14f, board, 0.55f);
}

void FloorPatterns::Herringbone(ds::Image& image) {
    const int n = image.width;
    const int w = n / 8;
    const int cells = n / w;
    const auto board = [w, cells](int x, int y) {
        const int i = x / w, j = y / w;
        // Along a row the cells go through two halves of a lying board and then two of upright
        // ones. Cells (2,2) and (3,2) give k = 0 and 1 and both name board (2,2); cells (4,2) and
        // (4,3) give 2 and 3 and both name (4,2).
        const int k = (i + j) % 4;
        // Stepping back to a board's first cell can leave the picture, so it wraps: cell (0,1)
        // belongs to the board that starts in cell (7,1) when there are 8 cells.
        if (k < 2)
            return glm::ivec3(Wrap(i - k, cells), j, 1);
        return glm::ivec3(i, Wrap(j - (k - 2), cells), 0);
    };
    Boards(image, T::Hex(0x9b6b40), 0.15f, board, 0.45f);
}

void FloorPatterns::Triangles(ds::Image& image) {
    const int n = image.width;
    const int size = n / 6;
    const std::array<glm::vec3, 4> palette = {T::Hex(0x2f3e5c), T::Hex(0x4f9a94), T::Hex(0xf1e6d0),
                                              T::Hex(0xe0b04a)};
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const int i = x / size, j = y / size;
            const float u = (x % size + 0.5f) / size, v = (y % size + 0.5f) / size;
            const bool flip = (i + j) % 2 == 1;
            // The sign tells which side of the diagonal the pixel is on. Neighbouring cells use
            // opposite diagonals, chosen by flip.
            const float diagonal = flip ? u - v : u + v - 1.0f;
            const int half = diagonal > 0.0f ? 1 : 0;
            const int colour = (i * 3 + j * 5 + half * 2 + (flip ? 1 : 0)) % 4;
            glm::vec3 c = palette[colour];
            // The smallest distance to the four sides or the diagonal, in cell units. The factor
            // 0.7071 is one over the square root of two and turns the diagonal's value into a
            // perpendicular distance.
            const float edge = std::min({u, v, 1.0f - u, 1.0f - v, std::abs(diagonal) * 0.7071f});
            if (edge * size < 1.2f)
                c = T::Hex(0xfaf6ee);
            T::Put(image, x, y, c * (0.96f + 0.04f * T::Hash(x, y)));
        }
    }
}

void FloorPatterns::TreadPlate(ds::Image& image) {
    const int n = image.width;
    const int size = n / 8;
    const glm::vec3 steel = T::Hex(0x9aa0a6);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Squeezing y makes the noise change slowly down the picture and quickly across it,
            // which gives brushed streaks.
            const float brushed =
                0.92f + 0.08f * T::Noise(x, y * 0.05f, 64, n, 40) + 0.03f * T::Hash(x, y / 3, 41);
            glm::vec3 c = steel * brushed;
            const int i = x / size, j = y / size;
            const float lx = x % size - size * 0.5f + 0.5f, ly = y % size - size * 0.5f + 0.5f;
            const float s = (i + j) % 2 == 0 ? 1.0f : -1.0f;
            // Turns the position by 45 degrees into the lozenge's own axes. The sign s alternates
            // between cells, so neighbouring lozenges lean opposite ways.
            const float along = (lx + s * ly) * 0.7071f, across = (lx - s * ly) * 0.7071f;
            // This is the equation of an ellipse, below 1 inside it. With a cell of 32 pixels its
            // half-axes are 12.8 and 3.2 pixels.
            const float f =
                std::pow(along / (0.40f * size), 2.0f) + std::pow(across / (0.10f * size), 2.0f);
            if (f < 1.0f) {
                // Multiplying by s puts the bright side towards larger y for both leanings. The
                // light runs from -1 to 1, so the steel is scaled by 0.94 to 1.30, and the shadow
                // ring below falls on the opposite side.
                const float light = -across * s / (0.10f * size);
                c = steel * (1.12f + 0.18f * light);
            } else if (f < 1.6f && across * s > 0.0f) {
                c *= 0.70f;
            }
            T::Put(image, x, y, c);
        }
    }
}

void FloorPatterns::Terrazzo(ds::Image& image, unsigned base, int palette) {
    const int n = image.width;
    const int cell = n / 14;
    const int cells = n / cell;
    std::array<glm::vec3, 4> chips{};
    if (palette == 1)
        chips = {T::Hex(0xe8e6e0), T::Hex(0x8a8a8a), T::Hex(0xb5653d), T::Hex(0xd9d2c3)};
    else if (palette == 2)
        chips = {T::Hex(0xf4efe4), T::Hex(0x2f5a3f), T::Hex(0xe8d3a8), T::Hex(0x1f2a24)};
    else
        chips = {T::Hex(0x8f9194), T::Hex(0xc8704a), T::Hex(0x8aa58a), T::Hex(0x3a3a3a)};
    const glm::vec3 ground = T::Hex(base);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            glm::vec3 c = ground * (0.94f + 0.1f * T::Fbm(x, y, 6, n, 50 + palette));
            const int ci = x / cell, cj = y / cell;
            // Chips can reach out of their own cell, with a radius of up to 0.60 of a cell, so the
            // eight surrounding cells are searched as well.
            for (int dj = -1; dj <= 1; ++dj) {
                for (int di = -1; di <= 1; ++di) {
                    // Hashes take the wrapped cell, so cell -1 has the same chips as the last
                    // cell. The position keeps the unwrapped index, which places the chip beside
                    // the current pixel.
                    const int gi = Wrap(ci + di, cells), gj = Wrap(cj + dj, cells);
                    for (int k = 0; k < 2; ++k) {
                        const float cx = (ci + di + T::Hash(gi, gj, 60 + k)) * cell;
                        const float cy = (cj + dj + T::Hash(gi, gj, 70 + k)) * cell;
                        const float big = T::Hash(gi, gj, 80 + k);
                        // The first chip's radius runs from 0.18 to 0.60 of a cell, and squaring
                        // the hash makes small chips more common. The second is a fixed small one.
                        const float r = cell * (k == 0 ? 0.18f + 0.42f * big * big : 0.12f);
                        const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
                        const float a = std::atan2(dy, dx);
                        // The radius varies with the angle between 0.44 and 1 times r in three
                        // lobes, turned by a hash, so chips look broken and not round.
                        const float wobble =
                            0.72f + 0.28f * std::sin(3.0f * a + 6.0f * T::Hash(gi, gj, 90 + k));
                        if (dx * dx + dy * dy < r * r * wobble * wobble) {
                            // The loop carries on after a hit, so the last chip covering the pixel
                            // wins. The final % 4 keeps the index inside the array even if the
                            // hash returns exactly 1.
                            const int pick = static_cast<int>(T::Hash(gi, gj, 95 + k) * 4) % 4;
                            c = chips[pick] * (0.95f + 0.05f * T::Hash(x, y));
                        }
                    }
                }
            }
            T::Put(image, x, y, c);
        }
    }
}

void FloorPatterns::GoldScales(ds::Image& image) {
    const int n = image.width;
    const float r = n / 8.0f;
    const glm::vec3 ground = T::Hex(0x16212f), gold = T::Hex(0xd8b25c);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            glm::vec3 c = ground;
            // Takes the first row whose centres lie at or below the pixel, so a fan shows the
            // upper half of its circle. With r = 32, y = 40 gives py = 40.5 and row 2, whose
            // centres are at height 64.
            const int j0 = static_cast<int>(std::ceil(py / r));
            for (int j = j0; j <= j0 + 1; ++j) {
                const float offset = (j % 2 == 0) ? 0.0f : r;
                // Centres are 2r apart and odd rows are shifted by r. Rounding finds the nearest
                // one: in an even row with r = 32, px = 100.5 gives 128.
                const float cx = std::round((px - offset) / (2.0f * r)) * 2.0f * r + offset;
                const float cy = j * r;
                const float d = std::hypot(px - cx, py - cy);
                if (d >= r)
                    continue;
                c = ground * (0.8f + 0.5f * (d / r));
                for (int ring = 1; ring <= 4; ++ring) {
                    // Each line is drawn 1.2 inside its radius with a half-width of 1.1, so the
                    // outermost one stays within the fan. For r = 32 it covers distances from 29.7
                    // to 31.9. The gold is brightest at the top of the fan.
                    if (std::abs(d - r * ring / 4.0f + 1.2f) < 1.1f)
                        c = gold * (0.85f + 0.25f * (1.0f - (py - cy + r) / (2.0f * r)));
                }
                break;
            }
            T::Put(image, x, y, c);
        }
    }
}

void FloorPatterns::VintageTiles(ds::Image& image) {
    const int n = image.width;
    const int size = n / 2;
    const glm::vec3 cream = T::Hex(0xeee3cb), rust = T::Hex(0xb4553a), navy = T::Hex(0x2c3e63),
                    sage = T::Hex(0x7f9c86);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float h = size * 0.5f;
            // Positions are measured from the tile's centre, so the figures below are symmetrical,
            // and sizes given as fractions of h scale with the picture.
            const float lx = x % size + 0.5f - h, ly = y % size + 0.5f - h;
            const float d = std::hypot(lx, ly) / h;
            const float a = std::atan2(ly, lx);
            glm::vec3 c = cream;
            const float cornerX = h - std::abs(lx), cornerY = h - std::abs(ly);
            // The distance to the nearest corner gives quarter circles, which join into full ones
            // where four tiles meet.
            const float corner = std::hypot(cornerX, cornerY) / h;
            if (corner < 0.42f)
                c = corner < 0.30f ? navy : cream;
            if (corner < 0.18f)
                c = sage;
            // Points with an equal sum of |lx| and |ly| form a diamond, so this range draws its
            // outline.
            if ((std::abs(lx) + std::abs(ly)) / h > 0.86f &&
                (std::abs(lx) + std::abs(ly)) / h < 0.93f)
                c = navy;
            // The absolute cosine peaks eight times in a turn, giving eight petals that reach 0.68
            // of the half tile with notches at 0.30. The smaller discs after it cover the flower's
            // middle.
            if (d < 0.30f + 0.38f * std::abs(std::cos(4.0f * a)))
                c = rust;
            if (d < 0.16f)
                c = navy;
            if (d < 0.07f)
                c = cream;
            c *= 0.92f + 0.08f * T::Fbm(x, y, 5, n, 99);
            if (x % size < 2 || y % size < 2)
                c = T::Hex(0xb9ad97);
            T::Put(image, x, y, c);
        }
    }
}

void FloorPatterns::DotRug(ds::Image& image) {
    const int n = image.width;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float u = (x + 0.5f) / n - 0.5f, v = (y + 0.5f) / n - 0.5f;
            const float cell = 1.0f / 6.0f;
            // fmod keeps the sign of its argument, so 10 is added to make it positive. That is
            // exactly 60 cells and doesn't move the dots, which sit at cell centres with a radius
            // of 0.03 of the width.
            const float cu = std::fmod(u + 10.0f, cell) - cell / 2,
                        cv = std::fmod(v + 10.0f, cell) - cell / 2;
            const bool dot = cu * cu + cv * cv < 0.0009f;
            const glm::vec3 c =
                dot ? glm::vec3{0.99f, 0.86f, 0.62f} : glm::vec3{0.80f, 0.75f, 0.93f};
            // Halving the coordinates gives each block of 2 by 2 pixels one brightness, a coarser
            // weave than single-pixel noise.
            T::Put(image, x, y, c * (0.97f + 0.03f * T::Hash(x / 2, y / 2)));
        }
    }
}

}  // namespace game
