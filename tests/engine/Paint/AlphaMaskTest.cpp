/*
 * Checks how a mask takes its coverage from an image's alpha channel and how it resamples to other
 * sizes.
 */
#include "engine/Paint/AlphaMask.h"

#include <gtest/gtest.h>

#include "engine/Paint/BrushShapes.h"

using ds::AlphaMask;
using ds::BrushShapes;

TEST(AlphaMask, TakesImageAlphaInCanvasRowOrder) {
    ds::Image image(3, 2);
    image.Row(0)[1 * 4 + 3] = 200;  // top row, middle pixel
    image.Row(1)[0 * 4 + 3] = 50;   // bottom row, first pixel
    const AlphaMask mask = AlphaMask::FromImageAlpha(image);
    ASSERT_EQ(mask.Width(), 3);
    EXPECT_EQ(mask.At(1, 1), 200);
    EXPECT_EQ(mask.At(0, 0), 50);
    // The two painted pixels, (1, 1) and (0, 0), span two columns and two rows, so the empty third
    // column is left out.
    EXPECT_EQ(mask.Content(), (ds::IntRect{0, 0, 2, 2}));
    EXPECT_TRUE(AlphaMask::FromImageAlpha(ds::Image()).Empty());
}

// Shrinking averages, growing interpolates; a solid mask stays solid either way.
TEST(AlphaMask, ResamplesKeepingCoverage) {
    AlphaMask half(4, 1);
    half.Set(0, 0, 255);
    half.Set(1, 0, 255);
    half.UpdateSpans();
    const AlphaMask shrunk = half.Resampled(2, 1);
    EXPECT_EQ(shrunk.At(0, 0), 255);
    EXPECT_EQ(shrunk.At(1, 0), 0);
    const AlphaMask averaged = half.Resampled(1, 1);
    // Two of the four pixels are full: 510 / 4 = 127.5, which rounds up to 128.
    EXPECT_EQ(averaged.At(0, 0), 128);
    const AlphaMask grown = BrushShapes::SoftRound(8, 0.9f).Resampled(40, 40);
    EXPECT_EQ(grown.At(20, 20), 255);
    EXPECT_EQ(grown.At(0, 0), 0);
}
