/*
 * Checks that a canvas laid out again after a change ends up where a first layout would put it. A
 * tree is built, rebuilt, changed and rebuilt again, then its corners are compared with those of a
 * second tree that got the change before its first Rebuild. Two more tests cover a widget hidden
 * while its parent moves and a Rebuild with nothing to do. Layout happens in Canvas::Rebuild, so
 * positions are read only after it.
 */
#include "engine/Core/GameObject.h"
#include "engine/Testing/TestLoop.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIFactory.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <functional>
#include <vector>

using namespace ds;

namespace {

// A panel with a vertical group of two items and a nested badge, and a second panel beside it.
struct Tree {
    // The pointers own nothing: the widgets live under the canvas object, and the pointers dangle
    // once it is destroyed and freed.
    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
    RectTransform* first = nullptr;
    RectTransform* second = nullptr;
    RectTransform* badge = nullptr;
    RectTransform* other = nullptr;
    VerticalLayoutGroup* group = nullptr;

    // The order fixes the widget number in failure messages: 0 panel, 1 first, 2 second, 3 badge,
    // 4 other. The canvas itself is left out.
    std::vector<RectTransform*> Widgets() const { return {panel, first, second, badge, other}; }
};

Tree BuildTree(const std::string& name) {
    Tree t;
    t.canvas = &UIFactory::CreateCanvas(name);
    t.canvas->renderSize = {540.0f, 960.0f};
    GameObject& root = t.canvas->gameObject();
    t.panel = &UIFactory::CreateRect(root, "Panel", {0.5f, 0.5f}, {600, 500}, {-100, 50});
    t.group = &t.panel->gameObject().AddComponent<VerticalLayoutGroup>();
    t.group->spacing = 20;
    t.first = &UIFactory::CreateRect(t.panel->gameObject(), "First", {0, 0}, {200, 100});
    t.second = &UIFactory::CreateRect(t.panel->gameObject(), "Second", {0, 0}, {300, 120});
    t.badge = &UIFactory::CreateRect(t.second->gameObject(), "Badge", {1, 1}, {40, 40});
    t.other = &UIFactory::CreateRect(root, "Other", {0.2f, 0.8f}, {150, 150});
    return t;
}

// The list follows the order of Widgets(), so the same index means the same widget in two trees.
std::vector<std::array<glm::vec2, 4>> Corners(const Tree& t) {
    std::vector<std::array<glm::vec2, 4>> corners;
    for (RectTransform* rt : t.Widgets()) corners.push_back(rt->ScreenCorners());
    return corners;
}

class CanvasLayoutTest : public ::testing::Test {
protected:
    TestLoop loop;
};

}  // namespace

