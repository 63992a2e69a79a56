#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ds {

namespace detail {
// One subscriber slot; `active` goes false the moment it unsubscribes, even mid-invoke.
template <typename... Args>
struct EventSlot {
    std::function<void(Args...)> callback;
    bool active = true;
};
}  // namespace detail

// Ends a subscription when destroyed or reset; move-only.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> onReset) : unsubscribe(std::move(onReset)) {}
    Subscription(Subscription&& other) noexcept
        : unsubscribe(std::exchange(other.unsubscribe, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            unsubscribe = std::exchange(other.unsubscribe, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (unsubscribe)
            std::exchange(unsubscribe, {})();
    }
    bool Active() const { return static_cast<bool>(unsubscribe); }

private:
    std::function<void()> unsubscribe;
};

// A multicast event. Subscribers hold the returned Subscription; when it dies they are removed
// and never called again, even if that happens while the event is being raised.
template <typename... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() {
        for (auto& slot : *slots) slot->active = false;
    }

    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> callback) {
        auto slot = std::make_shared<detail::EventSlot<Args...>>();
        slot->callback = std::move(callback);
        slots->push_back(slot);
        std::weak_ptr<SlotList> weakList = slots;
        std::weak_ptr<detail::EventSlot<Args...>> weakSlot = slot;
        return Subscription([weakList, weakSlot] {
            auto s = weakSlot.lock();
            if (!s)
                return;
            s->active = false;
            if (auto list = weakList.lock()) {
                std::erase(*list, s);
            }
        });
    }

    // Raises the event; subscribers added during the call wait for the next one.
    void Invoke(Args... args) const {
        const SlotList snapshot = *slots;
        for (const auto& slot : snapshot) {
            if (slot->active)
                slot->callback(args...);
        }
    }

    std::size_t SubscriberCount() const { return slots->size(); }
    void Clear() {
        for (auto& slot : *slots) slot->active = false;
        slots->clear();
    }

private:
    using SlotList = std::vector<std::shared_ptr<detail::EventSlot<Args...>>>;
    std::shared_ptr<SlotList> slots = std::make_shared<SlotList>();
};

}  // namespace ds
