/*
 * Checks generated brush masks by sampling their pixels: the soft round one for its opaque core,
 * fading rim and clear corners, the splashes for repeatability, droplets and an empty border. The
 * splash test relies on CountBlobs, which finds separate regions with a flood fill.
 */
#include "engine/Paint/BrushShapes.h"

#include <gtest/gtest.h>

#include <vector>

using ds::AlphaMask;
using ds::BrushShapes;

namespace {

// Number of 4-connected regions of pixels above half coverage.
int CountBlobs(const AlphaMask& mask) {
    std::vector<int> seen(static_cast<std::size_t>(mask.Width()) * mask.Height(), 0);
    int blobs = 0;
    std::vector<std::pair<int, int>> stack;
    for (int y = 0; y < mask.Height(); ++y) {
        for (int x = 0; x < mask.Width(); ++x) {
            // A pixel that passes here belongs to no region found so far, so it starts a new one.
            if (mask.At(x, y) < 128 || seen[y * mask.Width() + x])
                continue;
            ++blobs;
            stack.push_back({x, y});
            seen[y * mask.Width() + x] = 1;
            while (!stack.empty()) {
                auto [cx, cy] = stack.back();
                stack.pop_back();
                const int next[4][2] = {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}};
                for (auto& n : next) {
                    if (n[0] < 0 || n[1] < 0 || n[0] >= mask.Width() || n[1] >= mask.Height())
                        continue;
                    if (mask.At(n[0], n[1]) < 128 || seen[n[1] * mask.Width() + n[0]])
                        continue;
                    // Marked when pushed and not when popped, so a pixel with several neighbours
                    // in the region enters the stack only once.
                    seen[n[1] * mask.Width() + n[0]] = 1;
                    stack.push_back({n[0], n[1]});
                }
            }
        }
    }
    return blobs;
}

}  // namespace

TEST(BrushShapes, SoftRoundIsOpaqueInsideAndFadesToClearCorners) {
    const AlphaMask round = BrushShapes::SoftRound(64, 0.5f);
    EXPECT_EQ(round.At(32, 32), 255);
    EXPECT_EQ(round.At(32, 44), 255);  // within half the radius
    // The radius is about 32. Row 44 lies 12 from the centre, inside the solid half of about 16;
    // row 55 lies 23 out, on the fading part.
    EXPECT_GT(round.At(32, 55), 0);
    EXPECT_LT(round.At(32, 55), 255);
    EXPECT_EQ(round.At(0, 0), 0);
    EXPECT_EQ(round.At(63, 63), 0);
    // Columns 20 and 43 mirror each other, as 20 + 43 = 63, the last column.
    EXPECT_EQ(round.At(20, 32), round.At(43, 32));  // symmetric
}

TEST(BrushShapes, SplashesAreDeterministicDistinctBlobsWithDroplets) {
    for (int i = 0; i < BrushShapes::kSplashCount; ++i) {
        for (bool big : {false, true}) {
            const AlphaMask a =
                big ? BrushShapes::BigSplash(i, 128) : BrushShapes::SmallSplash(i, 128);
            const AlphaMask b =
                big ? BrushShapes::BigSplash(i, 128) : BrushShapes::SmallSplash(i, 128);
            for (int y = 0; y < 128; ++y) {
                for (int x = 0; x < 128; ++x)
                    ASSERT_EQ(a.At(x, y), b.At(x, y));
            }
            EXPECT_EQ(a.At(64, 64), 255);
            const int blobs = CountBlobs(a);
            // One region holds the solid centre, so a big splash needs at least three separate
            // droplets and a small one at least one.
            EXPECT_GE(blobs, big ? 4 : 2) << "splash " << i << (big ? " big" : " small");
            // Nothing touches the border, so resampled copies stay inside their stamp.
            for (int k = 0; k < 128; ++k) {
                // The OR of the four edge pixels is 0 only if each of them is 0.
                EXPECT_EQ(a.At(k, 0) | a.At(0, k) | a.At(k, 127) | a.At(127, k), 0);
            }
        }
    }
    const AlphaMask s0 = BrushShapes::SmallSplash(0, 64);
    const AlphaMask s1 = BrushShapes::SmallSplash(1, 64);
    int differing = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x)
            differing += s0.At(x, y) != s1.At(x, y);
    }
    EXPECT_GT(differing, 50);
}
