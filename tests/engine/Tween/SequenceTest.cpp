/*
 * Plays tween sequences frame by frame through a TestLoop and checks values, callback order and
 * the number of active tweens. Members are placed on a timeline by appending, joining or
 * inserting, and from then on the sequence drives them in place of the tween system. Each frame
 * has a fixed length, so the expected values can be worked out by hand. The rules for what may
 * join are checked mostly on Sequence objects made directly, where no frame has to run.
 */
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Testing/TestLoop.h"
#include "engine/Tween/Sequence.h"
#include "engine/Tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ds;

namespace {

class SequenceTest : public ::testing::Test {
protected:
    TestLoop loop;
    std::vector<std::string> log;
    // The callback holds its own copy of the text but only a pointer to the fixture, so it must
    // not run once the fixture is gone.
    auto Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
};

}  // namespace

TEST_F(SequenceTest, CoinLandingPopRunsInOrderAndTakesStartValuesOnArrival) {
    Transform& icon = GameObject::Create("CoinIcon").transform();
    Transform& text = GameObject::Create("CoinsText").transform();
    const SequenceHandle pop =
        Tweens::Sequence()
            .Append(Tweens::Scale(icon, 1.2f, 0.04f).SetEase(Ease::OutQuad).OnComplete(Note("up")))
            .Append(Tweens::Scale(icon, 1.0f, 0.04f).SetEase(Ease::InQuad).OnComplete(Note("down")))
            .AppendCallback(Note("show value"))
            .Insert(0.0, Tweens::Scale(text, 1.5f, 0.04f).SetEase(Ease::OutQuad))
            .Insert(0.04, Tweens::Scale(text, 1.0f, 0.04f).SetEase(Ease::InQuad))
            .OnComplete(Note("done"));
    // The inserted scales lie beside the appended ones, at 0 to 0.04 and 0.04 to 0.08, so they add
    // no length.
    EXPECT_NEAR(pop.Duration(), 0.08, 1e-9);
    EXPECT_EQ(TweenSystem::Get().ActiveCount(), 1u) << "members run only inside the sequence";

    loop.Step(1, 0.02);
    // Half of the first 0.04 s has passed and OutQuad(0.5) is 0.75: 1 + 0.2 * 0.75 = 1.15 for the
    // icon, 1 + 0.5 * 0.75 = 1.375 for the text.
    EXPECT_NEAR(icon.localScale().x, 1.15f, 1e-5f);
    EXPECT_NEAR(text.localScale().x, 1.375f, 1e-5f);
    loop.Step(1, 0.02);
    EXPECT_EQ(icon.localScale(), glm::vec3(1.2f));
    EXPECT_EQ(text.localScale(), glm::vec3(1.5f));
    EXPECT_EQ(log, std::vector<std::string>{"up"});
    loop.Step(1, 0.02);
    // The way back starts from 1.2, the value when it was reached, not from 1.
    EXPECT_NEAR(icon.localScale().x, 1.15f, 1e-5f);
    EXPECT_NEAR(text.localScale().x, 1.375f, 1e-5f);
    loop.Step(1, 0.02);
    EXPECT_EQ(icon.localScale(), glm::vec3(1.0f));
    EXPECT_EQ(text.localScale(), glm::vec3(1.0f));
    // The last three entries fall on the same frame, at 0.08 s, and must keep this order: the
    // member's end, the callback placed after it, the sequence's end.
    EXPECT_EQ(log, (std::vector<std::string>{"up", "down", "show value", "done"}));
    EXPECT_FALSE(pop.IsActive());
}

TEST_F(SequenceTest, JoinIntervalCallbackAndDelayPlaceMembersInTime) {
    float a = 0, b = 0, c = 0;
    std::vector<double> firedAt;
    const SequenceHandle s =
        Tweens::Sequence()
            .Append(Tweens::Float(0, 1, 0.5f, [&](float v) { a = v; }).SetEase(Ease::Linear))
            .Join(Tweens::Float(0, 1, 0.25f, [&](float v) { b = v; })
                      .SetEase(Ease::Linear)
                      .SetDelay(0.25))
            .AppendInterval(0.25)
            .Append(Tweens::Float(0, 1, 0.25f, [&](float v) { c = v; }).SetEase(Ease::Linear))
            .InsertCallback(0.6, [&] { firedAt.push_back(Time::GameTime()); })
            .SetDelay(0.5)
            .OnComplete([&] { firedAt.push_back(Time::GameTime()); });
    // On the timeline a runs 0 to 0.5, b waits and runs 0.25 to 0.5, the interval lasts to 0.75
    // and c ends at 1.0. The sequence's own 0.5 s delay is not counted.
    EXPECT_DOUBLE_EQ(s.Duration(), 1.0);
    loop.Step(4, 0.125);
    EXPECT_EQ(a, 0.0f) << "the sequence's own delay";
    loop.Step(2, 0.125);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0.0f);
    loop.Step(2, 0.125);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    loop.Step(1, 0.125);
    EXPECT_EQ(c, 0.0f) << "inside the interval";
    // Due at 0.5 + 0.6 = 1.1 s, the callback fires on the first frame past that, the ninth, at 9 *
    // 0.125 = 1.125.
    EXPECT_EQ(firedAt, std::vector<double>{1.125});
    loop.Step(3, 0.125);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(firedAt, (std::vector<double>{1.125, 1.5}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, LoopsRewindMembersAndReplayCallbacks) {
    struct Case {
        LoopType type;
        std::vector<float> values;  // after each 0.125 s frame
        int callbacks;
    };
    // A frame that lands on a loop boundary shows the start of the next loop, so Restart reads 0
    // at 0.25 s and reaches 1 only at the very end. With Yoyo the second loop runs backwards, and
    // the count of 2 fits a callback that fires on the forward loops 1 and 3.
    const Case cases[] = {
        {LoopType::Restart, {0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f}, 3},
        {LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f}, 2},
    };
    for (const Case& c : cases) {
        float x = -1;
        int callbacks = 0;
        int steps = 0;
        Tweens::Sequence()
            .Append(Tweens::Float(0, 1, 0.25f, [&](float v) { x = v; }).SetEase(Ease::Linear))
            .AppendCallback([&] { ++callbacks; })
            .SetLoops(3, c.type)
            .OnStepComplete([&] { ++steps; });
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            loop.Step(1, 0.125);
            EXPECT_FLOAT_EQ(x, c.values[i]) << "frame " << i;
        }
        EXPECT_EQ(callbacks, c.callbacks);
        EXPECT_EQ(steps, 3);
        // The lambdas refer to locals of this iteration, so the sequence has to be gone before the
        // next one starts.
        EXPECT_EQ(TweenSystem::Get().ActiveCount(), 0u);
    }
}

