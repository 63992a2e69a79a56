/*
 * Drives canvas widgets through a running loop: each test builds its interface with UIFactory on a
 * 540 by 960 screen, sends pointer or keyboard input or changes properties, and then reads events,
 * widget state or positions. The fixture adds the event system to the loop's engine before it
 * creates the canvas. Screen positions depend on the last layout, so they are read after a
 * Rebuild, which CenterOf performs itself. Screen size is global state, so the fixture sets it
 * before a test and restores it afterwards.
 */
#include "engine/Core/GameObject.h"
#include "engine/Core/Screen.h"
#include "engine/Input/Input.h"
#include "engine/Testing/TestLoop.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/InputField.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"

#include <SDL_events.h>
#include <gtest/gtest.h>

using namespace ds;

namespace {

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        loop.engine().AddSystem(std::make_unique<EventSystem>());
        canvas = &UIFactory::CreateCanvas("Canvas");
    }
    // The anchor test ends with the screen at 1200 by 900; without this the size would carry over
    // into whatever runs next in the process.
    void TearDown() override { Screen::SetSize(540, 960); }

    // Screen centre of a widget after the current layout.
    glm::vec2 CenterOf(Component& c) {
        // Layout comes first so that changes made since the last frame are in the result. The
        // RectTransform lookup below is not checked, so the component's object must have one.
        canvas->Rebuild();
        return c.gameObject().GetComponent<RectTransform>()->ScreenCenter();
    }

    TestLoop loop;
    // Points at the canvas the factory returned by reference; the fixture never deletes it.
    Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(WidgetTest, ClickFiresOnceAndOnlyWhenReleasedOnTheButton) {
    Button& button = UIFactory::CreateButton(canvas->gameObject(), "Play", "PLAY", {0.5f, 0.5f},
                                             {400, 150}, Color::White());
    int clicks = 0;
    // Declared after clicks, so this handle is destroyed before the counter that the handler
    // captures by reference.
    auto sub = button.onClick.Subscribe([&] { ++clicks; });
    loop.Step();
    const glm::vec2 center = CenterOf(button);

    // No Step follows, so the whole click must have been delivered by the time the call returns.
    loop.Click(center);
    EXPECT_EQ(clicks, 1);

    // Press and release go into separate frames so that the pressed state can be seen between
    // them. The button sits mid-screen, around (270, 480), which leaves (10, 10) well outside it.
    loop.PointerDown(center);
    loop.Step();
    EXPECT_TRUE(button.IsPressed());
    loop.PointerUp({10, 10});
    loop.Step();
    EXPECT_EQ(clicks, 1) << "released elsewhere";
    EXPECT_FALSE(button.IsPressed());

    button.SetInteractable(false);
    loop.Click(center);
    EXPECT_EQ(clicks, 1) << "not interactable";
}

TEST_F(WidgetTest, PointerOverInterfaceOnlyOverWidgetsThatCatchIt) {
    UIImage& panel = UIFactory::CreateImage(canvas->gameObject(), "Panel", {0.5f, 1.0f},
                                            {1080, 200}, Color::Black(), {0, -100});
    loop.Step();
    EXPECT_TRUE(EventSystem::IsPointerOverUI(CenterOf(panel)));
    // Screen y grows upwards, so 300 lies in the lower half of the 960 high screen, far from the
    // panel at the top.
    EXPECT_FALSE(EventSystem::IsPointerOverUI({270, 300})) << "over the 3D scene";
    // No loop step follows, so the flag has to count as soon as CenterOf has rebuilt the canvas.
    panel.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    EXPECT_FALSE(EventSystem::IsPointerOverUI(CenterOf(panel)));
}

TEST_F(WidgetTest, AnchorsFollowTheScreenShape) {
    // Top-right corner badge, and a bar stretched along the bottom with insets.
    RectTransform& badge = UIFactory::CreateRect(canvas->gameObject(), "Badge", {1, 1}, {100, 100});
    // With anchor and pivot both at (1, 1), the badge's own top right corner lands on the screen's
    // corner.
    badge.pivot = {1, 1};
    RectTransform& bar = UIFactory::CreateStretched(canvas->gameObject(), "Bar");
    bar.anchorMax = {1, 0};
    bar.Stretch(20, 20, 0, 0);
    // Set after Stretch so that these values win. With both vertical anchors at 0 the bar no
    // longer follows the screen's height, and sizeDelta.y alone makes it 80 units high.
    bar.anchorMax.y = 0;
    bar.sizeDelta.y = 80;
    bar.pivot = {0.5f, 0};
    bar.SetAnchoredPosition({0, 0});

    struct Case {
        int w, h;
    };
    for (const Case& c : {Case{540, 960}, Case{1200, 900}}) {
        Screen::SetSize(c.w, c.h);
        canvas->Rebuild();
        // Read after the Rebuild, since the factor belongs to the new size. Expected values
        // multiply canvas units by it: the badge's left edge is at w - 100 * s.
        const float s = canvas->ScaleFactor();
        const auto corners = badge.ScreenCorners();
        // Corner 0 is on the left edge, corner 1 on the right and corner 2 at the top right.
        EXPECT_NEAR(corners[2].x, c.w, 1e-3) << c.w;
        EXPECT_NEAR(corners[2].y, c.h, 1e-3);
        EXPECT_NEAR(corners[0].x, c.w - 100 * s, 1e-3);
        const auto barCorners = bar.ScreenCorners();
        EXPECT_NEAR(barCorners[0].x, 20 * s, 1e-3);
        EXPECT_NEAR(barCorners[1].x, c.w - 20 * s, 1e-3);
        EXPECT_NEAR(barCorners[2].y, 80 * s, 1e-3);
    }
}