// Each change, made after a layout, must show in the next one exactly as in a tree built with
// the change from the start.
TEST_F(CanvasLayoutTest, EveryChangeShowsInTheNextLayout) {
    struct Case {
        const char* name;
        std::function<void(Tree&)> change;
    };
    const std::vector<Case> cases = {
        {"move",
         [](Tree& t) {
             t.panel->SetAnchoredPosition({30, -70});
         }},
        {"resize",
         [](Tree& t) {
             // A plain assignment with no call to report it, so Rebuild has to find the change by
             // itself.
             t.panel->sizeDelta = {700, 450};
         }},
        {"anchors",
         [](Tree& t) {
             t.other->anchorMin = t.other->anchorMax = {0.9f, 0.1f};
         }},
        {"pivot",
         [](Tree& t) {
             t.badge->pivot = {0, 0};
         }},
        {"rotate",
         [](Tree& t) {
             t.panel->transform().SetLocalRotation(glm::angleAxis(0.3f, glm::vec3(0, 0, 1)));
         }},
        {"scale",
         [](Tree& t) {
             t.second->transform().SetLocalScale({1.5f, 0.5f, 1});
         }},
        {"child size in a group",
         [](Tree& t) {
             t.first->sizeDelta = {200, 260};
         }},
        {"group spacing", [](Tree& t) { t.group->spacing = 55; }},
        {"group disabled",
         [](Tree& t) {
             // What the group arranged stays; the items move on their own from there.
             t.group->SetEnabled(false);
             // In the fresh tree the group has not arranged anything yet, so both items get
             // explicit positions; otherwise the two trees could differ by where the group left
             // them.
             t.first->SetAnchoredPosition({5, 5});
             t.second->SetAnchoredPosition({40, 90});
         }},
        {"group added",
         [](Tree& t) {
             t.second->gameObject().AddComponent<HorizontalLayoutGroup>().paddingLeft = 12;
         }},
        {"group destroyed",
         [](Tree& t) {
             GameObject::Destroy(*t.group);
             t.first->SetAnchoredPosition({5, 5});
             t.second->SetAnchoredPosition({40, 90});
         }},
        {"child hidden", [](Tree& t) { t.first->gameObject().SetActive(false); }},
        {"new parent",
         [](Tree& t) { t.badge->gameObject().SetParent(&t.other->gameObject(), false); }},
        {"screen size",
         [](Tree& t) {
             t.canvas->renderSize = {1280.0f, 720.0f};
         }},
        {"reference size",
         [](Tree& t) {
             t.canvas->referenceResolution = {720.0f, 1280.0f};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree changed = BuildTree("Changed");
        changed.canvas->Rebuild();
        c.change(changed);
        changed.canvas->Rebuild();
        // A change that goes unnoticed altogether fails here, before positions are compared.
        EXPECT_GT(changed.canvas->RelaidWidgets(), 0u);

        Tree fresh = BuildTree("Fresh");
        c.change(fresh);
        fresh.canvas->Rebuild();
        const auto expected = Corners(fresh);
        const auto actual = Corners(changed);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // A hidden widget may keep old corners, so it is not compared. activeSelf looks at the
            // widget alone, which is enough as the one widget hidden by a case has no children.
            if (!changed.Widgets()[i]->gameObject().activeSelf())
                continue;
            for (int k = 0; k < 4; ++k) {
                // Exact equality: laying out again after a change must give the same floats as a
                // first layout, not just close ones.
                EXPECT_EQ(actual[i][k].x, expected[i][k].x) << "widget " << i;
                EXPECT_EQ(actual[i][k].y, expected[i][k].y) << "widget " << i;
            }
        }
        GameObject::Destroy(changed.canvas->gameObject());
        GameObject::Destroy(fresh.canvas->gameObject());
        // Destroyed objects are freed as a frame ends, so a step here clears both trees before the
        // next case.
        loop.Step();
    }
}

TEST_F(CanvasLayoutTest, AHiddenWidgetShownAgainFollowsWhatMovedMeanwhile) {
    Tree t = BuildTree("Canvas");
    t.canvas->Rebuild();
    t.second->gameObject().SetActive(false);
    t.canvas->Rebuild();
    t.panel->SetAnchoredPosition({120, 0});
    // The panel is laid out here while second is hidden, so by the next Rebuild the panel has no
    // new change of its own. Second and its badge still have to pick up the move.
    t.canvas->Rebuild();
    t.second->gameObject().SetActive(true);
    t.canvas->Rebuild();

    Tree fresh = BuildTree("Fresh");
    fresh.panel->SetAnchoredPosition({120, 0});
    fresh.canvas->Rebuild();
    EXPECT_EQ(t.badge->ScreenCenter(), fresh.badge->ScreenCenter());
    EXPECT_EQ(t.second->ScreenCenter(), fresh.second->ScreenCenter());
}

TEST_F(CanvasLayoutTest, NothingChangedLaysNothingOutAgain) {
    Tree t = BuildTree("Canvas");
    t.canvas->Rebuild();
    EXPECT_EQ(t.canvas->RelaidWidgets(), 6u) << "the canvas and its five widgets, first time";
    const auto before = Corners(t);
    t.canvas->Rebuild();
    // The count is that of the latest Rebuild, not a running total.
    EXPECT_EQ(t.canvas->RelaidWidgets(), 0u);
    loop.Step();
    t.canvas->Rebuild();
    EXPECT_EQ(t.canvas->RelaidWidgets(), 0u) << "a frame with nothing moved";
    EXPECT_EQ(Corners(t), before);
}
