/*
 * Checks scene switching, the scene an object belongs to, and how time drives fixed steps. A
 * requested load waits for the end of the frame, when the old scene's objects are destroyed and
 * the registered builder of the new one runs; objects in the persistent scene stay. The last test
 * counts FixedUpdate calls under different time scales.
 */
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Testing/TestLoop.h"

#include <gtest/gtest.h>

using namespace ds;

namespace {
struct Counter : Component {
    int destroyed = 0;
    // Points outside the component so the count can be read after the component is gone; null is
    // allowed.
    int* sink = nullptr;
    void OnDestroy() override {
        if (sink)
            ++*sink;
    }
};
}  // namespace

TEST(SceneManager, LoadReplacesAtEndOfFrameAndKeepsSurvivors) {
    TestLoop loop;
    int destroyedCount = 0;
    SceneManager::RegisterScene("Menu", [&] {
        GameObject::Create("MenuRoot").AddComponent<Counter>().sink = &destroyedCount;
    });
    SceneManager::RegisterScene("Game", [] { GameObject::Create("GameRoot"); });
    loop.engine().LoadSceneNow("Menu");
    GameObject& keeper = GameObject::Create("Keeper");
    SceneManager::DontDestroyOnLoad(keeper);

    SceneManager::LoadScene("Game");
    EXPECT_EQ(SceneManager::ActiveScene().name(), "Menu");
    loop.Step();
    EXPECT_EQ(SceneManager::ActiveScene().name(), "Game");
    EXPECT_EQ(destroyedCount, 1);
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("Keeper"), &keeper);
    SceneManager::LoadScene("Nowhere");  // logged, ignored
    loop.Step();
    EXPECT_EQ(SceneManager::ActiveScene().name(), "Game");
}

TEST(SceneManager, AReparentedSubtreeBelongsToItsNewParentsScene) {
    TestLoop loop;
    SceneManager::RegisterScene("Menu", [] {});
    SceneManager::RegisterScene("Game", [] {});
    loop.engine().LoadSceneNow("Menu");
    GameObject& keeper = GameObject::Create("Keeper");
    SceneManager::DontDestroyOnLoad(keeper);
    GameObject& rescued = GameObject::Create("Rescued");
    GameObject& rescuedChild = GameObject::Create("RescuedChild", &rescued);
    GameObject& leaving = GameObject::Create("Leaving", &keeper);
    GameObject& stage = GameObject::Create("Stage");

    // Into the persistent scene, and out of it again.
    rescued.SetParent(&keeper);
    leaving.SetParent(&stage);
    // The child was never moved itself; it follows its parent's scene.
    EXPECT_EQ(&rescuedChild.scene(), &keeper.scene());
    EXPECT_EQ(&leaving.scene(), &stage.scene());

    SceneManager::LoadScene("Game");
    loop.Step();
    // leaving was freed with Stage's scene, so it is looked up by name and not through its
    // reference.
    EXPECT_EQ(GameObject::Find("Leaving"), nullptr);
    ASSERT_EQ(GameObject::Find("RescuedChild"), &rescuedChild);
    EXPECT_EQ(rescuedChild.scene().name(), "DontDestroyOnLoad");
    // Back to the root of the scene it now belongs to.
    rescued.SetParent(nullptr);
    EXPECT_EQ(rescued.scene().name(), "DontDestroyOnLoad");
}

TEST(Time, FixedStepsFollowGameTimeAndScale) {
    TestLoop loop;
    struct Fixed : Component {
        int steps = 0;
        void FixedUpdate() override {
            ++steps;
            // Inside a fixed step the delta is the fixed one, even when the scaled frame lasts
            // 0.04 s.
            EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f);
        }
    };
    auto& f = GameObject::Create("F").AddComponent<Fixed>();
    loop.Step(50, 0.02);
    EXPECT_EQ(f.steps, 50);
    Time::SetTimeScale(2.0f);
    // Ten frames of 0.02 s at scale 2 make 0.4 s of game time, so 20 more steps: 50 + 20 = 70.
    // Game time reaches 1.0 + 0.4, unscaled time 1.0 + 0.2.
    loop.Step(10, 0.02);
    EXPECT_EQ(f.steps, 70);
    EXPECT_NEAR(Time::GameTime(), 1.4, 1e-6);
    EXPECT_NEAR(Time::UnscaledTime(), 1.2, 1e-6);
    EXPECT_EQ(Time::FrameCount(), 60);
    Time::SetTimeScale(0.0f);
    loop.Step(10, 0.02);
    EXPECT_EQ(f.steps, 70);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
}
