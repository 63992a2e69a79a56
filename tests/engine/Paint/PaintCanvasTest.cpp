#include "engine/Paint/PaintCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>

#include "engine/Paint/Brush.h"
#include "engine/Paint/BrushShapes.h"
#include "engine/Paint/StampKernel.h"

#include <hwy/targets.h>

using ds::AlphaMask;
using ds::IntRect;
using ds::PaintCanvas;

namespace {

AlphaMask SolidMask(int w, int h, std::uint8_t value) {
    AlphaMask mask(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) mask.Set(x, y, value);
    }
    mask.UpdateSpans();
    return mask;
}

// Number of pixels that differ between two canvases of the same size.
int CountDifferent(const PaintCanvas& a, const PaintCanvas& b, int tolerance = 0) {
    int count = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            for (int c = 0; c < 4; ++c) {
                if (std::abs(a.PixelAt(x, y)[c] - b.PixelAt(x, y)[c]) > tolerance) {
                    ++count;
                    break;
                }
            }
        }
    }
    return count;
}

}  // namespace

// Known blends: out = src·α + dst·(1 − α) with α = mask × brush alpha, alpha channel with src 1.
TEST(PaintCanvas, BlendsKnownValues) {
    struct Case {
        std::uint8_t mask;
        glm::vec4 brush;
        glm::vec4 canvas;
        int r, g, b, a;
    };
    const Case cases[] = {
        {255, {1, 0, 0, 1}, {0, 0, 1, 1}, 255, 0, 0, 255},      // opaque covers
        {0, {1, 0, 0, 1}, {0, 0, 1, 1}, 0, 0, 255, 255},        // transparent mask
        {51, {1, 1, 1, 1}, {0, 0, 0, 1}, 51, 51, 51, 255},      // α = 0.2
        {255, {1, 1, 1, 0.2f}, {0, 0, 0, 1}, 51, 51, 51, 255},  // brush alpha scales too
        {255, {1, 0, 0, 0.5f}, {0, 0, 0, 0}, 128, 0, 0, 128},   // alpha channel: α + 0·(1 − α)
        {102, {0, 1, 0, 0.5f}, {1, 1, 1, 0.6f}, 204, 255, 204, 173},  // α = 0.2
    };
    for (const Case& c : cases) {
        // 37 pixels wide: whole vectors plus a tail on every target.
        const AlphaMask mask = SolidMask(37, 3, c.mask);
        for (int reference = 0; reference < 2; ++reference) {
            PaintCanvas canvas(50, 10);
            canvas.Clear(c.canvas);
            if (reference) {
                canvas.StampReference(mask, 5, 2, c.brush);
            } else {
                canvas.Stamp(mask, 5, 2, c.brush);
            }
            for (int x : {5, 20, 41}) {
                const std::uint8_t* p = canvas.PixelAt(x, 3);
                EXPECT_NEAR(p[0], c.r, 1) << int(c.mask) << " ref " << reference;
                EXPECT_NEAR(p[1], c.g, 1) << int(c.mask) << " ref " << reference;
                EXPECT_NEAR(p[2], c.b, 1) << int(c.mask) << " ref " << reference;
                EXPECT_NEAR(p[3], c.a, 1) << int(c.mask) << " ref " << reference;
            }
            // Pixels just outside the stamp keep the canvas colour.
            PaintCanvas untouched(50, 10);
            untouched.Clear(c.canvas);
            for (auto [x, y] : {std::pair{4, 3}, {42, 3}, {20, 1}, {20, 5}}) {
                for (int ch = 0; ch < 4; ++ch) {
                    EXPECT_EQ(canvas.PixelAt(x, y)[ch], untouched.PixelAt(x, y)[ch]);
                }
            }
        }
    }
}

