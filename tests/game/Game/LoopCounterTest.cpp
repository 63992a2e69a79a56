/*
 * Checks how LoopCounter turns a can's movement round a centre into whole loops, and what it
 * triggers as loops complete: a haptic tick and prompts for the last ones. FrameAt places the can
 * at an angle and calls CountFrame directly, so a test decides exactly what each frame sees. The
 * first frame after a reset only sets the starting position, and later ones add signed steps to
 * totalAngleDistance. A completed loop takes 360 degrees off the total and keeps the remainder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/trigonometric.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Platform/Haptics.h"
#include "engine/Platform/PreferenceStore.h"
#include "engine/Testing/TestLoop.h"
#include "game/Data/LevelData.h"
#include "game/Game/LoopCounter.h"
#include "game/Game/PaintSession.h"
#include "game/Game/ParticlePainter.h"
#include "game/Utils/Vibration.h"

namespace game {
namespace {

// Serves as both the session and the prompt receiver. Prompts are recorded in order, so a test can
// compare the whole sequence.
class FakeSession : public PaintSession, public LastLoopsPrompt {
public:
    LevelData level;
    int index = 0;
    std::vector<int> prompts;
    LevelData* CurrentLevel() override { return &level; }
    int LevelIndex() const override { return index; }
    ds::GameObject* PaintCanContainer() override { return nullptr; }
    ds::RopeJointComponent* PaintCanJoint() override { return nullptr; }
    void PlayLastLoops(int loopsLeft) override { prompts.push_back(loopsLeft); }
};

// A counter watching a can that circles a centre at the origin; paint lands at angle 0.
class LoopCounterTest : public ::testing::Test {
protected:
    // The painter and counter components are switched off so that only FrameAt counts frames. The
    // paint position lies on the x axis, which makes it angle 0.
    void SetUp() override {
        PaintSession::SetCurrent(&session);
        can = &ds::GameObject::Create("Can");
        auto& centre = ds::GameObject::Create("Centre");
        painter = &ds::GameObject::Create("Painter").AddComponent<ParticlePainter>();
        painter->SetEnabled(false);
        counter = &ds::GameObject::Create("Counter").AddComponent<LoopCounter>();
        counter->SetEnabled(false);
        counter->loopObject = can;
        counter->loopCenterObject = &centre;
        counter->painter = painter;
        counter->lastLoopsPrompt = &session;
        painter->LastPaintPosition = glm::vec3(2.0f, 0.0f, 0.0f);
    }
    // The session is a member of the fixture and dies with it, so the global pointer must not
    // outlive the test.
    void TearDown() override { PaintSession::SetCurrent(nullptr); }

    // Puts the can at `degrees` from the paint reference (as measured by the counter) and
    // counts one frame.
    void FrameAt(float degrees) {
        // The can moves on a circle of radius 1, with angles growing from x towards z. Its height
        // differs from the paint's, yet the expected angles depend on x and z alone.
        const float r = glm::radians(degrees);
        can->transform().SetPosition({std::cos(r), 1.0f, std::sin(r)});
        counter->CountFrame();
    }

    ds::TestLoop loop;
    FakeSession session;
    ds::GameObject* can = nullptr;
    ParticlePainter* painter = nullptr;
    LoopCounter* counter = nullptr;
};

TEST_F(LoopCounterTest, SteadyTurnCountsALoopOnlyPast360EitherWay) {
    for (const float step : {10.0f, -10.0f}) {
        counter->ResetLoopCount(true);
        FrameAt(0.0f);
        // Thirty-six steps of 10 make exactly 360, which is not enough. The 37th makes 370, so one
        // loop is counted and 10 stays, or -10 when turning the other way.
        for (int i = 1; i <= 36; ++i) FrameAt(step * i);
        EXPECT_FLOAT_EQ(std::abs(counter->totalAngleDistance), 360.0f) << step;
        EXPECT_EQ(counter->loopCount, 0) << "exactly 360° is not yet a loop";
        FrameAt(step * 37);
        EXPECT_EQ(counter->loopCount, 1) << step;
        EXPECT_NEAR(std::abs(counter->totalAngleDistance), 10.0f, 1e-3f);
    }
}

TEST_F(LoopCounterTest, TheFirstLoopTicksTheHapticsWithNothingSetUpBeforehand) {
    ASSERT_FALSE(Vibration::Exists());
    // A fresh player: no vibration switch stored yet, so the default (on) applies, whatever an
    // earlier test in this process stored.
    ds::PreferenceStore::Instance().DeleteKey("IsVibrationOn");
    // The haptics instance is shared by the whole process, so events played by earlier tests are
    // dropped first.
    ds::Haptics::Instance().ClearPlayed();
    counter->ResetLoopCount(true);
    for (int i = 0; i <= 37; ++i) FrameAt(10.0f * i);
    ASSERT_EQ(counter->loopCount, 1);
    const std::vector<ds::HapticEvent> played = ds::Haptics::Instance().Played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].kind, ds::HapticKind::LightImpact);
}

TEST_F(LoopCounterTest, TurningAndUnwindingCountsNothing) {
    FrameAt(0.0f);
    for (int i = 1; i <= 35; ++i) FrameAt(10.0f * i);
    // Going out to 350 and back cancels to 0. Adding up step sizes without their sign would reach
    // 700 and wrongly count a loop.
    for (int i = 34; i >= 0; --i) FrameAt(10.0f * i);
    EXPECT_EQ(counter->loopCount, 0);
    EXPECT_NEAR(counter->totalAngleDistance, 0.0f, 1e-3f);
}

TEST_F(LoopCounterTest, StepsAcrossTheSeamAreShort) {
    struct Case {
        float previous, current, step;
    };
    // From 10 to 355 the plain difference is 345, which becomes -15 after taking off 360; from 355
    // to 10, -345 becomes 15. The last two cases do not cross the seam and keep their difference.
    for (const Case c :
         {Case{10, 355, -15}, Case{355, 10, 15}, Case{100, 130, 30}, Case{300, 280, -20}}) {
        counter->ResetLoopCount(true);
        FrameAt(c.previous);
        const float before = counter->totalAngleDistance;
        FrameAt(c.current);
        EXPECT_NEAR(counter->totalAngleDistance - before, c.step, 1e-3f)
            << c.previous << " -> " << c.current;
    }
}

TEST_F(LoopCounterTest, AtMostOneLoopAFrame) {
    // Sets the state by hand in place of many frames. The previous position is at angle 0, so one
    // frame adds exactly 40, and 395 less 360 leaves 35.
    counter->totalAngleDistance = 355.0f;
    counter->loopStartPosition = glm::vec3(2.0f, 0.0f, 0.0f);
    counter->previousPosition = glm::vec3(1.0f, 0.0f, 0.0f);
    FrameAt(40.0f);  // +40 takes the total to 395
    EXPECT_EQ(counter->loopCount, 1);
    EXPECT_NEAR(counter->totalAngleDistance, 35.0f, 1e-3f);
}

TEST_F(LoopCounterTest, MissedPaintResetsTheReferenceAndKeepsTheTotal) {
    FrameAt(0.0f);
    FrameAt(30.0f);
    // With no paint position, the frame at 60 adds nothing and clears both stored points, so the
    // total stays at 30.
    painter->LastPaintPosition.reset();
    FrameAt(60.0f);
    EXPECT_FALSE(counter->loopStartPosition.has_value());
    EXPECT_FALSE(counter->previousPosition.has_value());
    EXPECT_NEAR(counter->totalAngleDistance, 30.0f, 1e-3f);
    // Paint lands again further round: that point is the new reference, no jump is counted.
    painter->LastPaintPosition = glm::vec3(0.0f, 0.0f, 2.0f);
    FrameAt(90.0f);
    ASSERT_TRUE(counter->loopStartPosition.has_value());
    EXPECT_FLOAT_EQ(counter->loopStartPosition->z, 2.0f);
    EXPECT_NEAR(counter->totalAngleDistance, 30.0f, 1e-3f);
}

TEST_F(LoopCounterTest, SwitchedOffCounterCountsNothing) {
    // This is the counter's own flag. SetUp's SetEnabled(false) does not stop CountFrame from
    // counting, but this does.
    counter->enabled = false;
    FrameAt(0.0f);
    for (int i = 1; i <= 40; ++i) FrameAt(10.0f * i);
    EXPECT_EQ(counter->loopCount, 0);
    EXPECT_EQ(counter->totalAngleDistance, 0.0f);
}

TEST_F(LoopCounterTest, LastLoopsPromptsFollowTheGoalAndLevel) {
    struct Case {
        int levelIndex, goal;
        std::vector<int> prompts;
    };
    // At index 8 prompts come at 10, 5, 3 and 1 loops left, but shorter goals skip the early ones:
    // goal 12 gets no prompt at 10, goal 7 none at 5, and goal 4 only the one at 1. At index 2 the
    // last three loops are each announced.
    const std::vector<Case> cases = {
        {8, 17, {10, 5, 3, 1}}, {8, 12, {5, 3, 1}}, {8, 7, {3, 1}}, {8, 4, {1}},
        {2, 4, {3, 2, 1}},      {5, 2, {1}},
    };
    for (const Case& c : cases) {
        session.index = c.levelIndex;
        session.level.loopCount = c.goal;
        session.prompts.clear();
        counter->ResetLoopCount(true);
        FrameAt(0.0f);
        int angle = 0;
        while (counter->loopCount < c.goal) FrameAt(static_cast<float>(angle += 10));
        EXPECT_EQ(session.prompts, c.prompts) << "level " << c.levelIndex << " goal " << c.goal;
    }
}

}  // namespace
}  // namespace game