TEST_F(WidgetTest, LayoutGroupsPlaceChildrenWithSpacing) {
    RectTransform& row =
        UIFactory::CreateRect(canvas->gameObject(), "Row", {0.5f, 0.5f}, {1000, 200});
    auto& h = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    h.spacing = 20;
    h.childAlignment = TextAnchor::MiddleCenter;
    RectTransform* items[3];
    for (auto*& item : items)
        item = &UIFactory::CreateRect(row.gameObject(), "Item", {0, 0}, {100, 50});
    canvas->Rebuild();
    // 3 × 100 + 2 × 20 = 340 wide, centred in 1000: starts at 330 from the row's left.
    const float left = row.rect().min.x;
    EXPECT_NEAR(items[0]->rect().min.x - left, 330, 1e-3);
    // One item and one gap further on: 330 + 100 + 20 = 450. Vertically, a 50 high item centred in
    // a 200 high row leaves 75 below it.
    EXPECT_NEAR(items[1]->rect().min.x - left, 450, 1e-3);
    EXPECT_NEAR(items[2]->rect().min.y - row.rect().min.y, 75, 1e-3);

    RectTransform& grid =
        UIFactory::CreateRect(canvas->gameObject(), "Grid", {0.5f, 0.5f}, {320, 400});
    auto& g = grid.gameObject().AddComponent<GridLayoutGroup>();
    g.cellSize = {100, 100};
    g.spacing = {10, 10};
    RectTransform* cells[4];
    for (auto*& cell : cells)
        cell = &UIFactory::CreateRect(grid.gameObject(), "Cell", {0, 0}, {1, 1});
    canvas->Rebuild();
    // Two columns fit in 320 with spacing 10 (3 would need 320: 3×100 + 2×10 = 320, so 3 fit).
    EXPECT_NEAR(cells[2]->rect().min.x - grid.rect().min.x, 220, 1e-3);
    // The fourth cell opens the second row, one cell and one gap below the top: 100 + 10 = 110.
    EXPECT_NEAR(grid.rect().max.y - cells[3]->rect().max.y, 110, 1e-3);
}

TEST_F(WidgetTest, ScrollViewDragsGlidesAndStopsAtTheEnd) {
    RectTransform& view =
        UIFactory::CreateRect(canvas->gameObject(), "View", {0.5f, 0.5f}, {600, 600});
    view.gameObject().AddComponent<UIImage>();
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    RectTransform& content =
        UIFactory::CreateRect(view.gameObject(), "Content", {0.5f, 1}, {600, 3000});
    // Anchor and pivot both at the top make anchoredPosition.y the distance scrolled: 0 at the
    // start, growing as the content moves up.
    content.pivot = {0.5f, 1};
    scroll.content = &content;
    Button& item = UIFactory::CreateButton(content.gameObject(), "Item", "", {0.5f, 1}, {600, 200},
                                           Color::White(), {0, -100});
    int clicks = 0;
    auto sub = item.onClick.Subscribe([&] { ++clicks; });
    loop.Step();

    const glm::vec2 start = CenterOf(item);
    // The gesture begins on the button, so its release would count as a click if the scroll view
    // did not take it over.
    loop.Drag(start, start + glm::vec2(0, 150), 5);
    EXPECT_EQ(clicks, 0) << "a drag is not a click";
    const float afterDrag = content.anchoredPosition().y;
    EXPECT_GT(afterDrag, 100.0f);
    // The pointer is already up, so further movement can only come from the speed the drag left
    // behind.
    loop.Step(30);
    EXPECT_GT(content.anchoredPosition().y, afterDrag) << "inertia carries on";
    // 5 is far beyond the 0 to 1 range. Content of 3000 in a view of 600 leaves 3000 - 600 = 2400
    // of travel.
    scroll.SetNormalizedPosition({0, 5});
    EXPECT_NEAR(content.anchoredPosition().y, 2400, 1e-3) << "clamped to the content's end";
}

TEST_F(WidgetTest, EmailFieldTakesTypedTextAndBackspace) {
    RectTransform& rt =
        UIFactory::CreateRect(canvas->gameObject(), "Email", {0.5f, 0.5f}, {800, 120});
    rt.gameObject().AddComponent<UIImage>();
    auto& field = rt.gameObject().AddComponent<InputField>();
    field.contentType = InputField::ContentType::Email;
    std::string ended;
    auto sub = field.onEndEdit.Subscribe([&](const std::string& s) { ended = s; });
    loop.Step();
    loop.Click(CenterOf(field));
    // Typed text needs a focused field, so the rest of the test would mean nothing without this.
    ASSERT_TRUE(field.IsFocused());
    Input::InjectText("ana (x)@mail.com");
    loop.Step();
    // The email type drops the space and both parentheses and keeps the letters between them.
    EXPECT_EQ(field.text(), "anax@mail.com");
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.sym = SDLK_BACKSPACE;
    // The event is queued here and judged after the next Step, in the same way as the typed text.
    Input::HandleEvent(back);
    loop.Step();
    EXPECT_EQ(field.text(), "anax@mail.co");
    SDL_Event enter{};
    enter.type = SDL_KEYDOWN;
    enter.key.keysym.sym = SDLK_RETURN;
    Input::HandleEvent(enter);
    loop.Step();
    EXPECT_FALSE(field.IsFocused());
    // Return both drops the focus and reports the edited text through onEndEdit.
    EXPECT_EQ(ended, "anax@mail.co");
}
