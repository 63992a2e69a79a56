/*
 * Drives objects through creation, activation, frames and destruction, and compares the callbacks
 * they receive with the expected order. Recorder components append to one shared list, gCalls,
 * which the fixture empties before each test; loop.Step() runs the frames. Later tests cover
 * lookup by name, path and tag, and references that turn null once their object is freed.
 */
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Testing/TestLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ds;

namespace {

// Shared by all recorders so that calls from different objects keep their relative order; it
// outlives a test, hence the clear in SetUp.
std::vector<std::string> gCalls;

// Records every lifecycle callback as "<tag>:<callback>".
class Recorder : public Component {
public:
    explicit Recorder(std::string t) : tag(std::move(t)) {}
    std::string tag;
    Recorder* peer = nullptr;
    // Taken at Awake time, because peer may be filled in later and a check after the fact would
    // not show the difference.
    bool peerSetInAwake = false;

protected:
    void Awake() override {
        peerSetInAwake = peer != nullptr;
        gCalls.push_back(tag + ":Awake");
    }
    void OnEnable() override { gCalls.push_back(tag + ":OnEnable"); }
    void Start() override { gCalls.push_back(tag + ":Start"); }
    void FixedUpdate() override { gCalls.push_back(tag + ":FixedUpdate"); }
    void Update() override { gCalls.push_back(tag + ":Update"); }
    void LateUpdate() override { gCalls.push_back(tag + ":LateUpdate"); }
    void OnDisable() override { gCalls.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { gCalls.push_back(tag + ":OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls.clear(); }
    TestLoop loop;
};

}  // namespace

TEST_F(LifecycleTest, CallbacksRunInDocumentedOrder) {
    GameObject& o = GameObject::Create("A");
    o.AddComponent<Recorder>("a");
    // One frame of 0.02 s is long enough for exactly one FixedUpdate.
    loop.Step(1, 0.02);
    GameObject::Destroy(o);
    EXPECT_EQ(gCalls.back(), "a:LateUpdate") << "destruction waits for the end of the frame";
    EXPECT_EQ(GameObject::Find("A"), nullptr) << "a destroyed object is no longer found";
    // A zero-length frame carries out the pending destruction; the destroyed object gets no
    // further Update, so only OnDisable and OnDestroy are added.
    loop.Step(1, 0.0);
    const std::vector<std::string> expected = {"a:Awake",       "a:OnEnable", "a:Start",
                                               "a:FixedUpdate", "a:Update",   "a:LateUpdate",
                                               "a:OnDisable",   "a:OnDestroy"};
    EXPECT_EQ(gCalls, expected);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    GameObject& parent = GameObject::Create("Parent");
    parent.SetActive(false);
    GameObject& child = GameObject::Create("Child", &parent);
    // The child is active itself but its parent is not, so even Awake is held back.
    auto& r = child.AddComponent<Recorder>("c");
    EXPECT_TRUE(gCalls.empty());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    // Toggling the component repeats OnDisable and OnEnable but must not repeat Awake, as the
    // count below confirms.
    r.SetEnabled(false);
    r.SetEnabled(true);
    parent.SetActive(false);
    EXPECT_EQ(gCalls.back(), "c:OnDisable");
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "c:Awake"), 1);
}

TEST_F(LifecycleTest, TemplateWiresReferencesBeforeAwake) {
    // The builder sets each peer only after both components exist, so Awake sees them only if
    // Instantiate holds it back until the builder has returned.
    GameObject& root = GameObject::Instantiate(
        [](GameObject& o) {
            auto& a = o.AddComponent<Recorder>("a");
            GameObject& child = GameObject::Create("Child", &o);
            auto& b = child.AddComponent<Recorder>("b");
            a.peer = &b;
            b.peer = &a;
        },
        nullptr, "Root");
    auto* a = root.GetComponent<Recorder>();
    auto* b = root.FindChild("Child")->GetComponent<Recorder>();
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->peerSetInAwake);
    EXPECT_TRUE(b->peerSetInAwake);
    EXPECT_EQ(gCalls.front(), "a:Awake");
}

TEST_F(LifecycleTest, DestroyedChildrenGoWithTheirParentAndComponentsAlone) {
    GameObject& parent = GameObject::Create("P");
    GameObject& child = GameObject::Create("C", &parent);
    child.AddComponent<Recorder>("c");
    auto& lone = parent.AddComponent<Recorder>("p");
    // Removes the component alone; lookups skip it at once, while OnDestroy comes with the next
    // step.
    GameObject::Destroy(lone);
    EXPECT_EQ(parent.GetComponent<Recorder>(), nullptr);
    loop.Step();
    EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "p:OnDestroy"), gCalls.end());
    GameObject::Destroy(parent);
    loop.Step();
    EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "c:OnDestroy"), gCalls.end());
    EXPECT_TRUE(loop.engine().ActiveScene().RootObjects().empty());
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool spawned = false;
        void Update() override {
            if (spawned)
                return;
            spawned = true;
            GameObject::Create("Spawned").AddComponent<Recorder>("s");
        }
    };
    GameObject::Create("S").AddComponent<Spawner>();
    // The new component wakes within this frame but gets neither Start nor Update until the next.
    loop.Step();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"s:Awake", "s:OnEnable"}));
    loop.Step();
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "s:Start"), 1);
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "s:Update"), 1);
}

TEST_F(LifecycleTest, FindByPathTagAndHierarchy) {
    GameObject& root = GameObject::Create("BucketRoot");
    GameObject& image = GameObject::Create("PaintBottomImage", &root);
    image.SetTag("Paint Can");
    EXPECT_EQ(GameObject::Find("BucketRoot/PaintBottomImage"), &image);
    EXPECT_EQ(GameObject::Find("PaintBottomImage"), &image);
    EXPECT_EQ(root.FindChild("PaintBottomImage"), &image);
    EXPECT_EQ(GameObject::FindWithTag("Paint Can"), &image);
    // Switching off the root hides the child too, although the child's own flag is untouched.
    root.SetActive(false);
    EXPECT_EQ(GameObject::Find("PaintBottomImage"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Paint Can"), nullptr);
}

TEST_F(LifecycleTest, RefsReadNullOnceTheObjectIsFreed) {
    GameObject& o = GameObject::Create("R");
    auto& r = o.AddComponent<Recorder>("r");
    Ref<GameObject> objectRef(&o);
    Ref<Recorder> componentRef(&r);
    GameObject::Destroy(o);
    EXPECT_EQ(objectRef.get(), &o) << "still there until the end of the frame";
    // The memory is freed here, so o and r must not be used after this line.
    loop.Step();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
}
