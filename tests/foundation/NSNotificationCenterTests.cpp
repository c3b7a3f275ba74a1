/*
 * Checks how long observers live in NSNotificationCenter: delivery by name, removal by token,
 * removal of a later observer from inside a callback, and ending an observation by dropping the
 * token.
 */
#include <Foundation/Foundation.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(NSNotificationCenter, DeliversByNameUntilTheObserverIsRemoved) {
    NSNotificationCenter center;
    std::vector<std::string> seen;
    auto a = center.addObserverForName(
        "a", [&](const NSNotification& n) { seen.push_back("a:" + n.name); });
    auto b = center.addObserverForName("b", [&](const NSNotification&) { seen.push_back("b"); });
    center.postNotificationName("a");
    center.postNotificationName("b");
    center.removeObserver(a);
    center.postNotificationName("a");
    EXPECT_EQ(seen, (std::vector<std::string>{"a:a", "b"}));
    // Removal also drops the name's observer count to zero, while other names keep theirs.
    EXPECT_EQ(center.observerCount("a"), 0u);
    EXPECT_EQ(center.observerCount("b"), 1u);
}

TEST(NSNotificationCenter, AnObserverRemovedDuringDeliveryIsNotCalledAfterwards) {
    NSNotificationCenter center;
    std::shared_ptr<NSObject> second;
    int firstCalls = 0, secondCalls = 0;
    // first is registered before second, so it runs first and removes second while the
    // notification is still being delivered.
    auto first = center.addObserverForName("n", [&](const NSNotification&) {
        ++firstCalls;
        center.removeObserver(second);
    });
    second = center.addObserverForName("n", [&](const NSNotification&) { ++secondCalls; });
    center.postNotificationName("n");
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
}

TEST(NSNotificationCenter, ReleasingTheTokenEndsTheObservation) {
    NSNotificationCenter center;
    int calls = 0;
    auto token = center.addObserverForName("n", [&](const NSNotification&) { ++calls; });
    // There is no removeObserver call; releasing the last reference alone must stop delivery.
    token.reset();
    center.postNotificationName("n");
    EXPECT_EQ(calls, 0);
}

} // namespace