TEST_F(SequenceTest, MemberWhoseTargetDiesIsMutedAndTheRestPlays) {
    GameObject& coin = GameObject::Create("FlyingCoin");
    Transform& counter = GameObject::Create("Counter").transform();
    int coinUpdates = 0;
    bool credited = false;
    Tweens::Sequence()
        .Append(Tweens::MoveX(coin.transform(), 1.0f, 0.5f).OnUpdate([&] { ++coinUpdates; }))
        .Join(Tweens::Scale(counter, 2.0f, 0.5f))
        .AppendCallback([&] { credited = true; });
    loop.Step(1, 0.125);
    const int before = coinUpdates;
    GameObject::Destroy(coin);
    // 0.125 + 4 * 0.125 = 0.625 s, past the 0.5 s timeline: the dead member neither stops it nor
    // holds back the callback at its end.
    loop.Step(4, 0.125);
    EXPECT_EQ(coinUpdates, before);
    EXPECT_EQ(counter.localScale(), glm::vec3(2));
    EXPECT_TRUE(credited);
}

TEST_F(SequenceTest, RefusesTweensThatCannotJoin) {
    // Made directly because Append on the object itself tells whether the member was taken; on a
    // handle it returns something to chain on.
    auto outer = std::make_shared<Sequence>();
    auto inner = std::make_shared<Sequence>();
    float v = 0;
    auto fresh = std::make_shared<Tweener<float>>([] { return 0.0f; },
                                                  [&](const float& x) { v = x; }, 1.0f, 0.5);
    EXPECT_TRUE(outer->Append(inner));
    EXPECT_FALSE(inner->Append(outer)) << "a cycle";
    EXPECT_FALSE(outer->Append(outer));
    EXPECT_TRUE(inner->Append(fresh));
    EXPECT_FALSE(outer->Append(fresh)) << "already in a sequence";
    // The inner sequence was empty when it was appended and grew afterwards; the outer length
    // follows it.
    EXPECT_DOUBLE_EQ(outer->Duration(), 0.5);

    // A tween that already runs stays on its own; a started sequence takes no more members.
    float solo = 0;
    const TweenHandle running =
        Tweens::Float(0, 1, 0.5f, [&](float x) { solo = x; }).SetEase(Ease::Linear);
    const SequenceHandle late = Tweens::Sequence().AppendInterval(1.0);
    loop.Step(1, 0.125);
    // The second tween is new and free, so only the started state of the sequence can refuse it.
    late.Append(running).Append(Tweens::Float(0, 1, 1, [](float) {}));
    EXPECT_DOUBLE_EQ(late.Duration(), 1.0);
    loop.Step(1, 0.125);
    EXPECT_FLOAT_EQ(solo, 0.5f);

    // An endless member would make an endless timeline: it plays one loop.
    auto endless =
        std::make_shared<Tweener<float>>([] { return 0.0f; }, [](const float&) {}, 1.0f, 0.5);
    endless->loops = -1;
    auto holder = std::make_shared<Sequence>();
    EXPECT_TRUE(holder->Append(endless));
    EXPECT_DOUBLE_EQ(holder->Duration(), 0.5);
}

TEST_F(SequenceTest, NestedSequencePlaysAsOneMember) {
    float x = 0, y = 0;
    const SequenceHandle inner =
        Tweens::Sequence()
            .Append(Tweens::Float(0, 1, 0.25f, [&](float v) { x = v; }).SetEase(Ease::Linear))
            .Append(Tweens::Float(0, 1, 0.25f, [&](float v) { y = v; }).SetEase(Ease::Linear));
    const SequenceHandle outer =
        Tweens::Sequence().AppendInterval(0.25).Append(inner).OnComplete(Note("done"));
    EXPECT_DOUBLE_EQ(outer.Duration(), 0.75);
    EXPECT_EQ(TweenSystem::Get().ActiveCount(), 1u);
    // 0.375 s on the outer timeline is 0.125 s into the inner one, which begins after the
    // interval.
    loop.Step(3, 0.125);
    EXPECT_FLOAT_EQ(x, 0.5f);
    loop.Step(1, 0.125);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 0.0f);
    loop.Step(2, 0.125);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(log, std::vector<std::string>{"done"});
}
