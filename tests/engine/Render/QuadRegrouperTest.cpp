#include "engine/Render/QuadRegrouper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ds {
namespace {

// Each quad as texture and box; the plan as the textures of its calls, in order, and every
// quad's place in the drawing order.
struct Quad {
    unsigned texture;
    Rect box;
    int clip = -1;
};

std::vector<unsigned> CallTextures(QuadRegrouper& plan, const std::vector<Quad>& quads) {
    plan.Clear();
    for (const Quad& q : quads) plan.Add({q.texture, q.clip}, q.box);
    plan.Plan();
    std::vector<unsigned> textures;
    for (const auto& call : plan.Calls()) textures.push_back(call.key.texture);
    return textures;
}

// Quads move earlier into a call of their kind only past quads they share no pixel with, so
// overlapping quads always keep their order.
TEST(QuadRegrouperTest, MergesCallsOnlyPastQuadsItDoesNotCover) {
    const Rect left{0, 0, 10, 10}, right{20, 0, 10, 10}, far{40, 0, 10, 10};
    const Rect overLeft{5, 5, 10, 10};
    const Rect besideLeft{10, 0, 10, 10};  // shares only the edge x = 10
    struct Case {
        std::string name;
        std::vector<Quad> quads;
        std::vector<unsigned> calls;
    };
    const std::vector<Case> cases = {
        {"apart", {{1, left}, {2, right}, {1, far}}, {1, 2}},
        {"a later quad over one between stays after it",
         {{1, left}, {2, right}, {1, right}},
         {1, 2, 1}},
        {"touching edges share no pixel", {{1, left}, {2, besideLeft}, {1, far}}, {1, 2}},
        {"the overlap blocks even past a call that could merge",
         {{1, far}, {2, left}, {3, right}, {1, overLeft}},
         {1, 2, 3, 1}},
        {"joins the latest call of its kind",
         {{1, left}, {2, far}, {1, right}, {2, overLeft}},
         {1, 2}},
        {"another clip is another call", {{1, left}, {1, right, 0}}, {1, 1}},
        {"an empty box overlaps nothing", {{1, left}, {2, Rect{}}, {1, Rect{3, 3, 1, 1}}}, {1, 2}},
    };
    QuadRegrouper plan;
    for (const Case& c : cases) {
        EXPECT_EQ(CallTextures(plan, c.quads), c.calls) << c.name;
        // Every quad is drawn exactly once.
        std::vector<int> seen(c.quads.size(), 0);
        for (std::uint32_t q : plan.Order()) ++seen[q];
        EXPECT_EQ(seen, std::vector<int>(c.quads.size(), 1)) << c.name;
    }
}

// Overlapping quads keep their relative order in the plan, whatever merges around them.
TEST(QuadRegrouperTest, OverlappingQuadsKeepTheirOrder) {
    // A row of labels on pills: pill (texture 1), then two glyphs (texture 2) on it, across
    // eight pills, with a last full-width bar (texture 1) over everything.
    std::vector<Quad> quads;
    for (int i = 0; i < 8; ++i) {
        const float x = i * 30.0f;
        quads.push_back({1, {x, 0, 28, 20}});
        quads.push_back({2, {x + 2, 4, 10, 12}});
        quads.push_back({2, {x + 12, 4, 10, 12}});
    }
    quads.push_back({1, {0, 8, 240, 4}});
    QuadRegrouper plan;
    EXPECT_EQ(CallTextures(plan, quads), (std::vector<unsigned>{1, 2, 1}));
    std::vector<std::size_t> position(quads.size());
    for (std::size_t i = 0; i < plan.Order().size(); ++i) position[plan.Order()[i]] = i;
    for (std::size_t a = 0; a < quads.size(); ++a) {
        for (std::size_t b = a + 1; b < quads.size(); ++b) {
            if (!quads[a].box.Intersect(quads[b].box).Empty()) {
                EXPECT_LT(position[a], position[b]) << a << " before " << b;
            }
        }
    }
}

}  // namespace
}  // namespace ds
