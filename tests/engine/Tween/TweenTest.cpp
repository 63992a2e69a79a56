/*
 * Runs single tweens on GameObjects and plain variables, stepping a TestLoop by known frame times
 * and comparing position, scale, rotation or colour after each stretch. The tests follow a tween
 * through delay, start, loops, pause, completion and kill, and through the death of its target. A
 * tween joins the global TweenSystem when it is made and the loop advances it, so its handle may
 * be dropped without stopping it. Many callbacks capture test locals by reference, and those must
 * outlive the tweens that use them.
 */
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Testing/TestLoop.h"
#include "engine/Tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

using namespace ds;

namespace {

class TweenTest : public ::testing::Test {
protected:
    TestLoop loop;
    GameObject& object = GameObject::Create("Coin");
    // Taken from object, so it has to stay declared after it: members are initialised in order of
    // declaration.
    Transform& t = object.transform();
};

// Difference of two angles in degrees, folded into -180..180.
float AngleGap(float a, float b) {
    // Adding 540 (360 + 180) keeps the dividend from going negative for differences down to -540,
    // since fmod takes its sign from it. 359.9 against 0 gives 899.9, then 179.9, then -0.1
    // instead of 359.9.
    return std::fmod(a - b + 540.0f, 360.0f) - 180.0f;
}

}  // namespace

