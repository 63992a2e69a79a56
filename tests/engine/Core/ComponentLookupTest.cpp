/*
 * Checks which component GetComponent and GetComponents return when asked for a base class, an
 * exact class or an interface. Small empty classes form the hierarchy, and the tests compare
 * addresses before and after adding, destroying and stepping the loop, so an answer remembered
 * from an earlier lookup must not go stale.
 */
#include "engine/Core/GameObject.h"
#include "engine/Testing/TestLoop.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ds;

namespace {

class Shape : public Component {};
class Circle : public Shape {};
class Square : public Shape {};
class Label : public Component {};
// An interface beside the component base: found by a cross-cast.
struct Tappable {
    virtual ~Tappable() = default;
};
// Its Tappable part lies at another address than its Component part, so a lookup by interface has
// to adjust the pointer.
class TapTarget : public Component, public Tappable {};

class ComponentLookupTest : public ::testing::Test {
protected:
    TestLoop loop;
};

}  // namespace

TEST_F(ComponentLookupTest, DerivedComponentsAreFoundByEveryTypeTheyAre) {
    GameObject& o = GameObject::Create("O");
    Label& label = o.AddComponent<Label>();
    Circle& circle = o.AddComponent<Circle>();
    Square& square = o.AddComponent<Square>();
    TapTarget& tap = o.AddComponent<TapTarget>();

    EXPECT_EQ(o.GetComponent<Shape>(), &circle) << "the first in order";
    EXPECT_EQ(o.GetComponent<Square>(), &square);
    EXPECT_EQ(o.GetComponent<const Circle>(), &circle);
    // Everything here is a Component, so the first one added wins.
    EXPECT_EQ(o.GetComponent<Component>(), &label);
    EXPECT_EQ(o.GetComponent<Tappable>(), static_cast<Tappable*>(&tap));
    EXPECT_EQ(o.GetComponents<Shape>(), (std::vector<Shape*>{&circle, &square}));
    EXPECT_EQ(o.GetComponents<Component>().size(), 4u);
    // Asked twice, the answers stay the same.
    EXPECT_EQ(o.GetComponent<Shape>(), &circle);
    EXPECT_EQ(o.GetComponent<Tappable>(), static_cast<Tappable*>(&tap));
}

TEST_F(ComponentLookupTest, LookupsFollowAddedAndDestroyedComponents) {
    GameObject& o = GameObject::Create("O");
    o.AddComponent<Label>();
    // This miss comes before any Shape exists; the next lookup must not repeat it.
    EXPECT_EQ(o.GetComponent<Shape>(), nullptr);

    Square& square = o.AddComponent<Square>();
    EXPECT_EQ(o.GetComponent<Shape>(), &square) << "a component added after a miss";
    Circle& circle = o.AddComponent<Circle>();

    // Destroying the component leaves the object and its other components in place.
    GameObject::Destroy(square);
    EXPECT_EQ(o.GetComponent<Shape>(), &circle) << "a destroyed component is skipped at once";
    EXPECT_EQ(o.GetComponents<Shape>(), (std::vector<Shape*>{&circle}));
    loop.Step();
    // The list closed up at the end of the frame; lookups see the new order.
    EXPECT_EQ(o.GetComponent<Shape>(), &circle);
    EXPECT_EQ(o.GetComponent<Circle>(), &circle);
    EXPECT_EQ(o.GetComponent<Square>(), nullptr);
    EXPECT_NE(o.GetComponent<Label>(), nullptr);
}

TEST_F(ComponentLookupTest, AnObjectWithManyComponentsIsSearchedInFull) {
    GameObject& o = GameObject::Create("O");
    for (int i = 0; i < 70; ++i) o.AddComponent<Label>();
    // Sits behind 70 labels, so a search that stopped short of the end would return null.
    Circle& circle = o.AddComponent<Circle>();
    EXPECT_EQ(o.GetComponent<Shape>(), &circle);
    EXPECT_EQ(o.GetComponents<Label>().size(), 70u);
}
