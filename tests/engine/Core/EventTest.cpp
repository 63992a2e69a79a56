/*
 * Checks that a Subscription handle controls how long its callback stays attached to an Event,
 * including when a callback drops another one mid-Invoke or the handle outlives the event.
 */
#include "engine/Core/Event.h"

#include <gtest/gtest.h>

#include <optional>

using ds::Event;
using ds::Subscription;

TEST(Event, SubscribersRunUntilTheirHandleDies) {
    Event<int> e;
    int sum = 0;
    std::optional<Subscription> a = e.Subscribe([&](int v) { sum += v; });
    {
        Subscription b = e.Subscribe([&](int v) { sum += 10 * v; });
        // Both callbacks run: 1 + 10 * 1 = 11.
        e.Invoke(1);
        EXPECT_EQ(sum, 11);
    }
    e.Invoke(1);
    EXPECT_EQ(sum, 12);
    a.reset();
    e.Invoke(1);
    EXPECT_EQ(sum, 12);
    EXPECT_EQ(e.SubscriberCount(), 0u);
}

TEST(Event, UnsubscribingDuringInvokeIsNeverCalledAfterwards) {
    Event<> e;
    int secondCalls = 0;
    // Declared ahead of first, whose callback captures it by reference and empties it before its
    // turn.
    Subscription second;
    Subscription first = e.Subscribe([&] { second.Reset(); });
    second = e.Subscribe([&] { ++secondCalls; });
    e.Invoke();
    EXPECT_EQ(secondCalls, 0);
}

TEST(Event, HandleOutlivingTheEventIsHarmless) {
    Subscription s;
    {
        Event<> e;
        s = e.Subscribe([] {});
    }
    s.Reset();
    SUCCEED();
}