// A stamp hanging over each edge changes exactly its on-canvas part; one fully outside nothing.
TEST(PaintCanvas, ClipsAtEveryEdge) {
    struct Case {
        int x, y;
        IntRect expected;
    };
    const Case cases[] = {
        {-4, 10, {0, 10, 6, 10}},
        {35, 10, {35, 10, 5, 10}},
        {10, -7, {10, 0, 10, 3}},
        {10, 25, {10, 25, 10, 5}},
        {-4, -4, {0, 0, 6, 6}},
        {35, 25, {35, 25, 5, 5}},
        {40, 10, {}},
        {-10, 10, {}},
        {10, 30, {}},
    };
    const AlphaMask mask = SolidMask(10, 10, 255);
    for (const Case& c : cases) {
        PaintCanvas canvas(40, 30);
        canvas.Clear({0, 0, 0, 1});
        canvas.TakeDirtyRect();
        canvas.Stamp(mask, c.x, c.y, {1, 1, 1, 1});
        EXPECT_EQ(canvas.TakeDirtyRect(), c.expected) << c.x << "," << c.y;
        int changed = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                const bool inside = x >= c.expected.X() && x < c.expected.Right() &&
                                    y >= c.expected.Y() && y < c.expected.Top();
                const bool white = canvas.PixelAt(x, y)[0] == 255;
                EXPECT_EQ(white, inside) << x << "," << y;
                changed += white;
            }
        }
        EXPECT_EQ(changed, c.expected.Width() * c.expected.Height());
    }
}

TEST(PaintCanvas, TransparentStampsLeaveCanvasAndDirtyRectAlone) {
    PaintCanvas canvas(64, 64);
    canvas.Clear({0.2f, 0.4f, 0.6f, 1});
    canvas.TakeDirtyRect();
    PaintCanvas before(64, 64);
    before.Clear({0.2f, 0.4f, 0.6f, 1});

    canvas.Stamp(SolidMask(20, 20, 0), 10, 10, {1, 0, 0, 1});
    canvas.Stamp(SolidMask(20, 20, 255), 10, 10, {1, 0, 0, 0});
    canvas.StampReference(SolidMask(20, 20, 0), 10, 10, {1, 0, 0, 1});
    EXPECT_EQ(CountDifferent(canvas, before), 0);
    EXPECT_TRUE(canvas.TakeDirtyRect().Empty());
}

namespace {

// The vector kernel against the scalar reference: random masks with holes and ragged rows,
// random colours and positions on and off a canvas whose width is no multiple of any vector.
void CompareKernelsOnRandomStamps() {
    std::mt19937 rng(1234);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    PaintCanvas simd(97, 61);
    PaintCanvas scalar(97, 61);
    for (int y = 0; y < 61; ++y) {
        for (int x = 0; x < 97 * 4; ++x) {
            const auto v = static_cast<std::uint8_t>(uniform(0, 255));
            simd.Pixels()[y * 97 * 4 + x] = v;
            scalar.Pixels()[y * 97 * 4 + x] = v;
        }
    }
    for (int i = 0; i < 300; ++i) {
        AlphaMask mask(uniform(1, 70), uniform(1, 40));
        const int style = uniform(0, 2);
        for (int y = 0; y < mask.Height(); ++y) {
            for (int x = 0; x < mask.Width(); ++x) {
                const int v = uniform(-200, 400);
                // style 0: sparse, 1: dense with full pixels, 2: any value
                const int value = style == 0   ? (v < 300 ? 0 : v - 145)
                                  : style == 1 ? std::clamp(v, 0, 255)
                                               : v & 255;
                mask.Set(x, y, static_cast<std::uint8_t>(value));
            }
        }
        mask.UpdateSpans();
        const glm::vec4 colour(uniform(0, 255) / 255.0f, uniform(0, 255) / 255.0f,
                               uniform(0, 255) / 255.0f,
                               uniform(0, 1) ? 1.0f : uniform(0, 255) / 255.0f);
        const int x = uniform(-60, 90);
        const int y = uniform(-30, 55);
        // Both start each stamp from the same picture, so differences cannot add up.
        std::copy(simd.Pixels(), simd.Pixels() + 97 * 61 * 4, scalar.Pixels());
        simd.Stamp(mask, x, y, colour);
        scalar.StampReference(mask, x, y, colour);
        ASSERT_EQ(CountDifferent(simd, scalar, 1), 0)
            << "stamp " << i << " on " << ds::StampKernelTarget();
    }
}

}  // namespace

