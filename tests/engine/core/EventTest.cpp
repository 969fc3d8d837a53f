/*
 * Checks who hears an event, in what order and for how long. Raise works from the listeners
 * present when it starts, so changes made by a handler count from the next raise. A subscription
 * ends by hand, with its scoped connection, with the destruction of its owner, or through the
 * static reset.
 */
#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/test/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine::test {
namespace {

using ::testing::ElementsAre;

TEST(EventTest, RaiseWalksASnapshotInSubscriptionOrder) {
    engine::Event<int> event;
    std::vector<std::string> calls;
    Connection second;
    // The handler captures first by reference before Subscribe has returned it. That works because
    // the handler reads it only during Raise, when it has been assigned.
    Connection first = event.Subscribe([&](int value) {
        calls.push_back("first " + std::to_string(value));
        event.Unsubscribe(first);  // removing yourself
        event.Unsubscribe(second); // and a later listener: still called this time
        event.Subscribe([&](int) { calls.push_back("added"); });
    });
    second = event.Subscribe([&](int value) { calls.push_back("second " + std::to_string(value)); });
    event.Raise(1);
    EXPECT_THAT(calls, ElementsAre("first 1", "second 1"));
    calls.clear();
    event.Raise(2);
    EXPECT_THAT(calls, ElementsAre("added"));
}

TEST(EventTest, DuplicatesNestedRaisesAndListenerCheck) {
    engine::Event<> event;
    EXPECT_FALSE(event.HasListeners());
    int calls = 0;
    // Only the very first call raises again; without that condition the nested raises would never
    // end.
    auto handler = [&] {
        if (++calls == 1) {
            event.Raise();
        }
    };
    event.Subscribe(handler);
    event.Subscribe(handler);
    EXPECT_TRUE(event.HasListeners());
    event.Raise();
    EXPECT_EQ(calls, 4); // two listeners, the first raising both again once
}

TEST(EventTest, ScopedConnectionDisconnectsAtScopeEnd) {
    engine::Event<> event;
    int calls = 0;
    {
        ScopedConnection connection = event.SubscribeScoped([&] { ++calls; });
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(calls, 1);
}

class Listener : public Component {};

TEST(EventTest, OwnedListenersStopHearingOnceTheOwnerIsDestroyed) {
    Harness harness;
    engine::Event<> event;
    Ref<Object> object = harness.GetWorld().Create("Owner");
    Ref<Listener> listener = object->AddComponent<Listener>();
    int calls = 0;
    event.Subscribe([&] { ++calls; }, listener);
    listener->SetEnabled(false); // delivered whatever the enabled state
    event.Raise();
    harness.GetWorld().Destroy(object.Get());
    // Destroy only marks the object, and the destruction pass of this frame is what ends the
    // subscription.
    harness.RunFrames(1);
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(event.HasListeners());
}

TEST(EventTest, StaticResetClearsEveryEvent) {
    static engine::Event<> staticEvent;
    staticEvent.Subscribe([] {});
    // No event is passed in, so the reset has to find staticEvent by itself.
    StaticReset::ResetAll();
    EXPECT_FALSE(staticEvent.HasListeners());
}

} // namespace
} // namespace engine::test
