/*
 * Checks signal declaration, subscription, firing and forwarding, first on a bare SignalBus and
 * then on the buses owned by project, scene and unit contexts. A bus without its own declaration
 * of a signal passes fires and subscriptions to its parent, so a signal travels outward to the
 * context that declares it. Handlers write to the shared Journal, whose order shows who heard
 * what. The context tests also unload scenes and destroy objects, to show that subscriptions end
 * with their owners.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/ObjectContext.hpp"
#include "engine/di/ProjectContext.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/di/SignalBus.hpp"
#include "tests/engine/di/DiTestSupport.hpp"

namespace {

using namespace engine;
using di_test::DiFixture;
using di_test::FunctionInstaller;
using di_test::Journal;
using di_test::Wants;

struct WaveStarted {
    int wave = 0;
};
// No bus declares this one, so it serves as the undeclared signal.
struct WaveCompleted {};
struct CurrencyChanged {
    int amount = 0;
};
// Declared by the scene alone, to show that a project bus does not look inward.
struct BattleEnded {};
struct ButtonPressed {
    int id = 0;
};

// A plain class, not a Component, with one handler for each member form: taking the signal, const,
// and taking nothing.
class Listener {
public:
    explicit Listener(std::string name) : name(std::move(name)) {}
    void OnWave(const WaveStarted& s) { Journal().push_back(name + ":" + std::to_string(s.wave)); }
    void OnWaveConst(const WaveStarted& s) const {
        // The extra "c" tells the const handler apart, so a listener named "c" logs "cc:3" for
        // wave 3.
        Journal().push_back(name + "c:" + std::to_string(s.wave));
    }
    void OnAny() { Journal().push_back(name + ":any"); }
    std::string name;
};

// Works on a bus with no parent, application or context. The log is declared before the bus and so
// outlives it.
class DiSignalBusTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    CapturingLogSink log;
    SignalBus bus;
};

struct NoSubscriberCase {
    const char* label;
    SignalOptions options;
    // When true, the signal is made optional through the returned declaration instead of through
    // options.
    bool fluentOptional;
    // The complete expected debug output; empty means that the fire must stay silent.
    std::vector<std::string> debugLines;
};

class DiSignalNoSubscriberTest : public DiSignalBusTest,
                                 public ::testing::WithParamInterface<NoSubscriberCase> {};

TEST_P(DiSignalNoSubscriberTest, FiringWithNoSubscriberLogsAtDebugOnlyAndOnlyWhenExpected) {
    const NoSubscriberCase& c = GetParam();
    SignalDeclaration declaration = bus.DeclareSignal<WaveStarted>(c.options);
    // Changes the declaration after it was made but before the fire, which must respect it.
    if (c.fluentOptional) declaration.OptionalSubscriber();
    bus.Fire(WaveStarted{1});
    EXPECT_TRUE(log.Lines(LogLevel::Info).empty());
    EXPECT_EQ(log.Lines(LogLevel::Debug), c.debugLines);
}

// An unnamed signal is reported by its type name, and options.name replaces that. Either way of
// making it optional silences the message.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiSignalNoSubscriberTest,
    ::testing::Values(
        NoSubscriberCase{"Required",
                         {},
                         false,
                         {"Signal '(anonymous namespace)::WaveStarted' fired with no subscriber."}},
        NoSubscriberCase{"RequiredNamed",
                         {.name = "Wave started"},
                         false,
                         {"Signal 'Wave started' fired with no subscriber."}},
        NoSubscriberCase{"OptionalByOptions", {.optional = true}, false, {}},
        NoSubscriberCase{"OptionalFluent", {}, true, {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DiSignalBusTest, UndeclaredSignalsAreReportedAndDoNothing) {
    Listener a("a");
    bus.Fire(WaveCompleted{});
    // A refused subscription still returns a Connection, which tests false.
    const Connection failed = bus.Subscribe(&a, &Listener::OnWave);
    EXPECT_FALSE(failed);
    EXPECT_EQ(log.Lines(LogLevel::Error),
              (std::vector<std::string>{
                  "Signal '(anonymous namespace)::WaveCompleted' was fired but is not declared in "
                  "this context or an outer one; ignored.",
                  "Signal '(anonymous namespace)::WaveStarted' was subscribed to but is not "
                  "declared in this context or an outer one; ignored."}));
    // Declaring the signal later does not revive the refused subscription, so wave 2 reaches
    // nobody.
    bus.DeclareSignal<WaveStarted>();
    bus.Fire(WaveStarted{2});
    EXPECT_TRUE(Journal().empty());
}

TEST_F(DiSignalBusTest, EveryHandlerFormRunsInSubscriptionOrderAndIsRemovedByItsIdentity) {
    Listener a("a");
    Listener b("b");
    // Const on purpose: subscribing it needs the const handler form.
    const Listener c("c");
    bus.DeclareSignal<WaveStarted>();
    bus.Subscribe(&a, &Listener::OnWave);
    // OnAny has no signal parameter to deduce the type from, so it is named explicitly.
    bus.Subscribe<WaveStarted>(&b, &Listener::OnAny);
    const Connection lambda = bus.Subscribe<WaveStarted>(
        [](const WaveStarted& s) { Journal().push_back("lambda:" + std::to_string(s.wave)); });
    bus.Subscribe<WaveStarted>([] { Journal().push_back("lambda:any"); });
    bus.Subscribe(&c, &Listener::OnWaveConst);
    // The same object and method again: duplicates are kept, hence the count of 6 and a second
    // "a:3" at the end.
    bus.Subscribe(&a, &Listener::OnWave);
    EXPECT_EQ(bus.SubscriberCount<WaveStarted>(), 6);
    bus.Fire(WaveStarted{3});
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"a:3", "b:any", "lambda:3", "lambda:any", "cc:3", "a:3"}));

    Journal().clear();
    // One call removes one copy. The later "a:0" comes first in the journal, which shows that the
    // earlier subscription is the one left.
    EXPECT_TRUE(bus.Unsubscribe(&a, &Listener::OnWave));  // the copy subscribed last
    EXPECT_TRUE(bus.Unsubscribe(lambda));
    EXPECT_TRUE(bus.Unsubscribe<WaveStarted>(&b, &Listener::OnAny));
    // Removing something already gone returns false and, as checked at the end, logs no warning.
    EXPECT_FALSE(bus.Unsubscribe<WaveStarted>(&b, &Listener::OnAny));
    EXPECT_FALSE(bus.Unsubscribe(lambda));
    // Fires a default-constructed WaveStarted, so wave is 0. Three of the six handlers remain.
    bus.Fire<WaveStarted>();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a:0", "lambda:any", "cc:0"}));
    EXPECT_TRUE(log.Lines(LogLevel::Warning).empty());
}

TEST_F(DiSignalBusTest, SubscribingAndUnsubscribingWhileFiringTakeEffectFromTheNextFire) {
    Listener b("b");
    bool changed = false;
    bus.DeclareSignal<WaveStarted>();
    bus.Subscribe<WaveStarted>([&] {
        Journal().push_back("first");
        // The handler runs again on the second fire; the flag makes it change the subscriptions
        // just once.
        if (changed) return;
        changed = true;
        bus.Unsubscribe(&b, &Listener::OnWave);
        bus.Subscribe<WaveStarted>([] { Journal().push_back("late"); });
    });
    bus.Subscribe(&b, &Listener::OnWave);
    bus.Fire(WaveStarted{1});
    bus.Fire(WaveStarted{2});
    // In fire 1, b is still called although it was just removed, and "late" is not. In fire 2 it
    // is the other way round.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"first", "b:1", "first", "late"}));
}

TEST_F(DiSignalBusTest, AnOuterDeclarationIsReachedThroughAnInnerBusAndAnInnerOneHidesIt) {
    SignalBus inner(&bus);
    Listener outerListener("outer");
    Listener innerListener("inner");
    bus.DeclareSignal<WaveStarted>();
    bus.Subscribe(&outerListener, &Listener::OnWave);
    inner.Subscribe(&innerListener, &Listener::OnWave);  // forwarded to the outer bus
    inner.Fire(WaveStarted{1});
    bus.Fire(WaveStarted{2});
    // The subscription forwarded earlier stays on the outer bus and does not move to this new
    // declaration.
    inner.DeclareSignal<WaveStarted>();
    inner.Fire(WaveStarted{3});  // now the inner declaration, with no subscriber
    EXPECT_EQ(Journal(), (std::vector<std::string>{"outer:1", "inner:1", "outer:2", "inner:2"}));
    // The single debug line comes from wave 3, which found the inner declaration without
    // subscribers.
    EXPECT_EQ(log.Count(LogLevel::Debug), 1);
    // Takes back what inner had placed on the outer bus, so the count there falls from 2 to 1.
    inner.RemoveForwarded();
    EXPECT_EQ(bus.SubscriberCount<WaveStarted>(), 1);
}

// Being a component, it can be destroyed with its scene object while still subscribed. Entries
// start with name(), which tells the two objects apart.
class Ear : public Component {
public:
    void OnWave(const WaveStarted& s) {
        Journal().push_back(name() + ":" + std::to_string(s.wave));
    }
};

class DiSignalContextTest : public DiFixture {};

TEST_F(DiSignalContextTest, ASubscriberDestroyedWithoutUnsubscribingIsSkipped) {
    // A local bus, separate from the scene's, so nothing but the bus itself deals with the
    // destroyed subscriber.
    SignalBus bus;
    bus.DeclareSignal<WaveStarted>();
    Scene& scene = LoadWithContext("Battle", [](Context&) {});
    Ear& gone = scene.CreateObject("Gone").AddComponent<Ear>();
    Ear& kept = scene.CreateObject("Kept").AddComponent<Ear>();
    bus.Subscribe(&gone, &Ear::OnWave);
    bus.Subscribe(&kept, &Ear::OnWave);
    Destroy(&gone.sceneObject());
    app.Step(di_test::kFrame);
    bus.Fire(WaveStarted{4});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Kept:4"}));
    bus.Subscribe<WaveStarted>([] {});  // subscribing drops the dead one
    // Kept and the new lambda; with the dead entry still stored it would be 3.
    EXPECT_EQ(bus.SubscriberCount<WaveStarted>(), 2);
}

// Lives in the project context and sums the amounts, so its total shows which fires arrived.
// Inject must run before Initialize, which uses the bus stored there.
class Wallet : public InitializeStep {
public:
    void Inject(Resolver& resolver) { bus = resolver.Resolve<SignalBus>(); }
    void Initialize() override { bus->Subscribe(this, &Wallet::OnCurrency); }
    void OnCurrency(const CurrencyChanged& c) { total += c.amount; }
    SignalBus* bus = nullptr;
    int total = 0;
};

// A scene service listening to a project signal with a lambda that outlives nothing.
class Tally {
public:
    void Inject(Resolver& resolver) {
        // The returned Connection is dropped, so nothing here unsubscribes; the entry goes when
        // the scene's bus takes back what it forwarded.
        resolver.Resolve<SignalBus>()->Subscribe<CurrencyChanged>(
            [] { Journal().push_back("tally"); });
    }
};

// Reports which bus its context hands out: the scene's for a scene object, the unit's own for a
// unit with an ObjectContext.
class BusUser : public Wants<SignalBus> {};

TEST_F(DiSignalContextTest, SceneFiresReachProjectSubscribersAndForwardedOnesEndWithTheScene) {
    FunctionInstaller projectInstaller([](Context& c) {
        c.DeclareSignal<CurrencyChanged>();
        c.BindNewWithInterfaces<Wallet, InitializeStep>();
    });
    // Created before the scene loads, so that the scene's bus gets the project's bus as its
    // parent.
    ProjectContext& project = ProjectContext::Create(
        app.scenes(), [&](ProjectContext& p) { p.installers.push_back(&projectInstaller); });
    const ObjectTemplate unit{"Unit", [](SceneObject& root) {
                                  root.AddComponent<ObjectContext>();
                                  root.AddComponent<BusUser>();
                              }};
    BusUser* chest = nullptr;
    Scene& scene = LoadWithContext(
        "Battle",
        [](Context& c) {
            c.DeclareSignal<BattleEnded>();
            c.BindNewWithInterfaces<Tally>();
        },
        [&](Scene& s) { chest = &s.CreateObject("Chest").AddComponent<BusUser>(); });
    auto* sceneContext = dynamic_cast<SceneContext*>(scene.injector());
    ASSERT_NE(sceneContext, nullptr);
    SignalBus& projectBus = project.context().signalBus();
    SignalBus& sceneBus = sceneContext->context().signalBus();
    ASSERT_EQ(chest->got, &sceneBus);
    EXPECT_EQ(sceneBus.parent(), &projectBus);
    SceneObject* spawned = Spawn(unit);
    ASSERT_NE(spawned, nullptr);
    SignalBus* unitBus = spawned->GetComponent<BusUser>()->got;
    EXPECT_EQ(unitBus, &spawned->GetComponent<ObjectContext>()->context().signalBus());
    // The chain is now unit to scene to project, one link per context.
    EXPECT_EQ(unitBus->parent(), &sceneBus);

    Wallet* wallet = project.context().Resolve<Wallet>();
    ASSERT_NE(wallet, nullptr);
    // Neither the scene nor the unit declares CurrencyChanged, so 5 climbs one level and 2 climbs
    // two. Wallet adds up to 7, and Tally hears both.
    chest->got->Fire(CurrencyChanged{5});
    unitBus->Fire(CurrencyChanged{2});
    EXPECT_EQ(wallet->total, 7);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"tally", "tally"}));

    // The project cannot see the scene's signals.
    projectBus.Fire(BattleEnded{});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "BattleEnded' was fired but is not declared"));

    Journal().clear();
    // Replaces "Battle", so chest, spawned, unitBus and sceneBus must not be used from here on.
    Load("Menu", [](Scene&) {});
    projectBus.Fire(CurrencyChanged{1});
    // Wallet belongs to the project and keeps listening: 7 + 1 = 8. The tally entry is gone,
    // leaving one subscriber.
    EXPECT_EQ(wallet->total, 8);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(projectBus.SubscriberCount<CurrencyChanged>(), 1);
}

// A unit's service that listens to a scene signal through the unit's own bus.
class UnitListener {
public:
    void Inject(Resolver& resolver) {
        // The lambda captures this, so the subscription has to end before the service is freed.
        // The unit declares no WaveStarted, so it is stored on the scene's bus.
        resolver.Resolve<SignalBus>()->Subscribe<WaveStarted>([this](const WaveStarted& s) {
            Journal().push_back(name + " heard " + std::to_string(s.wave));
        });
    }
    std::string name = "unit";
};

TEST_F(DiSignalContextTest, AUnitsForwardedSubscriptionsEndWithItAndWithItsScene) {
    const ObjectTemplate unit{"Unit", [](SceneObject& root) {
                                  root.AddComponent<ObjectContext>();
                                  root.AddComponent<di_test::FunctionComponentInstaller>().install =
                                      [](Context& c) { c.BindNewWithInterfaces<UnitListener>(); };
                              }};
    Scene& scene = LoadWithContext("Battle", [](Context& c) { c.DeclareSignal<WaveStarted>(); });
    // The reference is good only until "Menu" replaces this scene.
    SignalBus& sceneBus = dynamic_cast<SceneContext*>(scene.injector())->context().signalBus();
    SceneObject* first = Spawn(unit);
    ASSERT_NE(first, nullptr);
    sceneBus.Fire(WaveStarted{1});
    Destroy(first);
    app.Step(di_test::kFrame);
    sceneBus.Fire(WaveStarted{2});
    // Wave 2 is fired after the unit is gone, so just wave 1 was heard.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"unit heard 1"}));
    EXPECT_EQ(sceneBus.SubscriberCount<WaveStarted>(), 0);
    // Unloading frees the scene's bus and the unit's in one go: the unit's subscription must be
    // gone from the scene's bus before either is freed.
    ASSERT_NE(Spawn(unit), nullptr);
    // Confirms that there is a forwarded subscription for the unload to remove; without it the
    // last step would prove nothing.
    EXPECT_EQ(sceneBus.SubscriberCount<WaveStarted>(), 1);
    Load("Menu", [](Scene&) {});
    EXPECT_TRUE(Errors().empty());
}

// Pairs its subscription with the object's life: it subscribes in OnCreate, which needs the
// injected bus, and removes the same object and method in OnDestroy.
class Button : public Component {
public:
    void Inject(Resolver& resolver) override { bus = resolver.Resolve<SignalBus>(); }
    void OnCreate() override { bus->Subscribe(this, &Button::OnPressed); }
    void OnDestroy() override { bus->Unsubscribe(this, &Button::OnPressed); }
    void OnPressed(const ButtonPressed& p) {
        Journal().push_back(name() + " heard " + std::to_string(p.id));
    }
    SignalBus* bus = nullptr;
};

// Two scenes in turn declare the same signal under one project context, and neither declaration
// may clash with the other or reach the project.
TEST_F(DiSignalContextTest, ASignalDeclaredByEachSceneWorksInEach) {
    ProjectContext& project = ProjectContext::Create(app.scenes());
    const auto declare = [](Context& c) { c.DeclareSignal<ButtonPressed>(); };
    Scene& menu = LoadWithContext(
        "Menu", declare, [](Scene& s) { s.CreateObject("MenuButton").AddComponent<Button>(); });
    // Fired on the button's own bus while "Menu" is loaded; the menu reference is not used after
    // the next load.
    menu.FindComponent<Button>()->bus->Fire(ButtonPressed{1});
    Scene& battle = LoadWithContext(
        "Battle", declare, [](Scene& s) { s.CreateObject("BattleButton").AddComponent<Button>(); });
    battle.FindComponent<Button>()->bus->Fire(ButtonPressed{2});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"MenuButton heard 1", "BattleButton heard 2"}));
    EXPECT_TRUE(Errors().empty());
    // The project never declared the signal, so this fire is refused. Errors were empty just
    // before, which makes this the single one.
    project.context().signalBus().Fire(ButtonPressed{3});
    EXPECT_EQ(Errors().size(), 1u);
}

}  // namespace
