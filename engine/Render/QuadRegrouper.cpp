/*
 * Gathers keyed quads and plans the draw calls for them. Plan() puts each quad in a group, then
 * flattens the groups into a list of calls and a quad order; both hold until the next Plan() or
 * Clear().
 */
#include "engine/Render/QuadRegrouper.h"

#include <algorithm>

namespace ds {

namespace {

// How many calls back a quad looks for one of its kind; bounds the planning cost.
constexpr std::size_t kLookBack = 48;

bool Touch(const Rect& a, const Rect& b) {
    return !a.Intersect(b).Empty();
}

}  // namespace

void QuadRegrouper::Clear() {
    quads_.clear();
    groups_.clear();
    calls_.clear();
    order_.clear();
}

void QuadRegrouper::Add(Key key, const Rect& bounds) {
    quads_.push_back({key, bounds});
}

bool QuadRegrouper::Overlaps(const Group& group, const Rect& bounds) const {
    // The group's box is a cheap first test. It may also cover gaps between its quads, so a hit is
    // checked quad by quad.
    if (!Touch(group.bounds, bounds))
        return false;
    return std::any_of(group.quads.begin(), group.quads.end(),
                       [&](std::uint32_t q) { return Touch(quads_[q].bounds, bounds); });
}

void QuadRegrouper::Plan() {
    groups_.clear();
    for (std::uint32_t q = 0; q < quads_.size(); ++q) {
        const Quad& quad = quads_[q];
        // The latest call of this quad's kind that nothing drawn after it covers.
        Group* join = nullptr;
        const std::size_t stop = groups_.size() > kLookBack ? groups_.size() - kLookBack : 0;
        // Walks back from the newest group. For kinds A, B, A, the third quad joins the first call
        // if it misses B; if it overlaps B, the search stops and a new call opens.
        for (std::size_t g = groups_.size(); g-- > stop;) {
            if (groups_[g].key == quad.key) {
                join = &groups_[g];
                break;
            }
            if (Overlaps(groups_[g], quad.bounds))
                break;
        }
        if (join == nullptr) {
            groups_.push_back({quad.key, quad.bounds, {}});
            join = &groups_.back();
        }
        join->bounds = join->bounds.Union(quad.bounds);
        join->quads.push_back(q);
    }
    calls_.clear();
    order_.clear();
    for (const Group& group : groups_) {
        calls_.push_back({group.key, order_.size(), group.quads.size()});
        order_.insert(order_.end(), group.quads.begin(), group.quads.end());
    }
}

}  // namespace ds
