/*
 * Keeps a list of callbacks and calls each live one when the event is raised. Subscribe stores a
 * shared entry and returns a subscription whose closure marks that entry dead and erases it. The
 * closure holds weak pointers, so running it after the event is gone does nothing.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace game {

// Removes its handler from the event when destroyed; move-only. Safe to outlive the event.
class SignalSubscription {
public:
    SignalSubscription() = default;
    explicit SignalSubscription(std::function<void()> removeHandler)
        : remove(std::move(removeHandler)) {}
    // The source is set to null explicitly, since a moved-from std::function has no guaranteed
    // state and its destructor could otherwise remove the handler.
    SignalSubscription(SignalSubscription&& other) noexcept
        : remove(std::exchange(other.remove, nullptr)) {}
    SignalSubscription& operator=(SignalSubscription&& other) noexcept {
        if (this != &other) {
            Unsubscribe();
            remove = std::exchange(other.remove, nullptr);
        }
        return *this;
    }
    SignalSubscription(const SignalSubscription&) = delete;
    SignalSubscription& operator=(const SignalSubscription&) = delete;
    ~SignalSubscription() { Unsubscribe(); }

    void Unsubscribe() {
        // The member is emptied before the call, so a second Unsubscribe, or the destructor later,
        // finds nothing to run.
        if (remove)
            std::exchange(remove, nullptr)();
    }

private:
    std::function<void()> remove;
};

// A multicast event. Handlers removed while it is being raised are not called afterwards;
// handlers added while it is being raised wait for the next Invoke.
template <typename... Args>
class SignalEvent {
public:
    SignalEvent() = default;
    SignalEvent(const SignalEvent&) = delete;
    SignalEvent& operator=(const SignalEvent&) = delete;

    [[nodiscard]] SignalSubscription Subscribe(std::function<void(Args...)> handler) {
        auto entry = std::make_shared<Entry>(Entry{std::move(handler), true});
        handlers->push_back(entry);
        std::weak_ptr<List> list = handlers;
        std::weak_ptr<Entry> weakEntry = entry;
        return SignalSubscription([list, weakEntry] {
            auto locked = list.lock();
            auto removed = weakEntry.lock();
            if (!locked || !removed)
                return;
            removed->alive = false;
            locked->erase(std::remove(locked->begin(), locked->end(), removed), locked->end());
        });
    }

    void Invoke(Args... args) {
        // The copy keeps iteration valid while handlers change the list. If the first handler
        // removes the second, the second is still in the copy, but its cleared alive flag skips
        // it.
        const List snapshot = *handlers;
        for (const auto& entry : snapshot) {
            if (entry->alive)
                entry->handler(args...);
        }
    }

    std::size_t SubscriberCount() const { return handlers->size(); }

private:
    struct Entry {
        std::function<void(Args...)> handler;
        bool alive;
    };
    using List = std::vector<std::shared_ptr<Entry>>;
    std::shared_ptr<List> handlers = std::make_shared<List>();
};

}  // namespace game
