/*
 * Drives the paint can of the sandbox scene with a scripted pointer and checks grabbing, throwing
 * and releasing, along with the holes, brush sizes and rope settings behind them. The fixture
 * loads the scene and keeps pointers to the can and its body; the tests then press, move and lift,
 * stepping the loop between events. Flags come from a reader that the tests install before Load,
 * so the can starts with them. Results are read from the can, its painters, its ring, the loop
 * counter and, for the fake push, the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include <glm/geometric.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/Time.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/RopeJointComponent.h"
#include "engine/Render/CameraComponent.h"
#include "engine/Testing/TestLoop.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIFactory.h"
#include "game/Game/LoopCounter.h"
#include "game/Game/PaintContainer.h"
#include "game/Game/PaintContainerRotator.h"
#include "game/Game/PaintTuning.h"
#include "game/Game/ParticlePainter.h"
#include "game/Scenes/SandboxScene.h"
#include "tests/game/Data/LogCapture.h"

namespace game {
namespace {

// The sandbox without autoplay: the can on its rope over the canvas, the pointer scripted.
class PaintContainerTest : public ::testing::Test {
protected:
    // can and body are null until this has run. A test may call it several times to start afresh
    // with other settings, and each call fetches both pointers again. The settings are stored
    // before the scene is loaded so that the scene is built from them.
    void Load(int holes = 1) {
        SandboxSettings settings;
        settings.holes = holes;
        settings.canvasSize = 256;
        SetSandboxSettings(settings);
        RegisterSandboxScene(loop.engine());
        loop.engine().LoadSceneNow("sandbox");
        loop.Step(5);
        can = SandboxCan();
        body = can->gameObject().GetComponent<ds::Rigidbody>();
    }
    // GoogleTest calls this after a fatal failure too, so the static reader and time scale do not
    // carry over into the next test.
    void TearDown() override {
        PaintTuning::SetReader({});
        ds::Time::SetTimeScale(1.0f);
    }

    // Gives the can's place at this moment. A swinging can moves away from it, so the point should
    // be used at once.
    glm::vec2 CanOnScreen() {
        const glm::vec3 p =
            ds::CameraComponent::Main()->Synced().WorldToScreenPoint(can->transform().position());
        return {p.x, p.y};
    }
    // Grabs the can and moves the pointer `perFrame` pixels a frame for `frames` frames.
    void GrabAndMove(glm::vec2 perFrame, int frames) {
        glm::vec2 p = CanOnScreen();
        loop.PointerDown(p);
        // The press gets a frame of its own, so the grab happens on the can before the first move.
        loop.Step();
        for (int i = 0; i < frames; ++i) {
            p += perFrame;
            loop.PointerMove(p);
            loop.Step();
        }
        // Kept so that Release lifts the pointer where the drag ended and adds no movement of its
        // own.
        last = p;
    }
    void Release() {
        loop.PointerUp(last);
        loop.Step();
    }

    ds::TestLoop loop;
    PaintContainer* can = nullptr;
    ds::Rigidbody* body = nullptr;
    glm::vec2 last{0.0f};
};

// The push is recognised by its log text alone, so a change to that wording in the game has to be
// made here as well.
bool LoggedFakeForce(const test::LogCapture& log) {
    const auto lines = log.Lines();
    return std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("Applying fake force") != std::string::npos;
    });
}

TEST_F(PaintContainerTest, WeakReleasesGetAFakePush) {
    struct Case {
        float pixelsPerFrame;
        bool enhanced;
        bool pushed;
    };
    // The cases straddle the limit: 9 pixels a frame is weak and 10 is not, while the enhanced
    // flag moves the limit to between 19 and 20. A can held still counts as weak.
    for (const Case c : {Case{9, false, true}, Case{10, false, false}, Case{19, true, true},
                         Case{20, true, false}, Case{0, false, true}}) {
        PaintTuning::SetReader([&](std::string_view key, bool fallback) {
            return key == PaintTuning::kEnhancedFtue ? c.enhanced : fallback;
        });
        Load();
        // The factors 0.6 and 0.8 keep the step as long as the case says: 10 gives (6, 8), whose
        // length is 10. The speed is thus tested on a slanted path and not on one axis.
        GrabAndMove({c.pixelsPerFrame * 0.6f, c.pixelsPerFrame * 0.8f}, 8);
        // Capturing starts after the drag, so only lines written during the release count.
        test::LogCapture log;
        Release();
        EXPECT_EQ(LoggedFakeForce(log), c.pushed)
            << c.pixelsPerFrame << " px a frame, enhanced " << c.enhanced;
        EXPECT_FALSE(can->IsDragging());
    }
}

TEST_F(PaintContainerTest, FakeForceIsADiagonalWithinItsBounds) {
    for (const bool enhanced : {false, true}) {
        // The factor enters the lower bound once and the upper bound twice. Enhanced sizes run
        // from 2.7 × 10 = 27 to 2.7 × 15 × 2.7 = 109.35, plain ones from 10 to 15.
        const float k = enhanced ? 2.7f : 1.0f;
        std::set<float> signs;
        for (std::uint32_t seed = 1; seed <= 200; ++seed) {
            // A fixed seed for each draw keeps the run repeatable.
            ds::Random::InitState(seed);
            const glm::vec3 f = PaintContainer::FakeForce(enhanced);
            EXPECT_LT(f.x * f.z, 0.0f) << "x and z have opposite signs";
            EXPECT_EQ(f.y, 0.0f);
            EXPECT_GE(std::abs(f.x), k * 10.0f - 1e-4f);
            EXPECT_LE(std::abs(f.x), k * 15.0f * k + 1e-4f);
            EXPECT_GE(std::abs(f.z), k * 10.0f - 1e-4f);
            EXPECT_LE(std::abs(f.z), k * 15.0f * k + 1e-4f);
            // The sign of x is enough to name the diagonal, since z was just checked to have the
            // opposite one.
            signs.insert(f.x > 0 ? 1.0f : -1.0f);
        }
        EXPECT_EQ(signs.size(), 2u) << "both diagonals occur";
    }
}

TEST_F(PaintContainerTest, FastThrowLeavesTheHandAtTheSpeedLimit) {
    Load();
    GrabAndMove({60, 0}, 6);
    // The hand moves the can at exactly the limit, and the release never adds to it.
    EXPECT_NEAR(glm::length(body->velocity()), 6.0f, 1e-4f);
    Release();
    EXPECT_LE(glm::length(body->velocity()), 6.0f + 1e-4f);
    // (3, 0, 4) has length 5, below the limit of 6, and must come back unchanged. The zero vector
    // has no direction to scale along and must come back as zero.
    EXPECT_EQ(PaintContainer::LimitSpeed({3, 0, 4}, 6.0f), glm::vec3(3, 0, 4));
    EXPECT_EQ(PaintContainer::LimitSpeed(glm::vec3(0.0f), 6.0f), glm::vec3(0.0f));
}

TEST_F(PaintContainerTest, HoldingSwitchesPaintAndCountingOffAndReleaseOn) {
    Load();
    LoopCounter* counter = SandboxLoopCounter();
    // A nonzero total is planted here so that the zero read after the release proves a reset.
    counter->totalAngleDistance = 123.0f;
    GrabAndMove({5, 0}, 3);
    EXPECT_TRUE(can->IsDragging());
    EXPECT_FALSE(counter->enabled);
    // A painter that is already running must want to stop, and one that is not must have no start
    // pending. Which of the two applies depends on whether a drop had landed before the grab.
    EXPECT_TRUE(can->Painters.front()->ShouldStop() || !can->Painters.front()->ShouldStart());
    Release();
    EXPECT_TRUE(counter->enabled);
    EXPECT_EQ(counter->totalAngleDistance, 0.0f);
    EXPECT_TRUE(can->Painters.front()->ShouldStart());
}

TEST_F(PaintContainerTest, FingerLiftedOverAButtonKeepsHoldingTheCan) {
    Load();
    ds::Canvas& ui = ds::UIFactory::CreateCanvas("HUD");
    ds::Button& pause = ds::UIFactory::CreateButton(ui.gameObject(), "Pause", "II", {0.9f, 0.9f},
                                                    {120, 120}, ds::Color::White());
    loop.Step();
    // The layout is brought up to date before the button's centre is read from it.
    ui.Rebuild();
    const glm::vec2 overButton =
        pause.gameObject().GetComponent<ds::RectTransform>()->ScreenCenter();
    GrabAndMove({5, 0}, 3);
    loop.PointerMove(overButton);
    loop.Step();
    loop.PointerUp(overButton);
    loop.Step();
    EXPECT_TRUE(can->IsDragging()) << "a release over the interface is no release";
    // The next release away from the interface lets go.
    loop.PointerDown(last);
    // The press lands on the end point of the drag, as the move to the button did not change last.
    loop.Step();
    loop.PointerUp(last);
    loop.Step();
    EXPECT_FALSE(can->IsDragging());
}

TEST_F(PaintContainerTest, PressAwayFromTheCanGrabsNothing) {
    Load();
    loop.PointerDown(CanOnScreen() + glm::vec2(200, 300));
    loop.Step();
    EXPECT_FALSE(can->IsDragging());
}

TEST_F(PaintContainerTest, DragNeverPullsTheCanBelowItsStartHeight) {
    Load();
    const float start = can->LowestY();
    // The pointer travels 20 × 40 = 800 pixels along negative y, yet the can must stop at the
    // height read before the drag, give or take 0.02.
    GrabAndMove({0, -40}, 20);
    EXPECT_GE(can->transform().position().y, start - 0.02f);
}

TEST_F(PaintContainerTest, HolesSitOnACircleAroundTheRing) {
    Load(3);
    ASSERT_EQ(can->Painters.size(), 3u);
    // Three holes share the full circle, 360 / 3 = 120 degrees apart.
    const float expected[3] = {0.0f, 120.0f, 240.0f};
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 p = can->Painters[i]->transform().localPosition();
        EXPECT_NEAR(glm::length(p), 0.6f, 1e-5f);
        EXPECT_NEAR(p.y, 0.0f, 1e-6f);
        // Angle of (−0.6, 0, 0) turned about y, as the transform turns it.
        const glm::vec3 turned =
            ds::Transform::EulerToQuat({0.0f, expected[i], 0.0f}) * glm::vec3(-0.6f, 0, 0);
        // For the hole at 120 degrees, x becomes −0.6 × cos 120° = 0.3.
        EXPECT_NEAR(glm::distance(p, turned), 0.0f, 1e-5f) << i;
    }
    // Rebuilding replaces the painters rather than adding to them.
    can->SetNumberOfHoles(7);
    loop.Step();
    EXPECT_EQ(can->Painters.size(), 7u);
    // Counting the children as well as the list catches old painters that were dropped from the
    // list but left in the hierarchy.
    EXPECT_EQ(can->gameObject().GetComponentsInChildren<ParticlePainter>().size(), 7u);
}

TEST_F(PaintContainerTest, BrushSizeFactorsCycleAndCompound) {
    Load(3);
    const float start = can->Painters[0]->brushStartScale;
    // Two factors serve three painters by wrapping round: painters 0 and 2 take 2.0 and painter 1
    // takes 0.5.
    can->SetBrushSizes({2.0f, 0.5f});
    EXPECT_FLOAT_EQ(can->Painters[0]->brushStartScale, start * 2.0f);
    EXPECT_FLOAT_EQ(can->Painters[1]->brushStartScale, start * 0.5f);
    EXPECT_FLOAT_EQ(can->Painters[2]->brushEndScale, can->Painters[0]->brushEndScale);
    // An empty list must leave the sizes alone. The factor 3 then applies to the already doubled
    // scale, which makes 2 × 3 = 6 times the start.
    can->SetBrushSizes({});
    can->SetBrushSizes({3.0f});
    EXPECT_FLOAT_EQ(can->Painters[0]->brushStartScale, start * 6.0f);
}

TEST_F(PaintContainerTest, ReleaseSpinsTheRingOfAMultiHoleCan) {
    struct Case {
        int holes;
        float low, high;
    };
    // The bounds are inclusive and depend on the number of holes. A single hole has both bounds at
    // 0, so its ring must not turn at all.
    for (const Case c : {Case{4, 12, 16}, Case{2, 15, 19}, Case{1, 0, 0}}) {
        Load(c.holes);
        auto* ring = can->gameObject().GetComponentInChildren<PaintContainerRotator>();
        std::set<float> seen;
        for (int i = 0; i < 30; ++i) {
            GrabAndMove({20, 0}, 3);
            EXPECT_EQ(ring->TargetSpeed, 0.0f) << "holding stops the ring";
            Release();
            EXPECT_GE(ring->TargetSpeed, c.low) << c.holes;
            EXPECT_LE(ring->TargetSpeed, c.high) << c.holes;
            seen.insert(ring->TargetSpeed);
        }
        if (c.holes > 1) {
            // Meeting both exact ends within 30 releases expects the speed to come from a small
            // set of values that includes its limits, not from a continuous range.
            EXPECT_TRUE(seen.contains(c.low) && seen.contains(c.high)) << c.holes;
        }
    }
}

TEST_F(PaintContainerTest, RemoteFlagsPickTheRopeAndTheDragAdaptation) {
    PaintTuning::SetReader([](std::string_view key, bool fallback) {
        return key == PaintTuning::kBucketSpeed1 || key == PaintTuning::kBucketSpeed3 ||
                       key == PaintTuning::kRopeShort
                   ? true
                   : fallback;
    });
    Load();
    EXPECT_EQ(can->ExtraDragTreshold(), 40.0f);
    EXPECT_EQ(can->ExtraDragStrength(), 10.0f);
    EXPECT_FLOAT_EQ(body->angularDrag(), 0.008f);
    EXPECT_TRUE(can->AdaptationRunning());
    auto* rope = can->joint.get();
    // Without the short rope flag the anchor sits at −1.2, so the pivot drops by 0.8 here. The
    // rope length goes down by the same amount, from 1.7 to 0.9.
    EXPECT_FLOAT_EQ(rope->anchor().y, -2.0f);
    // The rope is shorter by the pivot's drop.
    EXPECT_NEAR(rope->maxLength, 1.7f - 0.8f, 1e-4f);
    // Disabling the can ends the adaptation for good.
    can->SetEnabled(false);
    // Enabling the can again must not bring the adaptation back.
    can->SetEnabled(true);
    EXPECT_FALSE(can->AdaptationRunning());
}

TEST_F(PaintContainerTest, DragAdaptationThickensTheAirWhileTheRopePulls) {
    PaintTuning::SetReader([](std::string_view key, bool fallback) {
        return key == PaintTuning::kBucketSpeed3 ? true : fallback;
    });
    Load();
    EXPECT_FALSE(PaintTuning::GetBool(PaintTuning::kRopeShort, false));
    // The rope flag keeps its fallback, so the anchor stays at its normal height and only the
    // adaptation differs from a plain can.
    EXPECT_FLOAT_EQ(can->joint->anchor().y, -1.2f);
    GrabAndMove({30, 0}, 10);
    Release();
    loop.StepSeconds(2.0);
    EXPECT_GT(body->drag(), 0.002f);
    // The drag may grow while the can swings, but it is capped at 0.5.
    EXPECT_LE(body->drag(), 0.5f);
}

}  // namespace
}  // namespace game
