/*
 * Pins down how an event identifies, orders and runs its handlers. Handlers are added either as a
 * target with a member function or as a callable, and removed by that same pair or by the
 * Connection that Add returned. The later tests change the handler list from inside a handler and
 * show that a raise works on the list as it stood when the raise began.
 */
#include "engine/core/Event.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Connection;
using engine::Event;

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnValue(int value) { log->push_back(name + ":" + std::to_string(value)); }
    void OnConst(int value) const { log->push_back(name + "c:" + std::to_string(value)); }
};

TEST(EventTest, MemberHandlerAddedTwiceRunsTwiceAndRemovingOnceLeavesOne) {
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Event<int> event;
    event.Add(&a, &Listener::OnValue);
    event.Add(&a, &Listener::OnValue);
    event.Raise(1);
    // Each Remove takes away one copy and reports whether it found one, so two adds allow two
    // successful removals.
    EXPECT_TRUE(event.Remove(&a, &Listener::OnValue));
    event.Raise(2);
    EXPECT_TRUE(event.Remove(&a, &Listener::OnValue));
    EXPECT_FALSE(event.Remove(&a, &Listener::OnValue));
    event.Raise(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:1", "a:2"}));
}

TEST(EventTest, IdentityIsTargetAndMethod) {
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    Event<int> event;
    event.Add(&a, &Listener::OnValue);
    event.Add(&b, &Listener::OnValue);
    event.Add(&a, &Listener::OnConst);
    // Matches neither the same method on b nor the other method on a, so both of those still run.
    EXPECT_TRUE(event.Remove(&a, &Listener::OnValue));
    event.Raise(7);
    EXPECT_EQ(log, (std::vector<std::string>{"b:7", "ac:7"}));
}

TEST(EventTest, RemovingTheLastAddedCopyKeepsOrderOfTheRest) {
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    Event<int> event;
    event.Add(&a, &Listener::OnValue);
    event.Add(&b, &Listener::OnValue);
    event.Add(&a, &Listener::OnValue);
    // From a, b, a the last copy goes, leaving a, b; removing the first would leave b, a.
    event.Remove(&a, &Listener::OnValue);
    event.Raise(0);
    EXPECT_EQ(log, (std::vector<std::string>{"a:0", "b:0"}));
}

TEST(EventTest, LambdaRemovedByConnection) {
    Event<> event;
    int count = 0;
    Connection c = event.Add([&] { ++count; });
    event.Raise();
    EXPECT_TRUE(event.Remove(c));
    EXPECT_FALSE(event.Remove(c));
    event.Raise();
    EXPECT_EQ(count, 1);
}

TEST(EventTest, HandlersAddedWhileRaisingWaitForTheNextRaise) {
    Event<> event;
    std::vector<int> order;
    event.Add([&] {
        order.push_back(1);
        // The size test holds only on the first run; without it the second raise would add yet
        // another handler.
        if (order.size() == 1) event.Add([&] { order.push_back(2); });
    });
    event.Raise();
    EXPECT_EQ(order, (std::vector<int>{1}));
    event.Raise();
    EXPECT_EQ(order, (std::vector<int>{1, 1, 2}));
}

TEST(EventTest, HandlersRemovedWhileRaisingStillRunInThatRaiseOnly) {
    Event<> event;
    std::vector<int> order;
    // Declared before the first handler, which captures it by reference and reads it only when
    // raised, after it has been assigned.
    Connection second;
    event.Add([&] {
        order.push_back(1);
        event.Remove(second);
    });
    second = event.Add([&] { order.push_back(2); });
    event.Raise();
    event.Raise();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1}));
}

TEST(EventTest, HandlerCanRemoveItselfAndClearAllWhileRaising) {
    Event<> event;
    int runs = 0;
    Connection self;
    // The connection is assigned after Add returns, so the lambda must capture it by reference.
    self = event.Add([&] {
        ++runs;
        event.Remove(self);
    });
    event.Add([&] {
        ++runs;
        event.Clear();
    });
    event.Raise();
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(event.Empty());
    event.Raise();
    EXPECT_EQ(runs, 2);
}

TEST(EventTest, NestedRaiseRunsEveryHandlerOfItsOwnSnapshot) {
    Event<int> event;
    std::vector<int> seen;
    event.Add([&](int depth) {
        seen.push_back(depth);
        if (depth == 0) event.Raise(1);
    });
    event.Add([&](int depth) { seen.push_back(10 + depth); });
    event.Raise(0);
    // The inner raise runs both handlers (1, 11) before the outer raise reaches its second one
    // (10).
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 11, 10}));
}

}  // namespace
