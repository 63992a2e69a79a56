/*
 * Checks how a painter turns falling drops into stamps: where they land, how large they are, how
 * colour and size change over time, and when painting starts and stops. StartEmitting releases the
 * drops, the first one to land lets painting run, and each frame then samples the path to the aim
 * point and stamps the surface found there. Stamps are read from the canvas's dirty rectangle,
 * which the tests empty with TakeDirtyRect just before the step they measure. Painter time runs at
 * half the speed of game time, so durations double when turned into steps.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/Time.h"
#include "engine/Paint/Brush.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/Physics/PhysicsSystem.h"
#include "engine/Physics/QuadCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Testing/TestLoop.h"
#include "game/Game/DrawableObject.h"
#include "game/Game/PaintObjectFollower.h"
#include "game/Game/ParticlePainter.h"

namespace game {
namespace {

// An opaque square brush, so a stamp covers exactly its rectangle.
std::shared_ptr<ds::Brush> SquareBrush() {
    ds::AlphaMask mask(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) mask.Set(x, y, 255);
    // Called after the last Set, so the spans match the filled mask.
    mask.UpdateSpans();
    return std::make_shared<ds::Brush>(std::move(mask));
}

// The canvases are filled with black, so a nonzero first channel means that a stamp has covered
// the pixel. This needs a brush colour with some of that channel in it.
bool Painted(const ds::PaintCanvas& canvas, int x, int y) {
    return canvas.PixelAt(x, y)[0] != 0;
}

// Canvases lie in the XZ plane at y = 0; painters hang above them looking down.
class PainterTest : public ::testing::Test {
protected:
    // Surfaces are found by rays against their colliders, so the loop needs a physics system.
    PainterTest() { loop.engine().AddSystem(std::make_unique<ds::PhysicsSystem>()); }

    // The tests pass 2 × 2 units at 200 pixels, which makes one unit 100 pixels. The returned
    // reference is good until the object is destroyed.
    DrawableObject& Canvas(const char* name, glm::vec3 centre, glm::vec2 size, int pixels) {
        ds::Engine::ConstructionScope scope(loop.engine());
        auto& o = ds::GameObject::Create(name);
        o.transform().SetPosition(centre);
        o.AddComponent<ds::QuadCollider>().size = size;
        auto& d = o.AddComponent<DrawableObject>();
        d.size = {pixels, pixels};
        d.fillColor = {0, 0, 0, 1};
        d.EnsureCanvas();
        // Throws away whatever creating the canvas marked, so that a later dirty rectangle holds
        // stamps alone.
        d.Canvas()->TakeDirtyRect();
        return d;
    }

    ParticlePainter& Painter(glm::vec3 position, bool withDrops) {
        ds::Engine::ConstructionScope scope(loop.engine());
        auto& o = ds::GameObject::Create("Painter");
        o.transform().SetPosition(position);
        o.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        if (withDrops) {
            ds::ParticleEmitterSettings drip;
            drip.rateOverTime = 30.0f;
            // From a height of 1, a drop at this speed needs about a second at most to reach the
            // canvas. That is inside its lifetime of 2, so drops land before they expire.
            drip.startSpeed = 1.0f;
            drip.startLifetime = 2.0f;
            // With no spread the drops fall straight down below the painter.
            drip.coneAngle = 0.0f;
            o.AddComponent<ds::ParticleSystem>(drip);
        }
        auto& p = o.AddComponent<ParticlePainter>();
        p.brushTexture = SquareBrush();
        // Splashes get the same square, so the rectangle they cover is exact as well.
        p.splashBrushTextures.assign(5, SquareBrush());
        p.brushSpacing = 0.05f;
        return p;
    }

    // Holds the aim point still at a world point (its follower switched off).
    static void Aim(ParticlePainter& p, glm::vec3 at) {
        ds::GameObject* aim = p.PaintTarget();
        // The follower would otherwise move the aim point back towards the painter's own target on
        // the next step.
        aim->GetComponent<PaintObjectFollower>()->SetEnabled(false);
        // Speed left over from following would carry the point away from where it is put.
        aim->GetComponent<ds::Rigidbody>()->SetVelocity(glm::vec3(0.0f));
        aim->GetComponent<ds::Rigidbody>()->SetPosition(at);
    }

    // Steps until the first drop has landed and painting runs.
    static void StartPainting(ds::TestLoop& loop, ParticlePainter& p) {
        p.StartEmitting();
        // ASSERT macros only work in functions that return void, hence the missing result. The
        // limit keeps a painter that never starts from stepping for ever.
        ASSERT_TRUE(loop.StepUntil([&] { return p.IsEmitting(); }, 600));
    }

    ds::TestLoop loop;
};

TEST_F(PainterTest, StampsSitWhereTheRulesPutThem) {
    struct Case {
        const char* what;
        float frequency, baseline, splash;
        glm::vec2 coord;
        glm::ivec2 lowerLeft;
        int size;
    };
    // 200-pixel canvas, brush scale 0.01: normal stamps are 2 pixels, splashes 20 × that; with
    // splatter on a stamp is centred on its coordinate (shifted by half its size) on a canvas of
    // any width.
    const Case cases[] = {
        {"splatter off: lower-left on the coordinate",
         0.0f,
         50.0f,
         50.0f,
         {0.25f, 0.5f},
         {50, 100},
         2},
        {"splatter on, no offsets: centred, shifted 1 left and down",
         1e-9f,
         0.0f,
         0.0f,
         {0.25f, 0.5f},
         {49, 99},
         2},
        {"splatter on: splash offset leaves normal stamps alone",
         1e-9f,
         0.0f,
         500.0f,
         {0.25f, 0.5f},
         {49, 99},
         2},
        {"every sample a splash, amplitude 0: centred on the coordinate",
         1000.0f,
         500.0f,
         0.0f,
         {0.9f, 0.95f},
         {160, 170},
         40},
    };
    for (const Case& c : cases) {
        DrawableObject& canvas = Canvas("Canvas", {0, 0, 0}, {2, 2}, 200);
        ParticlePainter& p = Painter({0, 1, 0}, false);
        loop.Step();
        // The frequency selects the mode: 0 turns splatter off, 1e-9 turns it on while practically
        // never picking a splash, and 1000 makes every sample a splash.
        p.splatterFrequency = c.frequency;
        p.baselineOffset = c.baseline;
        p.splatterOffset = c.splash;
        // Called directly with a texture coordinate, so neither drops nor rays play a part in
        // where the stamp goes.
        p.PaintTexture({c.coord}, canvas.gameObject());
        const ds::PaintCanvas& pixels = *canvas.Canvas();
        const ds::IntRect dirty = pixels.DirtyRect();
        // A stamp that hangs over the edge is clipped. In the splash case 0.95 × 200 − 20 = 170,
        // and 170 + 40 = 210 passes the top at 200, so 30 of the 40 rows remain.
        const ds::IntRect expected =
            ds::IntRect{c.lowerLeft.x, c.lowerLeft.y, c.size, c.size}.Intersect(pixels.Bounds());
        EXPECT_EQ(dirty, expected) << c.what;
        EXPECT_TRUE(Painted(pixels, expected.X(), expected.Y())) << c.what;
        // Right and Top lie one past the last covered pixel, hence the −1 on both.
        EXPECT_TRUE(Painted(pixels, expected.Right() - 1, expected.Top() - 1)) << c.what;
        // Both objects go before the next case, which puts a new canvas in the same place.
        ds::GameObject::Destroy(canvas.gameObject());
        ds::GameObject::Destroy(p.gameObject());
        loop.Step();
    }
}

TEST_F(PainterTest, ColourGlidesOnACosineOfPainterTime) {
    ParticlePainter& p = Painter({0, 1, 0}, false);
    p.colorBlendTransition = 25.0f;
    loop.Step(4, 0.25);  // painter time 0.5: the start time must be above 0
    p.StartEmitting();
    const float start = p.StartTime();
    EXPECT_FLOAT_EQ(start, static_cast<float>(ds::Time::GameTime() * 0.5));
    struct Case {
        double painterSeconds;
        ds::Color expected;
    };
    const ds::Color c1 = p.color1, c2 = p.color2;
    // Halfway through the blend both colours weigh the same, so the middle is their plain average.
    const ds::Color mid{(c1.r + c2.r) / 2, (c1.g + c2.g) / 2, (c1.b + c2.b) / 2, 1.0f};
    double done = 0.0;
    // One blend takes 25 painter seconds and the way back another 25, so 50 seconds return to the
    // first colour.
    for (const Case c : {Case{0, c1}, Case{12.5, mid}, Case{25, c2}, Case{50, c1}}) {
        // Doubling turns painter seconds into game seconds: the first 12.5 need 12.5 × 2 / 0.25 =
        // 100 steps. The 0.5 rounds to the nearest whole step before the cast cuts off the
        // fraction.
        loop.Step(static_cast<int>((c.painterSeconds - done) * 2 / 0.25 + 0.5), 0.25);
        done = c.painterSeconds;
        p.UpdateColors();
        const glm::vec4 got = p.BrushColor();
        EXPECT_NEAR(got.r, c.expected.r, 1e-4f) << c.painterSeconds;
        EXPECT_NEAR(got.g, c.expected.g, 1e-4f) << c.painterSeconds;
        EXPECT_NEAR(got.b, c.expected.b, 1e-4f) << c.painterSeconds;
    }
    // A later release keeps the first start time.
    p.StopEmitting();
    p.StartEmitting();
    EXPECT_EQ(p.StartTime(), start);
}

TEST_F(PainterTest, PaintingRunsFromTheFirstLandedDropToTheLastLiveOne) {
    Canvas("Canvas", {0, 0, 0}, {2, 2}, 200);
    ParticlePainter& p = Painter({0, 1, 0}, true);
    loop.Step();
    EXPECT_FALSE(p.IsEmitting());
    p.StartEmitting();
    // ShouldStart stands for a start that still waits for the first drop to land. ShouldStop,
    // further down, stands for a stop that waits for the last live drop to go.
    EXPECT_TRUE(p.ShouldStart());
    loop.Step();
    EXPECT_FALSE(p.IsEmitting()) << "no drop has landed yet";
    ASSERT_TRUE(loop.StepUntil([&] { return p.IsEmitting(); }, 600));
    EXPECT_FALSE(p.ShouldStart());
    p.StopEmitting();
    loop.Step();
    EXPECT_TRUE(p.IsEmitting()) << "drops still falling keep painting";
    EXPECT_TRUE(p.ShouldStop());
    ASSERT_TRUE(loop.StepUntil([&] { return !p.IsEmitting(); }, 600));
    EXPECT_EQ(p.Emitter()->particleCount(), 0);
    EXPECT_FALSE(p.ShouldStop());
}

TEST_F(PainterTest, StillPainterStampsOnceAtTheLastPaintedPoint) {
    DrawableObject& canvas = Canvas("Canvas", {0, 0, 0}, {2, 2}, 200);
    ParticlePainter& p = Painter({0.5f, 1, 0.5f}, true);
    loop.Step();
    Aim(p, {0.5f, 0, 0.5f});
    StartPainting(loop, p);
    // Lets the stroke reach the aim point, so the measured step has no distance left to fill with
    // samples.
    loop.Step(3);
    canvas.Canvas()->TakeDirtyRect();
    loop.Step();
    const ds::IntRect dirty = canvas.Canvas()->DirtyRect();
    // The scale is a fraction of the canvas size. It is read from the painter because it changes
    // while painting runs.
    const int size = static_cast<int>(std::lround(p.CurrentBrushScale() * 200));
    EXPECT_EQ(dirty.Width(), size);
    EXPECT_EQ(dirty.Height(), size);
    // The hit point (0.5, 0.5) is texture coordinate (0.75, 0.75): 150 px from the lower left.
    EXPECT_EQ(dirty.X(), 150);
    EXPECT_EQ(dirty.Y(), 150);
    ASSERT_TRUE(p.LastPaintPosition.has_value());
    EXPECT_NEAR(p.LastPaintPosition->x, 0.5f, 1e-4f);
}

TEST_F(PainterTest, StrokeEndsWhereItCrossesOntoAnotherSurface) {
    // The two quads meet at x = 0: this one covers −2 to 0 and the other 0 to 2.
    DrawableObject& left = Canvas("Left", {-1, 0, 0}, {2, 2}, 200);
    DrawableObject& right = Canvas("Right", {1, 0, 0}, {2, 2}, 200);
    ParticlePainter& p = Painter({-0.5f, 1, 0}, true);
    loop.Step();
    Aim(p, {-0.5f, 0, 0});
    StartPainting(loop, p);
    loop.Step(2);
    left.Canvas()->TakeDirtyRect();
    right.Canvas()->TakeDirtyRect();
    // The aim point jumps 1.1 units in one frame. At a spacing of 0.05 that is about 22 samples,
    // of which roughly the first 10 lie on the left surface.
    Aim(p, {0.6f, 0, 0});
    loop.Step();
    // The samples on the left surface are stamped there; the right one gets nothing yet.
    EXPECT_FALSE(left.Canvas()->DirtyRect().Empty());
    EXPECT_TRUE(right.Canvas()->DirtyRect().Empty());
    ASSERT_TRUE(p.LastPaintPosition.has_value());
    EXPECT_GE(p.LastPaintPosition->x, 0.0f) << "the frame ends at the crossing";
    // The first sample on the other side can be at most one spacing, 0.05, beyond the edge.
    EXPECT_LT(p.LastPaintPosition->x, 0.05f + 1e-4f);
    loop.Step();
    EXPECT_FALSE(right.Canvas()->DirtyRect().Empty()) << "the next frame goes on from there";
}

TEST_F(PainterTest, StrokeThatMissesEverythingPaintsNothing) {
    DrawableObject& canvas = Canvas("Canvas", {0, 0, 0}, {2, 2}, 200);
    ParticlePainter& p = Painter({0, 1, 0}, true);
    loop.Step();
    Aim(p, {0, 0, 0});
    StartPainting(loop, p);
    loop.Step(2);
    // Makes sure there is a last point to lose before the canvas is taken away.
    ASSERT_TRUE(p.LastPaintPosition.has_value());
    // The canvas goes away under the drip: every ray misses.
    canvas.gameObject().SetActive(false);
    canvas.Canvas()->TakeDirtyRect();
    loop.Step();
    EXPECT_TRUE(canvas.Canvas()->DirtyRect().Empty());
    // A frame of misses forgets the last point, so no old position remains for a stroke to go on
    // from.
    EXPECT_FALSE(p.LastPaintPosition.has_value());
}

TEST_F(PainterTest, SizeRampsFromStartToEndScaleOnThePainterClock) {
    Canvas("Canvas", {0, 0, 0}, {2, 2}, 200);
    ParticlePainter& p = Painter({0, 1, 0}, true);
    p.brushStartScale = 0.03f;
    p.brushEndScale = 0.01f;
    p.brushScaleDuration = 10.0f;
    loop.Step();
    Aim(p, {0, 0, 0});
    StartPainting(loop, p);
    const float early = p.CurrentBrushScale();
    // The ramp counts from StartEmitting, so the scale has already shrunk a little by the time the
    // first drop lands.
    EXPECT_GT(early, 0.025f);
    loop.Step(40, 0.25);  // 5 painter seconds in
    const float elapsed = p.getTime() - p.StartTime();
    // At exactly 5 of the 10 seconds the scale would be 0.03 − 0.02 × 0.5 = 0.02. The elapsed time
    // comes from the painter's clock so that the wait for the first drop is included.
    EXPECT_NEAR(p.CurrentBrushScale(), 0.03f - 0.02f * elapsed / 10.0f, 1e-3f);
    // Another 80 × 0.25 = 20 game seconds add 10 painter seconds. That passes the full duration,
    // and the scale must stay at its end value.
    loop.Step(80, 0.25);
    EXPECT_FLOAT_EQ(p.CurrentBrushScale(), 0.01f);
}

}  // namespace
}  // namespace game
