/*
 * Checks three UI helpers: price text grouped by culture, the number of placeholder items that
 * fill a grid, and the lookup of the root canvas. The first and the count are tested as tables of
 * cases; the others build objects inside a test loop.
 */
#include "game/Utils/UIUtils.h"

#include "engine/Core/GameObject.h"
#include "engine/Platform/NumberFormat.h"
#include "engine/Testing/TestLoop.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/UIFactory.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(UIUtilsTest, FormatPriceGroupsDigitsByCulture) {
    struct Case {
        const char* culture;
        std::int64_t price;
        const char* shown;
    };
    for (const Case& c : {
             Case{"en", 0, "0"},
             Case{"en", 999, "999"},
             Case{"en", 1200, "1,200"},
             Case{"en", 22000, "22,000"},
             Case{"en", 1234567, "1,234,567"},
             Case{"de", 1200, "1.200"},
             Case{"de", 1234567, "1.234.567"},
         }) {
        // The culture is global state that FormatPrice reads, so it is set before each case.
        ds::NumberFormat::SetCulture(c.culture);
        EXPECT_EQ(UIUtils::FormatPrice(c.price), c.shown) << c.culture << " " << c.price;
    }
    ds::NumberFormat::SetCulture("");
}

TEST(UIUtilsTest, ComingSoonCompletesTheLastRowThenAddsFullRows) {
    struct Case {
        int children;
        int lines;
        int added;
    };
    // Rows hold three items. Seven items need 2 to reach 9, and one extra line adds 3, giving 5;
    // nine items with no extra line need none.
    for (const Case& c : {Case{7, 1, 5}, Case{9, 0, 0}, Case{0, 2, 6}, Case{1, 0, 2}, Case{8, 0, 1},
                          Case{3, 1, 3}}) {
        EXPECT_EQ(UIUtils::ComingSoonCount(c.children, c.lines), c.added)
            << c.children << " items, " << c.lines << " lines";
    }

    ds::TestLoop loop;
    ds::GameObject& panel = ds::GameObject::Create("ItemsPanel");
    for (int i = 0; i < 7; ++i) ds::GameObject::Create("Item", &panel);
    UIUtils::AddComingSoonItems(
        panel, [](ds::GameObject&) {}, 1);
    EXPECT_EQ(panel.ChildCount(), 12u);
    // Index 11 is the last of the twelve children, so the placeholders come after the seven real
    // items.
    EXPECT_EQ(panel.GetChild(11)->name(), "ComingSoon");
}

TEST(UIUtilsTest, RootCanvasIsTheParentlessOneNamedUiOrCanvas) {
    ds::TestLoop loop;
    ds::Canvas& nested =
        ds::UIFactory::CreateCanvas("Canvas", 0, &ds::GameObject::Create("Holder"));
    ds::UIFactory::CreateCanvas("Popups", 1);
    // Neither canvas qualifies yet: the one named Canvas has a parent, and the parentless one is
    // called Popups.
    EXPECT_EQ(UIUtils::GetRootCanvas(), nullptr);
    ds::Canvas& root = ds::UIFactory::CreateCanvas("UI", 2);
    loop.Step();
    EXPECT_EQ(UIUtils::GetRootCanvas(), &root);
    EXPECT_NE(UIUtils::GetRootCanvas(), &nested);
}

}  // namespace
}  // namespace game