// Every SIMD target this machine runs (SSE4, AVX2, AVX-512, ...) is checked in turn.
TEST(PaintCanvas, SimdMatchesScalarOnRandomMasks) {
    const std::vector<std::int64_t> targets = hwy::SupportedAndGeneratedTargets();
    ASSERT_FALSE(targets.empty());
    for (std::int64_t target : targets) {
        hwy::SetSupportedTargetsForTest(target);
        SCOPED_TRACE(ds::StampKernelTarget());
        CompareKernelsOnRandomStamps();
    }
    hwy::SetSupportedTargetsForTest(0);
}

TEST(PaintCanvas, DirtyRectIsUnionOfChangesUntilTaken) {
    PaintCanvas canvas(100, 100);
    EXPECT_TRUE(canvas.TakeDirtyRect().Empty());
    AlphaMask ring(10, 10);  // only the centre 4×2 is painted
    for (int y = 4; y < 6; ++y) {
        for (int x = 3; x < 7; ++x) ring.Set(x, y, 200);
    }
    ring.UpdateSpans();
    canvas.Stamp(ring, 10, 20, {1, 1, 1, 1});
    EXPECT_EQ(canvas.DirtyRect(), (IntRect{13, 24, 4, 2}));
    canvas.Stamp(ring, 50, 5, {1, 1, 1, 1});
    EXPECT_EQ(canvas.TakeDirtyRect(), (IntRect{13, 9, 44, 17}));
    EXPECT_TRUE(canvas.TakeDirtyRect().Empty());
    canvas.Stamp(ring, 95, 95, {1, 1, 1, 1});  // clipped to the canvas
    EXPECT_EQ(canvas.TakeDirtyRect(), (IntRect{98, 99, 2, 1}));
}

// Canvas rows run bottom to top: the image's top row becomes the canvas's last row.
TEST(PaintCanvas, PictureRowsFlipToTextureOrder) {
    ds::Image image(4, 3);
    for (int x = 0; x < 4; ++x) {
        image.Row(0)[x * 4] = 255;      // top row red
        image.Row(2)[x * 4 + 2] = 255;  // bottom row blue
        for (int y = 0; y < 3; ++y) image.Row(y)[x * 4 + 3] = 255;
    }
    PaintCanvas canvas(4, 3);
    canvas.SetPicture(image);
    EXPECT_EQ(canvas.PixelAt(1, 2)[0], 255);
    EXPECT_EQ(canvas.PixelAt(1, 0)[2], 255);
    EXPECT_EQ(canvas.TakeDirtyRect(), canvas.Bounds());
    EXPECT_EQ(canvas.ToImage().pixels, image.pixels);

    PaintCanvas bigger(8, 6);  // resampled, orientation kept
    bigger.SetPicture(image);
    EXPECT_EQ(bigger.PixelAt(3, 5)[0], 255);
    EXPECT_EQ(bigger.PixelAt(3, 0)[2], 255);
    EXPECT_EQ(bigger.PixelAt(3, 0)[0], 0);
}

TEST(PaintCanvas, ScaledStampUsesCachedResampledBrush) {
    ds::Brush brush(SolidMask(64, 64, 255));
    PaintCanvas canvas(100, 100);
    canvas.Clear({0, 0, 0, 1});
    canvas.TakeDirtyRect();
    canvas.StampScaled(brush, 10, 10, 6, 6, {1, 1, 1, 1});
    canvas.StampScaled(brush, 40, 40, 6, 6, {1, 1, 1, 1});
    EXPECT_EQ(brush.CachedSizes(), 1u);
    EXPECT_EQ(&brush.AtSize(6, 6), &brush.AtSize(6, 6));
    EXPECT_EQ(canvas.TakeDirtyRect(), (IntRect{10, 10, 36, 36}));
    EXPECT_EQ(canvas.PixelAt(15, 15)[0], 255);
    EXPECT_EQ(canvas.PixelAt(16, 15)[0], 0);
    canvas.StampScaled(brush, 40, 40, 0, 6, {1, 1, 1, 1});   // degenerate size: nothing
    canvas.StampScaled(brush, 500, 40, 6, 6, {1, 1, 1, 1});  // off canvas: not even resampled
    EXPECT_EQ(brush.CachedSizes(), 1u);
    EXPECT_TRUE(canvas.TakeDirtyRect().Empty());

    // Fractional positions and sizes from a stroke.
    canvas.StampBrush(brush, {20.7f, 30.2f}, 3.6f, {1, 1, 1, 1});
    EXPECT_EQ(canvas.TakeDirtyRect(), (IntRect{20, 30, 4, 4}));
    canvas.StampBrush(brush, {-1.5f, 50.0f}, 0.2f, {1, 1, 1, 1});  // at least one pixel
    EXPECT_EQ(canvas.TakeDirtyRect(), (IntRect{}));                // ...which lies off canvas
    canvas.StampBrush(brush, {1e30f, 50.0f}, 4.0f, {1, 1, 1, 1});
    canvas.StampBrush(brush, {50.0f, 50.0f}, std::nanf(""), {1, 1, 1, 1});
    EXPECT_TRUE(canvas.TakeDirtyRect().Empty());
}

