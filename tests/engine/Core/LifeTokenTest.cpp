/*
 * Checks that the weak pointers from WatchLife expire when an object or component is really freed,
 * not when it is marked destroyed. Freeing happens in loop.Step() at the end of the frame, or when
 * the loop goes out of scope and takes its scene along.
 */
#include "engine/Core/GameObject.h"
#include "engine/Testing/TestLoop.h"

#include <gtest/gtest.h>

using namespace ds;

TEST(LifeTokenTest, WatchExpiresWhenTheMemoryIsFreedNotBefore) {
    TestLoop loop;
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent);
    Component& part = child.AddComponent<Component>();
    const auto parentLife = parent.WatchLife();
    const auto childLife = child.WatchLife();
    const auto partLife = part.WatchLife();
    // Not under parent, so it must survive the same frame.
    const auto kept = GameObject::Create("Kept").WatchLife();

    GameObject::Destroy(parent);
    EXPECT_FALSE(childLife.expired()) << "destruction waits for the end of the frame";
    EXPECT_TRUE(child.IsDestroyed());
    loop.Step();
    EXPECT_TRUE(parentLife.expired());
    EXPECT_TRUE(childLife.expired());
    EXPECT_TRUE(partLife.expired());
    EXPECT_FALSE(kept.expired());
}

TEST(LifeTokenTest, DestroyedComponentExpiresAloneAndScenesEndTheRest) {
    // Declared outside the block so they can still be asked after the loop is gone.
    std::weak_ptr<const void> objectLife;
    std::weak_ptr<const void> partLife;
    std::weak_ptr<const void> otherLife;
    {
        TestLoop loop;
        GameObject& object = GameObject::Create("Object");
        Component& part = object.AddComponent<Component>();
        Component& other = object.AddComponent<Component>();
        objectLife = object.WatchLife();
        partLife = part.WatchLife();
        otherLife = other.WatchLife();
        GameObject::Destroy(part);
        // Frees only part; its sibling and their object live on.
        loop.Step();
        EXPECT_TRUE(partLife.expired());
        EXPECT_FALSE(otherLife.expired());
        EXPECT_FALSE(objectLife.expired());
    }
    EXPECT_TRUE(objectLife.expired());
    EXPECT_TRUE(otherLife.expired());
}
