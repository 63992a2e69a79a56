#include "game/Other/OutlineShapes.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace game {
namespace {

// An outline is shared while it is among the kKept asked for last; past them the one asked for
// longest ago goes (its holder keeps it) and is made afresh, the same masks, when asked again.
TEST(OutlineShapesTest, KeepsTheOutlinesAskedForLast) {
    const auto first = OutlineShapes::Shared(CanvasShape::Heart, 40, 30);
    const auto recent = OutlineShapes::Shared(CanvasShape::Star, 40, 30);
    EXPECT_EQ(OutlineShapes::Shared(CanvasShape::Heart, 40, 30), first);
    for (std::size_t i = 0; i + 1 < OutlineShapes::kKept; ++i) {
        OutlineShapes::Shared(CanvasShape::Circle, 20 + static_cast<int>(i), 12);
        EXPECT_EQ(OutlineShapes::Shared(CanvasShape::Star, 40, 30), recent) << i;
    }
    const auto again = OutlineShapes::Shared(CanvasShape::Heart, 40, 30);
    EXPECT_NE(again, first) << "made afresh";
    EXPECT_EQ(again->outline.alpha, first->outline.alpha);
    EXPECT_EQ(again->mask.alpha, first->mask.alpha);
}

}  // namespace
}  // namespace game