// Large sizes do not pile up: past the byte budget the cache starts over, and a size made
// again is the same mask.
TEST(PaintCanvas, BrushCacheKeepsWithinItsByteBudget) {
    ds::Brush brush(SolidMask(64, 64, 200));
    const int side = 800;  // 640 000 bytes a size
    const ds::AlphaMask first = brush.AtSize(side, side);
    std::size_t most = 0;
    for (int i = 1; i <= 6; ++i) {
        brush.AtSize(side, side - i);
        most = std::max(most, brush.CachedBytes());
    }
    EXPECT_LE(most, ds::Brush::kMaxCachedBytes);
    EXPECT_LT(brush.CachedSizes(), 7u);
    const ds::AlphaMask& again = brush.AtSize(side, side);
    ASSERT_EQ(again.Width(), first.Width());
    ASSERT_EQ(again.Height(), first.Height());
    EXPECT_TRUE(std::equal(again.Row(0), again.Row(0) + side * side, first.Row(0)));
}

// A canvas counts as one colour (which the GPU copy is filled with instead of an upload) from
// a clear until anything may have changed a pixel.
TEST(PaintCanvas, UniformColourLastsUntilAPixelMayChange) {
    using Bytes = std::array<std::uint8_t, 4>;
    const Bytes fill = {51, 102, 153, 0};
    const struct {
        const char* what;
        void (*touch)(PaintCanvas&);
        std::optional<Bytes> expected;
    } cases[] = {
        {"untouched", [](PaintCanvas&) {}, fill},
        {"dirty rect taken", [](PaintCanvas& c) { c.TakeDirtyRect(); }, fill},
        {"empty and transparent stamps",
         [](PaintCanvas& c) {
             c.Stamp(SolidMask(8, 8, 0), 4, 4, {1, 0, 0, 1});
             c.Stamp(SolidMask(8, 8, 255), 4, 4, {1, 0, 0, 0});
             c.Stamp(SolidMask(8, 8, 255), 400, 4, {1, 0, 0, 1});
         },
         fill},
        {"stamp",
         [](PaintCanvas& c) {
             c.Stamp(SolidMask(8, 8, 255), 4, 4, {1, 0, 0, 1});
         },
         std::nullopt},
        {"reference stamp",
         [](PaintCanvas& c) {
             c.StampReference(SolidMask(8, 8, 9), 60, 60, {1, 0, 0, 1});
         },
         std::nullopt},
        {"picture", [](PaintCanvas& c) { c.SetPicture(ds::Image(64, 64)); }, std::nullopt},
        {"written pixels", [](PaintCanvas& c) { c.Pixels()[0] = 7; }, std::nullopt},
        {"stamp then clear",
         [](PaintCanvas& c) {
             c.Stamp(SolidMask(8, 8, 255), 4, 4, {1, 0, 0, 1});
             c.Clear({1, 1, 1, 1});
         },
         Bytes{255, 255, 255, 255}},
    };
    for (const auto& test : cases) {
        PaintCanvas canvas(64, 64, {0.2f, 0.4f, 0.6f, 0.0f});
        test.touch(canvas);
        EXPECT_EQ(canvas.UniformColour(), test.expected) << test.what;
        if (const auto bytes = canvas.UniformColour()) {
            for (int i = 0; i < 64 * 64; ++i)
                ASSERT_TRUE(
                    std::equal(bytes->begin(), bytes->end(), canvas.PixelAt(i % 64, i / 64)))
                    << test.what;
        }
    }
}