TEST_F(TweenTest, MoveReachesItsEndExactlyAtItsDuration) {
    int completions = 0;
    const TweenHandle move =
        Tweens::Move(t, {3, -1, 2}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    EXPECT_TRUE(move.IsPlaying());
    // Thirty frames are half of the one-second move, so a frame of the default length is 1/60 s
    // and the end falls on frame 60.
    loop.Step(30);
    EXPECT_NEAR(t.position().x, 1.5f, 1e-4f);
    // 59 frames in all: a move that ended one frame early would show here.
    loop.Step(29);
    EXPECT_LT(t.position().x, 3.0f);
    EXPECT_TRUE(move.IsActive());
    EXPECT_EQ(completions, 0);
    loop.Step(1);
    EXPECT_EQ(t.position(), glm::vec3(3, -1, 2));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(TweenSystem::Get().ActiveCount(), 0u);
    loop.Step(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TweenMadeDuringUpdateEndsOneDurationLater) {
    struct Starter : Component {
        double madeAt = -1.0;
        double endedAt = -1.0;
        void Update() override {
            // Without this guard each frame would start another tween, and madeAt would move on
            // with it.
            if (madeAt >= 0.0)
                return;
            madeAt = Time::GameTime();
            Tweens::LocalMoveY(transform(), 1.0f, 0.5f).OnComplete([this] {
                endedAt = Time::GameTime();
            });
        }
    };
    auto& starter = object.AddComponent<Starter>();
    loop.Step(3, 0.125);
    loop.Step(4, 0.125);
    // Four frames of 0.125 s after the frame that made it. Advancing the new tween within that
    // same frame would give 0.375.
    EXPECT_DOUBLE_EQ(starter.endedAt - starter.madeAt, 0.5);
}

TEST_F(TweenTest, DelayHoldsThenStartsFromTheValueOfThatMoment) {
    bool started = false;
    Tweens::LocalMoveX(t, 3.0f, 0.5f).SetDelay(0.25).SetEase(Ease::Linear).OnStart([&] {
        started = true;
    });
    loop.Step(1, 0.125);
    EXPECT_FALSE(started);
    t.SetLocalPosition({1, 5, 0});  // moved while the tween waits
    loop.Step(1, 0.125);
    EXPECT_TRUE(started);
    // The delay ends exactly on this frame, so progress is 0 and the position is still the one set
    // by hand.
    EXPECT_EQ(t.localPosition(), glm::vec3(1, 5, 0));
    loop.Step(2, 0.125);
    // Half way from 1, the start read after the delay, to 3. A start read at creation would give
    // 1.5.
    EXPECT_FLOAT_EQ(t.localPosition().x, 2.0f);
    EXPECT_EQ(t.localPosition().y, 5.0f) << "a single-axis move leaves the other axes";
    loop.Step(2, 0.125);
    EXPECT_EQ(t.localPosition(), glm::vec3(3, 5, 0));
}

TEST_F(TweenTest, ParallelAxisMovesAndScaleCombine) {
    // A flying coin: x and y eased differently, growing from nothing, after a delay.
    t.SetPosition({0, 0, 5});
    t.SetLocalScale(glm::vec3(0));
    Tweens::MoveX(t, 4.0f, 0.3f).SetEase(Ease::OutQuad).SetDelay(0.1);
    Tweens::MoveY(t, 2.0f, 0.3f).SetEase(Ease::OutCubic).SetDelay(0.1);
    Tweens::Scale(t, 1.0f, 0.1f).SetEase(Ease::OutCubic).SetDelay(0.1);
    loop.Step(5, 0.05);  // 0.15 s into the flight: half way
    // OutQuad(0.5) = 0.75 gives 4 * 0.75 = 3, and OutCubic(0.5) = 0.875 gives 2 * 0.875 = 1.75.
    EXPECT_NEAR(t.position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(t.position().y, 1.75f, 1e-4f);
    EXPECT_EQ(t.localScale(), glm::vec3(1));
    loop.Step(3, 0.05);
    EXPECT_EQ(t.position(), glm::vec3(4, 2, 5));
    // Relative: the end is an offset from where the move starts.
    Tweens::LocalMove(t, {1, -1, 0}, 0.1f).SetRelative();
    loop.Step(2, 0.05);
    EXPECT_EQ(t.localPosition(), glm::vec3(5, 1, 5));
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<float> values;  // after each 0.125 s frame
    };
    // Frame 4 of the first case reads 0, not 1: a boundary belongs to the next loop, and only the
    // last loop shows its end. A Yoyo with an even number of loops finishes where it began, at 0.
    const Case cases[] = {
        {LoopType::Restart, 2, {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
        {LoopType::Yoyo, 2, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}},
        {LoopType::Yoyo, 3, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loops);
        float value = -1.0f;
        int steps = 0;
        int completions = 0;
        // Cases with six values use loops of two frames, those with eight use loops of four.
        const float duration = c.values.size() == 6 ? 0.25f : 0.5f;
        const TweenHandle h = Tweens::Float(0, 1, duration, [&](float v) { value = v; })
                                  .SetEase(Ease::Linear)
                                  .SetLoops(c.loops, c.type)
                                  .OnStepComplete([&] { ++steps; })
                                  .OnComplete([&] { ++completions; });
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            loop.Step(1, 0.125);
            EXPECT_FLOAT_EQ(value, c.values[i]) << "frame " << i;
        }
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(h.IsActive());
    }
}

TEST_F(TweenTest, EndlessLoopRunsUntilCompletedByHand) {
    float value = 0.0f;
    int completions = 0;
    const TweenHandle h = Tweens::Float(0, 1, 0.5f, [&](float v) { value = v; })
                              .SetEase(Ease::Linear)
                              .SetLoops(-1)
                              .OnComplete([&] { ++completions; });
    // 41 * 0.125 = 5.125 s is ten full loops of 0.5 s plus 0.125 s, a quarter of the eleventh.
    loop.Step(41, 0.125);
    EXPECT_TRUE(h.IsActive());
    EXPECT_FLOAT_EQ(value, 0.25f);
    // An endless tween has no last loop, so completing it goes to the end value of a loop, 1.
    h.Complete();
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, RealTimeRunsAtTimeScaleZeroGameTimeHolds) {
    Time::SetTimeScale(0.0f);
    float game = -1.0f;
    float real = -1.0f;
    const TweenHandle g =
        Tweens::Float(0, 1, 0.5f, [&](float v) { game = v; }).SetEase(Ease::Linear);
    const TweenHandle r = Tweens::Float(0, 1, 0.5f, [&](float v) { real = v; })
                              .SetEase(Ease::Linear)
                              .SetUpdate(TweenClock::Real);
    loop.Step(2, 0.125);
    EXPECT_FLOAT_EQ(real, 0.5f);
    // No longer -1: the tween has started and written its start value, though its clock stands
    // still.
    EXPECT_EQ(game, 0.0f);
    loop.Step(2, 0.125);
    EXPECT_FALSE(r.IsActive());
    EXPECT_TRUE(g.IsPlaying());
    EXPECT_EQ(game, 0.0f);
    Time::SetTimeScale(2.0f);
    // Two frames of 0.125 s at double speed make 0.5 s of game time, the whole tween.
    loop.Step(2, 0.125);
    EXPECT_FLOAT_EQ(game, 1.0f);
    EXPECT_FALSE(g.IsActive());
}

TEST_F(TweenTest, DiesSilentlyWithItsTarget) {
    struct Glow : Component {
        float alpha = 0.0f;
    };
    GameObject& child = GameObject::Create("Sparkle", &object);
    auto& glow = GameObject::Create("Halo").AddComponent<Glow>();
    int calls = 0;
    const TweenHandle move =
        Tweens::Move(child.transform(), {5, 0, 0}, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] {
            // Adding 100 lets a completion be told apart from the single counts of OnUpdate.
            calls += 100;
        });
    // This tween is given two lambdas and no object, so SetLink is what ties its life to glow.
    // Without the link the getter and setter would go on using a freed component.
    const TweenHandle fade =
        Tweens::To<float>([&glow] { return glow.alpha; },
                          [&glow](const float& a) { glow.alpha = a; }, 1.0f, 1.0f)
            .SetLink(glow)
            .OnComplete([&] { calls += 100; });
    // Paused, it is not stepped while its target is freed; it must find out when played.
    const TweenHandle paused = Tweens::Scale(t, 2.0f, 1.0f).OnComplete([&] { calls += 100; });
    loop.Step(3);
    paused.Pause();
    const int before = calls;
    GameObject::Destroy(object);  // the child goes with its parent
    // The component is passed here, not its GameObject, so the link has to notice the end of a
    // single component.
    GameObject::Destroy(glow);
    loop.Step(3);  // freed at the end of the first of these frames
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(paused.IsActive());
    paused.Play();
    paused.Complete();  // would write to freed memory if it completed
    loop.Step(2);
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(paused.IsActive());
    EXPECT_EQ(TweenSystem::Get().ActiveCount(), 0u);
}

TEST_F(TweenTest, CallbackThatFreesTheTargetEndsTheTweenOnTheSpot) {
    // Loading a scene at once frees the old scene's objects inside the callback.
    loop.engine().RegisterScene("Empty", [] {});
    int updates = 0;
    int completions = 0;
    const TweenHandle pulse = Tweens::Scale(t, 2.0f, 0.25f)
                                  .SetLoops(3)
                                  .OnStepComplete([&] { loop.engine().LoadSceneNow("Empty"); })
                                  .OnUpdate([&] { ++updates; })
                                  .OnComplete([&] { ++completions; });
    loop.Step(4, 0.125);
    // Only the first frame counts. On the second, at 0.25 s, the step callback frees the target,
    // and OnUpdate must not run after it.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(pulse.IsActive());
}

TEST_F(TweenTest, DeactivationKillsOnlyWhenAsked) {
    GameObject& other = GameObject::Create("Badge");
    int completions = 0;
    const TweenHandle kept = Tweens::LocalMoveX(t, 1.0f, 0.25f).OnComplete([&] { ++completions; });
    const TweenHandle dropped = Tweens::LocalMoveX(other.transform(), 1.0f, 0.25f)
                                    .SetLink(other, LinkBehaviour::KillOnDeactivate)
                                    .OnComplete([&] { completions += 100; });
    loop.Step(1, 0.125);
    object.SetActive(false);
    other.SetActive(false);
    loop.Step(2, 0.125);
    // 1 and not 101: the plain tween finishes on its inactive object, while the one linked with
    // KillOnDeactivate does not complete.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(dropped.IsActive());
    EXPECT_EQ(t.localPosition().x, 1.0f);
    EXPECT_LT(other.transform().localPosition().x, 1.0f);
}

TEST_F(TweenTest, RotationsByModeAndRelative) {
    struct Case {
        const char* name;
        float startZ;
        float endZ;
        RotateMode mode;
        bool relative;
        float atQuarter;
        float atEnd;
    };
    // The quarter values, worked out: Add goes 30 - 180 = -150, which is 210; the short way from
    // 350 to 10 is +20, so 355; from 10 to 350 it is -20, so 5; FullTurns keeps the whole 720, so
    // 180.
    const Case cases[] = {
        {"turn by -720", 30, -720, RotateMode::Add, false, 210, 30},
        {"relative +90", 30, 90, RotateMode::Shortest, true, 52.5f, 120},
        {"short way up", 350, 10, RotateMode::Shortest, false, 355, 10},
        {"short way down", 10, 350, RotateMode::Shortest, false, 5, 350},
        {"full turns", 0, 720, RotateMode::FullTurns, false, 180, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.SetLocalEulerAngles({0, 0, c.startZ});
        Tweens::LocalRotate(t, {0, 0, c.endZ}, 0.8f, c.mode)
            .SetEase(Ease::Linear)
            .SetRelative(c.relative);
        loop.Step(2, 0.1);
        EXPECT_NEAR(AngleGap(t.localEulerAngles().z, c.atQuarter), 0.0f, 1e-3f);
        loop.Step(6, 0.1);
        EXPECT_NEAR(AngleGap(t.localEulerAngles().z, c.atEnd), 0.0f, 1e-3f);
        EXPECT_NEAR(t.localEulerAngles().x, 0.0f, 1e-3f);
    }
}

TEST_F(TweenTest, WorldRotateUnderATurnedParent) {
    GameObject& wheel = GameObject::Create("Wheel", &object);
    t.SetLocalEulerAngles({0, 0, 90});
    // The angles are in world space while the parent is turned by 90 about z. Written as a local
    // rotation, the end would show the parent's turn in the world angles.
    Tweens::Rotate(wheel.transform(), {54.5f, 0, 0}, 0.5f).SetEase(Ease::OutQuint);
    loop.Step(4, 0.125);
    const glm::vec3 world = wheel.transform().eulerAngles();
    EXPECT_NEAR(AngleGap(world.x, 54.5f), 0.0f, 1e-3f);
    EXPECT_NEAR(AngleGap(world.y, 0.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(AngleGap(world.z, 0.0f), 0.0f, 1e-3f);
}

TEST_F(TweenTest, ColourAndFadeTweens) {
    Color text{1, 1, 1, 0};
    auto get = [&] { return text; };
    auto set = [&](const Color& c) { text = c; };
    // Each write has to combine the new alpha with the colour as it is now; writing back the
    // colour read at the start would undo the change to red below.
    Tweens::Fade(get, set, 1.0f, 0.5f).SetEase(Ease::Linear);
    loop.Step(2, 0.125);
    EXPECT_FLOAT_EQ(text.a, 0.5f);
    text.r = 0.0f;  // recoloured mid-fade: a fade leaves the colour alone
    loop.Step(2, 0.125);
    EXPECT_EQ(text, (Color{0, 1, 1, 1}));

    Tweens::Color(get, set, Color{0.5f, 0, 1, 0.25f}, 0.25f).SetEase(Ease::Linear);
    loop.Step(1, 0.125);
    // Half way in red from 0 to 0.5, and in alpha from 1 to 0.25: 1 - 0.375 = 0.625.
    EXPECT_FLOAT_EQ(text.r, 0.25f);
    EXPECT_FLOAT_EQ(text.a, 0.625f);
    loop.Step(1, 0.125);
    EXPECT_EQ(text, (Color{0.5f, 0, 1, 0.25f}));
}

TEST_F(TweenTest, CurveEaseShapesTheMotion) {
    // The middle key lies above 1, so the progress a curve returns must not be clamped: at 0.4 s
    // of 0.8 s the scale is 1.2, past its end value.
    const AnimationCurve overshoot({{0, 0, 0, 0}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}});
    t.SetLocalScale(glm::vec3(0));
    Tweens::Scale(t, 1.0f, 0.8f).SetEase(overshoot);
    loop.Step(2, 0.2);
    EXPECT_FLOAT_EQ(t.localScale().x, 1.2f);
    loop.Step(2, 0.2);
    EXPECT_EQ(t.localScale(), glm::vec3(1));
}

TEST_F(TweenTest, PauseKillCompleteAndKillByTarget) {
    float value = 0.0f;
    int completions = 0;
    const TweenHandle h = Tweens::Float(0, 1, 0.5f, [&](float v) { value = v; })
                              .SetEase(Ease::Linear)
                              .OnComplete([&] { ++completions; });
    loop.Step(1, 0.125);
    h.Pause();
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    loop.Step(4, 0.125);
    EXPECT_FLOAT_EQ(value, 0.25f);
    h.Play();
    loop.Step(1, 0.125);
    EXPECT_FLOAT_EQ(value, 0.5f);
    // Elapsed counts the two frames that were played, not the four spent paused.
    EXPECT_DOUBLE_EQ(h.Elapsed(), 0.25);
    h.Kill();
    loop.Step(4, 0.125);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(completions, 0);
    h.Complete();  // a killed tween stays killed
    EXPECT_EQ(completions, 0);

    GameObject& other = GameObject::Create("Other");
    Tweens::LocalMoveX(t, 1.0f, 1.0f);
    const TweenHandle scale = Tweens::Scale(t, 3.0f, 1.0f).OnComplete([&] { ++completions; });
    const TweenHandle survivor = Tweens::Scale(other.transform(), 2.0f, 1.0f);
    // Passing true completes the tweens instead of leaving them where they are, as the end values
    // below show. The count of 2 is the move and the scale on object; the tween on other is not
    // touched.
    EXPECT_EQ(TweenSystem::Get().KillTweensOf(object, true), 2u);
    EXPECT_EQ(t.localScale(), glm::vec3(3));
    EXPECT_EQ(t.localPosition().x, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(survivor.IsActive());
    EXPECT_FALSE(scale.IsActive());
    // Every call on a gone tween is harmless.
    scale.SetEase(Ease::InBack).SetDelay(1).OnComplete([] {}).Pause();
    EXPECT_EQ(TweenSystem::Get().KillAll(), 1u);
    EXPECT_FALSE(TweenHandle().IsActive());
}

TEST_F(TweenTest, FailingCallbackIsContainedAndTheTweenEnds) {
    int completions = 0;
    Tweens::LocalMoveX(t, 1.0f, 0.25f).OnUpdate([] { throw std::runtime_error("no text"); });
    Tweens::LocalMoveY(t, 1.0f, 0.25f).OnComplete([&] { ++completions; });
    loop.Step(2, 0.125);
    // x arrives at 1 although its callback throws, and the tween on y is not held up by it.
    EXPECT_EQ(t.localPosition(), glm::vec3(1, 1, 0));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TweenSystem::Get().ActiveCount(), 0u);
}

TEST_F(TweenTest, RoutineAwaitsATween) {
    struct Waiter : Component {
        std::vector<std::string> log;
        Routine Run() {
            co_await Tweens::LocalMoveX(transform(), 2.0f, 0.25f);
            log.push_back("moved");
        }
    };
    auto& waiter = object.AddComponent<Waiter>();
    waiter.StartRoutine(waiter.Run());
    loop.Step(1, 0.125);
    EXPECT_TRUE(waiter.log.empty());
    // The tween takes 0.25 s, two frames, and three have run by the check below, so the exact
    // frame on which the routine resumes is left open.
    loop.Step(2, 0.125);
    EXPECT_EQ(waiter.log, std::vector<std::string>{"moved"});
}
