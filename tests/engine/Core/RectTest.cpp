#include "engine/Core/Rect.h"

#include <gtest/gtest.h>

using ds::IntRect;
using ds::Rect;

// The edge rule: lower and left edges inside, upper and right edges outside, for both forms;
// an empty or inverted rectangle holds nothing, not even its own corner.
TEST(Rect, HoldsItsLowerEdgesButNotItsUpperOnes) {
    struct Case {
        Rect rect;
        glm::vec2 point;
        bool inside;
    };
    const Case cases[] = {
        {{10, 20, 30, 40}, {10, 20}, true},  // lower-left corner
        {{10, 20, 30, 40}, {39.99f, 59.99f}, true},
        {{10, 20, 30, 40}, {40, 30}, false},     // right edge
        {{10, 20, 30, 40}, {20, 60}, false},     // top edge
        {{10, 20, 30, 40}, {9.99f, 30}, false},  // just left of it
        {{10, 20, 0, 40}, {10, 30}, false},      // no width
        {{10, 20, -5, 40}, {8, 30}, false},      // inverted
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.rect.Contains(c.point), c.inside) << c.point.x << "," << c.point.y;
    }
    // Two rectangles sharing an edge never both hold a point on it.
    const IntRect left{0, 0, 10, 10};
    const IntRect right{10, 0, 10, 10};
    EXPECT_FALSE(left.Contains({10, 5}));
    EXPECT_TRUE(right.Contains({10, 5}));
    EXPECT_TRUE(left.Contains({0, 0}));
    EXPECT_FALSE(left.Contains({0, 10}));
}

// Overlaps, touching edges and disjoint rectangles; an empty one never widens a union.
TEST(Rect, IntersectsAndUnitesByTheSameRule) {
    struct Case {
        IntRect a, b, overlap, both;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}, {0, 0, 15, 15}},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, {0, 0, 10, 10}},  // one inside the other
        {{0, 0, 10, 10}, {10, 0, 5, 10}, {}, {0, 0, 15, 10}},          // touching: no overlap
        {{0, 0, 10, 10}, {20, 20, 5, 5}, {}, {0, 0, 25, 25}},          // apart
        {{0, 0, 10, 10}, {}, {}, {0, 0, 10, 10}},                      // empty adds nothing
        {{}, {3, 4, 0, 7}, {}, {}},                                    // both empty
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Intersect(c.b), c.overlap);
        EXPECT_EQ(c.b.Intersect(c.a), c.overlap);
        EXPECT_EQ(c.a.Union(c.b), c.both);
        EXPECT_TRUE(c.a.Intersect(c.b).Empty() || c.a.Intersect(c.b).Width() > 0);
    }
    const Rect r = Rect::FromCorners({1.5f, 2.0f}, {4.0f, 6.0f});
    EXPECT_EQ(r, (Rect{1.5f, 2.0f, 2.5f, 4.0f}));
    EXPECT_EQ(r.Size(), glm::vec2(2.5f, 4.0f));
    EXPECT_EQ(r.Center(), glm::vec2(2.75f, 4.0f));
    EXPECT_EQ((IntRect{1, 2, 3, 4}.Translated({10, 20})), (IntRect{11, 22, 3, 4}));
}
