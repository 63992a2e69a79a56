#pragma once

#include "engine/Tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace ds {

// A timeline of tweens and callbacks placed at times; it plays as one tween with its own delay,
// loops and callbacks. Members take their start values when the timeline first reaches them;
// a member's own delay places it that much later, and the sequence's clock drives them all.
// A member whose target dies is muted; the timeline keeps its length and its other members.
class Sequence final : public Tween {
public:
    Sequence();

    // Places a tween that has not run yet; false (and nothing changes) when it cannot join:
    // already running, killed, in another sequence, or this sequence has started.
    bool Insert(double at, std::shared_ptr<Tween> tween);
    // At the current end of the timeline.
    bool Append(std::shared_ptr<Tween> tween);
    // At the start time of the tween placed last, so both run together.
    bool Join(std::shared_ptr<Tween> tween);
    void InsertCallback(double at, std::function<void()> callback);
    void AppendCallback(std::function<void()> callback);
    // Lengthens the timeline by an empty gap.
    void AppendInterval(double seconds);

    double Duration() const override;
    std::size_t MemberCount() const { return items.size(); }

protected:
    void Render(double fraction) override;
    void OnRewind() override;

private:
    struct Item {
        double at = 0.0;
        std::shared_ptr<Tween> tween;  // null for a callback
        std::function<void()> callback;
        bool fired = false;
    };
    bool CanAdopt(const Tween& tween) const;
    void Place(Item item);
    // Brings one member to the timeline time `time`; false when the sequence was killed.
    bool Visit(Item& item, double time);

    std::vector<Item> items;  // by start time, equal times in the order placed
    double gapEnd = 0.0;      // end of the last appended interval
    double lastStart = 0.0;
    double lastTime = 0.0;
};

}  // namespace ds
