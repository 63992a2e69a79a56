#pragma once

#include "engine/Core/Rect.h"

#include <cstdint>
#include <vector>

namespace ds {

// Plans the draw calls of a run of alpha-blended 2D quads so that quads of one texture and
// clip share a call even when other quads come between them. A quad may move earlier, into
// the last call of its kind, only when it covers no pixel of any quad drawn after that call:
// quads that overlap keep their order, so the picture is the same as drawing them as given.
class QuadRegrouper {
public:
    // What a call shares: the texture and the clip rectangle (as the caller numbers them).
    struct Key {
        unsigned texture = 0;
        int clip = -1;
        bool operator==(const Key&) const = default;
    };
    // One planned call: its key and the quads it draws, as indices into the order.
    struct Call {
        Key key;
        std::size_t first = 0;
        std::size_t count = 0;
    };

    // Forgets the quads and the plan.
    void Clear();
    // Adds the next quad: its key and the pixels it can touch.
    void Add(Key key, const Rect& bounds);
    std::size_t QuadCount() const { return quads_.size(); }

    // Plans the calls; order() then lists the quads call by call.
    void Plan();
    const std::vector<Call>& Calls() const { return calls_; }
    const std::vector<std::uint32_t>& Order() const { return order_; }

private:
    struct Quad {
        Key key;
        Rect bounds;
    };
    struct Group {
        Key key;
        Rect bounds;
        std::vector<std::uint32_t> quads;
    };
    // Whether bounds shares a pixel with any quad of the group.
    bool Overlaps(const Group& group, const Rect& bounds) const;

    std::vector<Quad> quads_;
    std::vector<Group> groups_;
    std::vector<Call> calls_;
    std::vector<std::uint32_t> order_;
};

}  // namespace ds
