// Listeners of a signal: called in order, dropped with their owner or their connection.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Signal.h"

namespace {

// Checks the two ways to listen to a signal: AddListener, optionally tied to an owner's Life(),
// and Connect, which hands back a Connection that holds the listener. Invoke runs whoever is still
// attached, and listenerCount shows that dropped listeners have left the list and are not merely
// skipped.
TEST(Signal, ListenersAreCalledInTheOrderAdded) {
    platform::Signal<int> signal;
    std::vector<int> calls;
    signal.AddListener([&](int v) { calls.push_back(v); });
    // The result has to be kept: a discarded Connection would take its listener with it, leaving
    // calls as {2}.
    const auto b = signal.Connect([&](int v) { calls.push_back(10 * v); });
    signal.Invoke(2);
    EXPECT_EQ(calls, (std::vector<int>{2, 20}));
    EXPECT_EQ(signal.listenerCount(), 2u);
}

TEST(Signal, AnOwnersListenerGoesWithTheOwner) {
    platform::Signal<> signal;
    int calls = 0;
    auto owner = std::make_unique<platform::Living>();
    signal.AddListener(owner->Life(), [&] { ++calls; });
    signal.Invoke();
    owner.reset();
    EXPECT_EQ(signal.listenerCount(), 0u);
    signal.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST(Signal, AConnectionsListenerGoesWithTheConnection) {
    platform::Signal<> signal;
    int calls = 0;
    {
        const platform::Connection connection = signal.Connect([&] { ++calls; });
        EXPECT_TRUE(connection.Connected());
        signal.Invoke();
    }
    signal.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(signal.listenerCount(), 0u);
}

TEST(Signal, AMovedConnectionKeepsTheListenerAndReplacingOneDropsTheOld) {
    platform::Signal<> signal;
    std::vector<std::string> calls;
    platform::Connection held = signal.Connect([&] { calls.push_back("first"); });
    platform::Connection moved = std::move(held);
    signal.Invoke();
    // Assigning over a live connection releases its listener first, so the second Invoke adds
    // "second" alone. Had "first" survived, it would appear twice.
    moved = signal.Connect([&] { calls.push_back("second"); });
    signal.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST(Signal, AListenerDisconnectedDuringACallIsNotCalledAfterIt) {
    platform::Signal<> signal;
    int later = 0;
    // Declared before first because that lambda captures it by reference, and connected after it
    // so that it comes later in the call order.
    platform::Connection second;
    const platform::Connection first = signal.Connect([&] { second.Disconnect(); });
    second = signal.Connect([&] { ++later; });
    signal.Invoke();
    EXPECT_EQ(later, 0);
}

}  // namespace
