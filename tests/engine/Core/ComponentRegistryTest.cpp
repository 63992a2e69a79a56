/*
 * Checks the engine's per-type lists of enabled components by switching cameras off and on and
 * moving one to the persistent scene, then comparing the order of the list.
 */
#include "engine/Core/ComponentRegistry.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/CameraComponent.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Testing/TestLoop.h"

#include <gtest/gtest.h>

#include <vector>

namespace ds {
namespace {

TEST(ComponentRegistryTest, EachKindListsItsEnabledComponentsInTheOrderTheyWereEnabled) {
    TestLoop loop;
    auto& first = GameObject::Create("First").AddComponent<CameraComponent>();
    auto& second = GameObject::Create("Second").AddComponent<CameraComponent>();
    GameObject& kept = GameObject::Create("Kept");
    auto& keptCamera = kept.AddComponent<CameraComponent>();
    loop.Step();
    // Held by reference, so the comparison further down reads the list as it is after the changes.
    auto& cameras = Engine::Instance().Components().Of<CameraComponent>();
    EXPECT_EQ(cameras, (std::vector<CameraComponent*>{&first, &second, &keptCamera}));
    EXPECT_TRUE(MeshRenderer::All().empty());

    // Leaving and coming back puts a component at the end; moving to the persistent scene keeps
    // its place.
    first.gameObject().SetActive(false);
    Engine::Instance().DontDestroyOnLoad(kept);
    // first goes from the front to the back: first, second, keptCamera becomes second, keptCamera,
    // first.
    first.gameObject().SetActive(true);
    EXPECT_EQ(cameras, (std::vector<CameraComponent*>{&second, &keptCamera, &first}));
}

}  // namespace
}  // namespace ds
