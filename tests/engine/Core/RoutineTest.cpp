/*
 * Checks coroutines run by a component: what each co_await waits for, in which part of the frame
 * it resumes, and what ends a routine early. The routines append to the log of a shared Host, and
 * the tests compare that log or a counter after stepping the loop. StartRoutine runs the body at
 * once up to its first wait; later parts run inside Step.
 */
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Testing/TestLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ds;

namespace {

struct Host : Component {
    std::vector<std::string> log;
    int updates = 0;
    void Update() override { ++updates; }
};

class RoutineTest : public ::testing::Test {
protected:
    TestLoop loop;
    // Members are built in declaration order, so the loop already exists when this object is
    // created.
    Host& host = GameObject::Create("Host").AddComponent<Host>();
};

Routine WaitGame(Host& h, double s) {
    co_await WaitSeconds(s);
    h.log.push_back("game");
}

Routine WaitReal(Host& h, double s) {
    co_await WaitRealSeconds(s);
    h.log.push_back("real");
}

}  // namespace

TEST_F(RoutineTest, GameWaitHoldsAtTimeScaleZeroRealWaitDoesNot) {
    Time::SetTimeScale(0.0f);
    host.StartRoutine(WaitGame(host, 0.5));
    host.StartRoutine(WaitReal(host, 0.5));
    // Two real seconds pass but no game time, so only the real wait ends.
    loop.StepSeconds(2.0);
    EXPECT_EQ(host.log, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(2.0f);
    // At scale 2 this gives 0.4 s of game time, short of 0.5; the next 0.1 s brings it to 0.6.
    loop.StepSeconds(0.2);
    EXPECT_EQ(host.log, (std::vector<std::string>{"real"}));
    loop.StepSeconds(0.1);
    EXPECT_EQ(host.log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineTest, StopsWhenOwnerDisabledOrDestroyed) {
    int ticks = 0;
    auto counter = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    };
    RoutineHandle handle = host.StartRoutine(counter(ticks));
    loop.Step(3);
    // One tick on starting and one for each of the three frames.
    EXPECT_EQ(ticks, 4);
    host.SetEnabled(false);
    EXPECT_FALSE(handle.Running());
    host.SetEnabled(true);
    loop.Step(3);
    EXPECT_EQ(ticks, 4);

    handle = host.StartRoutine(counter(ticks));
    host.gameObject().SetActive(false);
    EXPECT_FALSE(handle.Running());
    host.gameObject().SetActive(true);

    handle = host.StartRoutine(counter(ticks));
    GameObject::Destroy(host.gameObject());
    loop.Step(3);
    EXPECT_FALSE(handle.Running());
    // 4 from before, plus one for each of the two later starts; neither got to resume.
    EXPECT_EQ(ticks, 6);
    EXPECT_EQ(loop.engine().Routines().Count(), 0u);
}

TEST_F(RoutineTest, EndOfFrameRunsAfterEveryUpdate) {
    struct Late : Component {
        Host* h = nullptr;
        void Update() override { h->log.push_back("update"); }
    };
    GameObject::Create("Late").AddComponent<Late>().h = &host;
    auto endOfFrame = [](Host& h) -> Routine {
        for (int i = 0; i < 2; ++i) {
            co_await EndOfFrame();
            h.log.push_back("end");
        }
    };
    host.StartRoutine(endOfFrame(host));
    loop.Step(2);
    EXPECT_EQ(host.log, (std::vector<std::string>{"update", "end", "update", "end"}));
}

TEST_F(RoutineTest, NestedRoutinesHandlesAndAsyncResults) {
    AsyncResult<int> reply;
    auto child = [](Host& h) -> Routine {
        h.log.push_back("child start");
        co_await NextFrame();
        h.log.push_back("child end");
    };
    // Captures stay in the lambda object, not in the coroutine, so it is kept in a named variable
    // that outlives the run.
    auto parent = [&](Host& h) -> Routine {
        co_await child(h);
        h.log.push_back("after child");
        const int value = co_await reply;
        h.log.push_back("reply " + std::to_string(value));
    };
    RoutineHandle p = host.StartRoutine(parent(host));
    auto waiter = [&](Host& h) -> Routine {
        co_await p;
        h.log.push_back("parent done");
    };
    host.StartRoutine(waiter(host));
    loop.Step(3);
    EXPECT_EQ(host.log, (std::vector<std::string>{"child start", "child end", "after child"}));
    // Until now the parent has been held at co_await reply; resolving lets it finish, which in
    // turn releases waiter.
    reply.Resolve(7);
    loop.Step(2);
    EXPECT_EQ(host.log.back(), "parent done");
    EXPECT_EQ(host.log[3], "reply 7");
}

TEST_F(RoutineTest, WaitUntilAndThrowingRoutineIsContained) {
    bool flag = false;
    auto waits = [&](Host& h) -> Routine {
        co_await WaitUntil([&] { return flag; });
        h.log.push_back("flag");
    };
    auto throws = [](Host&) -> Routine {
        co_await NextFrame();
        // The exception ends this routine alone: Step returns normally and waits is still there to
        // see the flag.
        throw std::runtime_error("boom");
    };
    host.StartRoutine(waits(host));
    RoutineHandle bad = host.StartRoutine(throws(host));
    loop.Step(3);
    EXPECT_FALSE(bad.Running());
    EXPECT_TRUE(host.log.empty());
    flag = true;
    loop.Step();
    EXPECT_EQ(host.log, (std::vector<std::string>{"flag"}));
}
