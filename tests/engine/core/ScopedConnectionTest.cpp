#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/SignalBus.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace {

using engine::Event;
using engine::ScopedConnection;
using engine::ScopedConnections;
using Log = std::vector<std::string>;

struct Listener {
    Log* log;
    std::string name;
    void OnValue(int value) { log->push_back(name + ":" + std::to_string(value)); }
};

// Keeps its connection as a member, the way components do.
struct Holder {
    Holder(Event<int>& event, Log& log, std::string name) : listener{&log, std::move(name)} {
        connection = event.Connect(&listener, &Listener::OnValue);
    }
    Listener listener;
    ScopedConnection connection;
};

TEST(ScopedConnectionTest, EndsWithItsHolderAndRemovesExactlyItsHandler) {
    Log log;
    Event<int> event;
    Listener plain{&log, "plain"};
    event.Add(&plain, &Listener::OnValue);
    auto a = std::make_unique<Holder>(event, log, "a");
    Holder b(event, log, "b");
    // The same target and method added by hand stays when the connection ends.
    event.Add(&b.listener, &Listener::OnValue);
    event.Raise(1);
    a.reset();
    EXPECT_EQ(event.Count(), 3);
    b.connection.Reset();
    EXPECT_FALSE(b.connection);
    b.connection.Reset();  // twice is harmless
    event.Raise(2);
    EXPECT_EQ(log, (Log{"plain:1", "a:1", "b:1", "b:1", "plain:2", "b:2"}));
}

TEST(ScopedConnectionTest, MovedConnectionEndsOnceWhereItLandsAndAssigningEndsTheOldOne) {
    Log log;
    Event<int> event;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    ScopedConnection moved;
    {
        ScopedConnection first = event.Connect(&a, &Listener::OnValue);
        moved = std::move(first);
        EXPECT_FALSE(first);
    }
    event.Raise(1);
    moved = event.Connect(&b, &Listener::OnValue);
    event.Raise(2);
    ScopedConnections list;
    list += std::move(moved);
    list += event.Connect([&log](int v) { log.push_back("l:" + std::to_string(v)); });
    event.Raise(3);
    list.Clear();
    event.Raise(4);
    EXPECT_TRUE(event.Empty());
    EXPECT_EQ(log, (Log{"a:1", "b:2", "b:3", "l:3"}));
}

// Ending during a raise keeps the event's rule: the raise going on still runs it. A connection
// destroyed during a raise is severed, since its holder is going away.
TEST(ScopedConnectionTest, EndedDuringARaiseRunsInThatRaiseButDestroyedDoesNot) {
    Log log;
    Event<int> event;
    Listener reset{&log, "reset"};
    ScopedConnection resetConnection;
    std::unique_ptr<Holder> destroyed;
    ScopedConnection ender = event.Connect([&](int v) {
        log.push_back("ender:" + std::to_string(v));
        resetConnection.Reset();
        destroyed.reset();
    });
    destroyed = std::make_unique<Holder>(event, log, "destroyed");
    resetConnection = event.Connect(&reset, &Listener::OnValue);
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(log, (Log{"ender:1", "reset:1", "ender:2"}));
    EXPECT_EQ(event.Count(), 1);
}

struct Ping {
    int value = 0;
};

class Target : public engine::Component {
public:
    void OnValue(int value) { log->push_back("event:" + std::to_string(value)); }
    void OnPing(const Ping& ping) { log->push_back("signal:" + std::to_string(ping.value)); }
    Log* log = nullptr;
};

// Raises from its own OnDestroy, in the teardown that destroyed the target before it.
class Raiser : public engine::Component {
public:
    void OnDestroy() override {
        engine::Component::OnDestroy();
        event->Raise(3);
        bus->Fire(Ping{3});
    }
    Event<int>* event = nullptr;
    engine::SignalBus* bus = nullptr;
};

// Destroying a component stops its handlers at once, before its memory goes at the end of the
// frame, even where nothing removes them.
TEST(ScopedConnectionTest, HandlerOfADestroyedComponentNeverRuns) {
    engine::Application app;
    app.scenes().Register("Test", [](engine::Scene& scene) {
        scene.CreateObject("T").AddComponent<Target>();
        scene.CreateObject("R").AddComponent<Raiser>();
    });
    app.scenes().LoadSceneAsync("Test");
    app.Step(0.1f);
    auto* target = app.scenes().activeScene()->FindComponent<Target>();
    auto* raiser = app.scenes().activeScene()->FindComponent<Raiser>();
    ASSERT_NE(target, nullptr);
    ASSERT_NE(raiser, nullptr);
    Log log;
    target->log = &log;
    Event<int> event;
    engine::SignalBus bus;
    bus.DeclareSignal<Ping>();
    raiser->event = &event;
    raiser->bus = &bus;
    // Held outside the component: only its destruction can stop the handlers.
    ScopedConnection kept = event.Connect(target, &Target::OnValue);
    ScopedConnection signal = bus.Connect(target, &Target::OnPing);
    event.Raise(1);
    engine::Destroy(target);
    engine::Destroy(raiser);
    bus.Fire(Ping{2});  // pending destroy: it is there until the frame's teardown
    app.Step(0.1f);
    event.Raise(4);  // its memory is gone: a call would be a use after free
    bus.Fire(Ping{4});
    EXPECT_EQ(log, (Log{"event:1", "signal:2"}));
}

TEST(ScopedConnectionTest, ConnectionOutlivingItsSourceEndsQuietly) {
    ScopedConnection fromEvent;
    ScopedConnection fromBus;
    Log log;
    Listener a{&log, "a"};
    {
        Event<int> event;
        engine::SignalBus bus;
        bus.DeclareSignal<Ping>();
        fromEvent = event.Connect(&a, &Listener::OnValue);
        fromBus = bus.Connect<Ping>([&log] { log.push_back("ping"); });
        EXPECT_TRUE(fromEvent);
        EXPECT_TRUE(fromBus);
    }
    EXPECT_FALSE(fromEvent);
    EXPECT_FALSE(fromBus);
    fromEvent.Reset();
    fromBus.Reset();
    EXPECT_TRUE(log.empty());
}

TEST(ScopedConnectionTest, SignalBusConnectionThroughAnInnerBusEndsOnTheOuterBus) {
    engine::SignalBus outer;
    outer.DeclareSignal<Ping>();
    engine::SignalBus inner(&outer);
    Log log;
    ScopedConnections list;
    list += inner.Connect<Ping>([&log](const Ping& p) { log.push_back(std::to_string(p.value)); });
    EXPECT_EQ(outer.SubscriberCount<Ping>(), 1);
    outer.Fire(Ping{1});
    list.Clear();
    EXPECT_EQ(outer.SubscriberCount<Ping>(), 0);
    outer.Fire(Ping{2});
    EXPECT_EQ(log, (Log{"1"}));
}

TEST(ScopedConnectionTest, RaisingConnectedHandlersAllocatesNothing) {
    Log log;
    Event<int> event;
    engine::SignalBus bus;
    bus.DeclareSignal<Ping>();
    int sum = 0;
    Listener a{&log, "a"};
    ScopedConnection member = event.Connect(&a, &Listener::OnValue);
    member.Reset();
    ScopedConnection callable = event.Connect([&sum](int v) { sum += v; });
    ScopedConnection signal = bus.Connect<Ping>([&sum](const Ping& p) { sum += p.value; });
    test_support::AllocationCounter counter;
    event.Raise(2);
    bus.Fire(Ping{3});
    EXPECT_EQ(counter.Stop(), 0);
    EXPECT_EQ(sum, 5);
}

}  // namespace
