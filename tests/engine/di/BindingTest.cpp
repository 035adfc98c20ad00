/*
 * Checks what each kind of binding hands to the object that asks for it. A test usually loads a
 * scene with two lambdas, one that installs bindings and one that builds objects, and keeps raw
 * pointers to the built components so it can inspect them after the load. Requesting components
 * store the result in `got`, which is compared by address with the object the binding should have
 * picked. Services write their steps to the shared Journal(), which is compared as an exact
 * sequence and cleared before a second scene is loaded. Logged errors are often counted exactly
 * too, so one extra message fails such a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/Resolver.hpp"
#include "tests/engine/di/DiTestSupport.hpp"

namespace {

using namespace engine;
using di_test::DiFixture;
using di_test::FunctionComponentInstaller;
using di_test::FunctionInstaller;
using di_test::Journal;
using di_test::Wants;

// The empty components here carry no data, because the tests tell them apart by type and address
// alone.
class Manager : public Component {};
class Health : public Component {};
class Hitbox : public Component {};
// Bound as the base type while the objects carry derived attackers, so a lookup has to match by
// inheritance and not by exact type.
class AttackerBase : public Component {};
class MeleeAttacker : public AttackerBase {};
class RangedAttacker : public AttackerBase {};

// A named subclass makes the requester recognisable in an error message, as in "Controller on
// 'Scarecrow'".
class Controller : public Wants<AttackerBase> {};
class HealthBar : public Wants<Health> {};
class EnemyFeedback : public Wants<Health> {};
// Derives from EnemyFeedback without being named in a binding, which shows that a requester
// condition also covers subclasses.
class BossFeedback : public EnemyFeedback {};
class HitReceiver : public Wants<Hitbox> {};

struct UnitData {
    std::string name;
};

// Abstract, so a binding for it must name a concrete type, as FromNew<ArcadeScore>() does.
class ScoreSource {
public:
    virtual ~ScoreSource() = default;
    virtual int Score() const = 0;
};

class ScoreService : public ScoreSource {
public:
    ScoreService() { Journal().push_back("ScoreService made"); }
    // Not an override: a plain service has no component base, and the container still calls this
    // member after construction. The journal entry comes last, so "injected" means that the
    // dependencies were already requested.
    void Inject(Resolver& resolver) {
        manager = resolver.Resolve<Manager>();
        requesterWasNull = resolver.requester() == nullptr;
        Journal().push_back("ScoreService injected");
    }
    int Score() const override { return 1; }
    Manager* manager = nullptr;
    // Starts false, so finding it true also proves that Inject ran.
    bool requesterWasNull = false;
};

// Returns 2 where ScoreService returns 1, so the score tells which implementation was bound.
class ArcadeScore : public ScoreSource {
public:
    int Score() const override { return 2; }
};

// Has no Inject member, so creating it also covers services that need no injection.
class Grid {};
class Pathfinder {
public:
    // There is no default constructor, so this type is made through a factory that supplies the
    // grid.
    explicit Pathfinder(Grid* grid) : grid(grid) { Journal().push_back("Pathfinder made"); }
    Grid* grid;
};

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class DiBindingTest : public DiFixture {};

// With two managers in the scene, the one that comes first in hierarchy order must win for both
// requesters, even though it sits under an inactive folder.
TEST_F(DiBindingTest, HierarchyIsTheFirstAmongTheSceneObjectsInactiveIncludedAndShared) {
    Manager* hidden = nullptr;
    Manager* other = nullptr;
    Wants<Manager>* a = nullptr;
    Wants<Manager>* b = nullptr;
    Scene& scene = LoadWithContext(
        "Battle", [](Context& c) { c.Bind<Manager>().FromHierarchy(); },
        [&](Scene& s) {
            SceneObject& folder = s.CreateObject("Managers");
            // Skipping inactive objects would make the lookup return `other` instead of `hidden`.
            folder.SetActive(false);
            hidden = &folder.CreateChild("GameManager").AddComponent<Manager>();
            other = &s.CreateObject("OtherManager").AddComponent<Manager>();
            a = &s.CreateObject("A").AddComponent<Wants<Manager>>();
            b = &s.CreateObject("B").AddComponent<Wants<Manager>>();
        });
    EXPECT_EQ(a->got, hidden);
    EXPECT_EQ(b->got, hidden);
    EXPECT_TRUE(Errors().empty());

    // A shared component that is destroyed is looked up again.
    Destroy(&hidden->sceneObject());
    // Destruction is carried out by the frame step, so the new requester must be added after it to
    // see the manager gone.
    app.Step(di_test::kFrame);
    auto& late = scene.CreateObject("Late").AddComponent<Wants<Manager>>();
    // If the shared result were kept after its object died, this would be a dangling pointer to
    // `hidden` and not the surviving manager.
    EXPECT_EQ(late.got, other);
}

// The Health must come from the object that carries the installer, neither from the requester's
// object nor from the first match in the scene.
TEST_F(DiBindingTest, OwnObjectIsTheComponentOnTheInstallersObject) {
    Health* earlier = nullptr;
    Health* own = nullptr;
    HealthBar* bar = nullptr;
    Load("Battle", [&](Scene& scene) {
        SceneContext::Create(scene);
        // Created before Hero, so a search through the whole scene would find this one first and
        // fail the test.
        earlier = &scene.CreateObject("Earlier").AddComponent<Health>();
        SceneObject& hero = scene.CreateObject("Hero");
        own = &hero.AddComponent<Health>();
        hero.AddComponent<FunctionComponentInstaller>().install = [](Context& c) {
            c.Bind<Health>().FromOwnObject();
        };
        // Bar has no Health of its own, which rules out a sibling lookup as the source of the
        // result.
        bar = &scene.CreateObject("Bar").AddComponent<HealthBar>();
    });
    EXPECT_NE(earlier, own);
    EXPECT_EQ(bar->got, own);
    EXPECT_TRUE(Errors().empty());
}

// Two requesters share one ScoreService, and a separate binding maps the interface ScoreSource to
// ArcadeScore.
TEST_F(DiBindingTest, NewIsMadeOnFirstRequestOnceAndInjectedAsAPlainService) {
    Manager* manager = nullptr;
    Wants<ScoreService>* a = nullptr;
    Wants<ScoreService>* b = nullptr;
    Wants<ScoreSource>* source = nullptr;
    LoadWithContext(
        "Battle",
        [](Context& c) {
            c.Bind<Manager>().FromHierarchy();
            c.Bind<ScoreService>().FromNew();
            c.Bind<ScoreSource>().FromNew<ArcadeScore>();
        },
        [&](Scene& s) {
            manager = &s.CreateObject("Manager").AddComponent<Manager>();
            a = &s.CreateObject("A").AddComponent<Wants<ScoreService>>();
            b = &s.CreateObject("B").AddComponent<Wants<ScoreService>>();
            source = &s.CreateObject("C").AddComponent<Wants<ScoreSource>>();
        });
    ASSERT_NE(a->got, nullptr);
    EXPECT_EQ(a->got, b->got);
    EXPECT_EQ(a->got->manager, manager);
    // Component A asked for the service, yet the service's own Inject sees no requester:
    // requester() is about components, not about services made on their behalf.
    EXPECT_TRUE(a->got->requesterWasNull);
    // Exactly two entries for two requesters prove one construction and one injection.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"ScoreService made", "ScoreService injected"}));
    ASSERT_NE(source->got, nullptr);
    EXPECT_EQ(source->got->Score(), 2);
}

TEST_F(DiBindingTest, FactoryTakesItsDependenciesFromTheResolverOnce) {
    Wants<Grid>* gridUser = nullptr;
    Wants<Pathfinder>* a = nullptr;
    Wants<Pathfinder>* b = nullptr;
    LoadWithContext(
        "Battle",
        [](Context& c) {
            c.Bind<Grid>().FromNew();
            // The factory gets the resolver, so its Grid comes from the binding above and is the
            // same one that Map receives.
            c.Bind<Pathfinder>().FromFactory(
                [](Resolver& r) { return std::make_unique<Pathfinder>(r.Resolve<Grid>()); });
        },
        [&](Scene& s) {
            gridUser = &s.CreateObject("Map").AddComponent<Wants<Grid>>();
            a = &s.CreateObject("A").AddComponent<Wants<Pathfinder>>();
            b = &s.CreateObject("B").AddComponent<Wants<Pathfinder>>();
        });
    ASSERT_NE(a->got, nullptr);
    EXPECT_EQ(a->got, b->got);
    EXPECT_EQ(a->got->grid, gridUser->got);
    EXPECT_NE(gridUser->got, nullptr);
    // Grid writes nothing to the journal, so the single entry means that the factory ran once for
    // both A and B.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Pathfinder made"}));
}

// FromInstance must hand out the very address it was given, with no copy, so both requesters are
// compared with the local `archer`.
TEST_F(DiBindingTest, InstanceIsTheObjectTheInstallerHolds) {
    UnitData archer{"Archer"};
    FunctionInstaller asset([&](Context& c) { c.Bind<UnitData>().FromInstance(&archer); });
    Wants<UnitData>* a = nullptr;
    Wants<UnitData>* b = nullptr;
    Load("Battle", [&](Scene& s) {
        SceneContext::Create(s, [&](SceneContext& c) { c.installers.push_back(&asset); });
        a = &s.CreateObject("A").AddComponent<Wants<UnitData>>();
        b = &s.CreateObject("B").AddComponent<Wants<UnitData>>();
    });
    EXPECT_EQ(a->got, &archer);
    EXPECT_EQ(b->got, &archer);
    // One run serves both requesters: installers belong to the start of the context, not to each
    // request.
    EXPECT_EQ(asset.runs, 1);
}

// One binding gives a different result per requester, because the search looks at the object of
// the component that asks.
TEST_F(DiBindingTest, SiblingIsResolvedPerRequesterThroughTheTypeAsked) {
    MeleeAttacker* melee = nullptr;
    RangedAttacker* ranged = nullptr;
    Controller* knight = nullptr;
    Controller* archer = nullptr;
    Controller* scarecrow = nullptr;
    LoadWithContext(
        "Battle", [](Context& c) { c.Bind<AttackerBase>().FromSibling(); },
        [&](Scene& s) {
            SceneObject& k = s.CreateObject("Knight");
            melee = &k.AddComponent<MeleeAttacker>();
            knight = &k.AddComponent<Controller>();
            SceneObject& a = s.CreateObject("Archer");
            archer = &a.AddComponent<Controller>();  // before its attacker: found all the same
            ranged = &a.AddComponent<RangedAttacker>();
            // No attacker here, so the lookup fails with a null pointer and one error while the
            // other two requesters are unaffected.
            scarecrow = &s.CreateObject("Scarecrow").AddComponent<Controller>();
        });
    EXPECT_EQ(knight->got, melee);
    EXPECT_EQ(archer->got, ranged);
    EXPECT_EQ(scarecrow->got, nullptr);
    const auto errors = Errors();
    // ASSERT and not EXPECT, since the lines below index into the list and must not run when it is
    // empty.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Resolve<(anonymous namespace)::AttackerBase>"), std::string::npos);
    EXPECT_NE(errors[0].find("Controller on 'Scarecrow'"), std::string::npos);
}

// One combination of the binding's flag and the scene's layout, with the name of the object whose
// Hitbox should be chosen.
struct ChildrenCase {
    bool includeInactive;
    bool hitboxOnRequester;
    const char* expected;
};

class DiChildrenBindingTest : public DiFixture,
                              public ::testing::WithParamInterface<ChildrenCase> {};

// The layout is Root, then InactiveChild, then ActiveChild with a Grandchild. Hitboxes sit on
// InactiveChild and Grandchild, and on Root when the case asks for it.
TEST_P(DiChildrenBindingTest, FirstOnTheRequesterOrBelowWithInactiveChildrenPerBinding) {
    const ChildrenCase c = GetParam();
    HitReceiver* receiver = nullptr;
    LoadWithContext(
        "Battle", [&](Context& context) { context.Bind<Hitbox>().FromChildren(c.includeInactive); },
        [&](Scene& s) {
            SceneObject& root = s.CreateObject("Root");
            receiver = &root.AddComponent<HitReceiver>();
            if (c.hitboxOnRequester) root.AddComponent<Hitbox>();
            SceneObject& hidden = root.CreateChild("InactiveChild");
            // Placed before the active branch, so it wins whenever inactive objects count and is
            // passed over otherwise.
            hidden.SetActive(false);
            hidden.AddComponent<Hitbox>();
            // The Hitbox is two levels down, so a search limited to direct children would find
            // nothing in the first case.
            root.CreateChild("ActiveChild").CreateChild("Grandchild").AddComponent<Hitbox>();
        });
    ASSERT_NE(receiver->got, nullptr);
    EXPECT_EQ(receiver->got->sceneObject().name(), c.expected);
}

// With {false, false} the search skips InactiveChild and reaches Grandchild; with {true, false} it
// stops at InactiveChild. When Root has its own Hitbox the flag makes no difference, because the
// requester's object is searched first.
INSTANTIATE_TEST_SUITE_P(Cases, DiChildrenBindingTest,
                         ::testing::Values(ChildrenCase{false, false, "Grandchild"},
                                           ChildrenCase{true, false, "InactiveChild"},
                                           ChildrenCase{false, true, "Root"},
                                           ChildrenCase{true, true, "Root"}));

// The search starts on the requester's own object and climbs. Child and Parent have no Health, so
// `plain` ends at Grandparent, two levels up, while `withOwn` stops at OtherChild.
TEST_F(DiBindingTest, ParentsIsTheFirstOnTheRequesterOrAboveInactiveIncluded) {
    Health* top = nullptr;
    Health* own = nullptr;
    HealthBar* plain = nullptr;
    HealthBar* withOwn = nullptr;
    LoadWithContext(
        "Battle", [](Context& c) { c.Bind<Health>().FromParents(); },
        [&](Scene& s) {
            SceneObject& grandparent = s.CreateObject("Grandparent");
            // Deactivating the top object takes the whole branch out of the active hierarchy, so a
            // search that honoured activity would find nothing.
            grandparent.SetActive(false);
            top = &grandparent.AddComponent<Health>();
            SceneObject& parent = grandparent.CreateChild("Parent");
            plain = &parent.CreateChild("Child").AddComponent<HealthBar>();
            SceneObject& other = parent.CreateChild("OtherChild");
            own = &other.AddComponent<Health>();
            withOwn = &other.AddComponent<HealthBar>();
        });
    EXPECT_EQ(plain->got, top);
    EXPECT_EQ(withOwn->got, own);
}

// The parameter says whether the conditional binding is declared before the general one.
class DiConditionalBindingTest : public DiFixture, public ::testing::WithParamInterface<bool> {};

// A binding limited to a requester type must outrank the general one for the same type. If the
// first or the last declaration simply won, one of the two parameter values would fail.
TEST_P(DiConditionalBindingTest, ParentsForEnemyFeedbackWinsOverSiblingWhateverTheOrder) {
    const bool conditionalFirst = GetParam();
    Health* unitHealth = nullptr;
    Health* towerHealth = nullptr;
    HealthBar* unitBar = nullptr;
    EnemyFeedback* feedback = nullptr;
    BossFeedback* bossFeedback = nullptr;
    HealthBar* fxBar = nullptr;
    EnemyFeedback* towerFeedback = nullptr;
    LoadWithContext(
        "Battle",
        [&](Context& c) {
            if (conditionalFirst) c.Bind<Health>().FromParents().WhenRequestedBy<EnemyFeedback>();
            c.Bind<Health>().FromSibling();
            // Here the condition is given before the source, the reverse of the chain above, so
            // both call orders are covered.
            if (!conditionalFirst) c.Bind<Health>().WhenRequestedBy<EnemyFeedback>().FromParents();
        },
        [&](Scene& s) {
            SceneObject& unit = s.CreateObject("Unit");
            unitHealth = &unit.AddComponent<Health>();
            unitBar = &unit.AddComponent<HealthBar>();
            SceneObject& fx = unit.CreateChild("Fx");
            feedback = &fx.AddComponent<EnemyFeedback>();
            // Fx has no Health, so a result here can come from the parent search alone: it climbs
            // from Fx to Unit.
            bossFeedback = &fx.AddComponent<BossFeedback>();
            fxBar = &fx.AddComponent<HealthBar>();
            SceneObject& tower = s.CreateObject("Tower");
            towerHealth = &tower.AddComponent<Health>();
            // Tower carries its own Health and has no parent, so this passes just because the
            // parent search includes the requester's object.
            towerFeedback = &tower.AddComponent<EnemyFeedback>();
        });
    EXPECT_EQ(unitBar->got, unitHealth);
    EXPECT_EQ(feedback->got, unitHealth);
    EXPECT_EQ(bossFeedback->got, unitHealth);
    EXPECT_EQ(towerFeedback->got, towerHealth);
    EXPECT_EQ(fxBar->got, nullptr);  // sibling: Fx has no Health of its own
    const auto errors = Errors();
    // The failed sibling lookup of HealthBar on Fx is the sole error; the feedback components must
    // add none.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("HealthBar on 'Fx'"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Orders, DiConditionalBindingTest, ::testing::Bool());

// Takes Lazy handles during injection and resolves none of them there, so the lookups happen when
// the test calls Get().
class LazyUser : public Component {
public:
    void Inject(Resolver& resolver) override {
        manager = resolver.ResolveLazy<Manager>();
        score = resolver.ResolveLazy<ScoreService>();
        health = resolver.ResolveLazy<Health>();
    }
    Lazy<Manager> manager;
    Lazy<ScoreService> score;
    Lazy<Health> health;
};

// None of the three sources can be satisfied quietly at load: an eager lookup would either log an
// error for the missing Manager or Health or journal the ScoreService.
TEST_F(DiBindingTest, LazyResolvesNothingUntilAskedThenKeepsItForTheSameRequester) {
    LazyUser* user = nullptr;
    Scene& scene = LoadWithContext(
        "Battle",
        [](Context& c) {
            c.Bind<Manager>().FromHierarchy();
            c.Bind<ScoreService>().FromNew();
            c.Bind<Health>().FromSibling();
        },
        [&](Scene& s) { user = &s.CreateObject("User").AddComponent<LazyUser>(); });
    // Nothing looked up yet: no manager exists, and no error was logged for it.
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(Errors().empty());
    EXPECT_FALSE(user->manager.IsResolved());

    Manager* manager = &scene.CreateObject("LateManager").AddComponent<Manager>();
    // Added to the requester's own object after injection. The lazy sibling lookup still finds it,
    // so the handle must remember which component asked for it.
    Health* health = &user->sceneObject().AddComponent<Health>();
    EXPECT_EQ(user->manager.Get(), manager);
    EXPECT_EQ(user->health.Get(), health);
    ScoreService* score = user->score.Get();
    ASSERT_NE(score, nullptr);
    // A second Get() returns the same service, and the journal below confirms that nothing was
    // made again.
    EXPECT_EQ(user->score.Get(), score);
    EXPECT_EQ(score->manager, manager);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"ScoreService made", "ScoreService injected"}));
    EXPECT_TRUE(Errors().empty());

    // A default-constructed handle has no resolver behind it, so Get() gives null and logs. It is
    // tested last because that error would break the empty check above.
    Lazy<Manager> never;
    EXPECT_EQ(never.Get(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "never made by a resolver"));
}

// Journals each lifecycle step under its name. Implementing both interfaces does not by itself
// make the steps run: the binding has to list them.
class TrackedService : public InitializeStep, public DisposeStep {
public:
    explicit TrackedService(std::string name) : name(std::move(name)) {
        // `this->` is needed: the parameter hides the member and has already been moved from.
        Journal().push_back(this->name + " made");
    }
    void Inject(Resolver&) { Journal().push_back(name + " injected"); }
    void Initialize() override { Journal().push_back(name + " initialize"); }
    void Dispose() override { Journal().push_back(name + " dispose"); }
    std::string name;
};

// ScoreSource is a second base, so its address inside an Economy can differ from the address of
// the Economy itself.
class Economy : public TrackedService, public ScoreSource {
public:
    Economy() : TrackedService("Economy") {}
    int Score() const override { return 7; }
};

class Waves : public TrackedService {
public:
    Waves() : TrackedService("Waves") {}
};

class Stats : public TrackedService {
public:
    Stats() : TrackedService("Stats") {}
    // Hides the base's Inject, which is not virtual. Economy is resolved before the base journals,
    // so "Economy injected" comes ahead of "Stats injected".
    void Inject(Resolver& resolver) {
        economy = resolver.Resolve<Economy>();
        TrackedService::Inject(resolver);
    }
    Economy* economy = nullptr;
};

// Journals after the base has resolved, which makes the moment of component injection visible
// beside the service steps.
class JournalingAsker : public Wants<ScoreSource> {
public:
    void Inject(Resolver& resolver) override {
        Wants<ScoreSource>::Inject(resolver);
        Journal().push_back("component injected");
    }
};

TEST_F(DiBindingTest, NewWithInterfacesIsMadeAtStartInitialisedAfterInjectionDisposedInReverse) {
    JournalingAsker* asker = nullptr;
    Wants<Economy>* economyUser = nullptr;
    LoadWithContext(
        "Battle",
        [](Context& c) {
            // Makes one object reachable as Economy and as ScoreSource, and enters it for both
            // lifecycle steps.
            c.BindNewWithInterfaces<Economy, InitializeStep, DisposeStep, ScoreSource>();
            c.BindNewWithInterfaces<Waves, InitializeStep, DisposeStep>();
        },
        [&](Scene& s) {
            asker = &s.CreateObject("Asker").AddComponent<JournalingAsker>();
            economyUser = &s.CreateObject("Economist").AddComponent<Wants<Economy>>();
        });
    // Services are made and injected one after another in binding order, then initialised in that
    // order, and the components are injected after that. A component can therefore rely on
    // initialised services.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Economy made", "Economy injected", "Waves made",
                                                   "Waves injected", "Economy initialize",
                                                   "Waves initialize", "component injected"}));
    ASSERT_NE(asker->got, nullptr);
    // The cast adjusts the pointer to the ScoreSource part, so the comparison shows that both
    // requesters hold the same object.
    EXPECT_EQ(asker->got, static_cast<ScoreSource*>(economyUser->got));
    EXPECT_EQ(asker->got->Score(), 7);

    Journal().clear();
    // Loading another scene ends the first one's context, which is what triggers the disposals.
    Load("Menu", [](Scene&) {});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Waves dispose", "Economy dispose"}));
}

// No component asks for either service, so they are made by the context's start. Stats is bound
// first but needs Economy: Economy is made and injected inside Stats' injection, completes first,
// and so is initialised first and disposed last.
TEST_F(DiBindingTest, NewWithInterfacesMadeEarlyForADependencyIsInitialisedFirstDisposedLast) {
    LoadWithContext("Battle", [](Context& c) {
        c.BindNewWithInterfaces<Stats, InitializeStep, DisposeStep>();
        c.BindNewWithInterfaces<Economy, InitializeStep, DisposeStep>();
    });
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Stats made", "Economy made", "Economy injected",
                                                   "Stats injected", "Economy initialize",
                                                   "Stats initialize"}));
    Journal().clear();
    Load("Menu", [](Scene&) {});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Stats dispose", "Economy dispose"}));
}

// Waves also implements Initialize, but the binding lists DisposeStep alone, so the exact journal
// must hold no "Waves initialize".
TEST_F(DiBindingTest, OnlyTheListedLifecycleStepsRun) {
    LoadWithContext("Battle", [](Context& c) { c.BindNewWithInterfaces<Waves, DisposeStep>(); });
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Waves made", "Waves injected"}));
    Journal().clear();
    Load("Menu", [](Scene&) {});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Waves dispose"}));
}

TEST_F(DiBindingTest, NothingBoundLogsTheTypeAndTheRequesterButTryResolveIsSilent) {
    class Quiet : public Component {
    public:
        void Inject(Resolver& resolver) override {
            // Tells a silent failed lookup apart from an Inject that never ran, as `got` is null
            // in both cases.
            asked = true;
            got = resolver.TryResolve<Grid>();
        }
        bool asked = false;
        Grid* got = nullptr;
    };
    Wants<Grid>* loud = nullptr;
    Quiet* quiet = nullptr;
    LoadWithContext(
        "Battle", [](Context&) {},
        [&](Scene& s) {
            loud = &s.CreateObject("Asker").AddComponent<Wants<Grid>>();
            quiet = &s.CreateObject("Quiet").AddComponent<Quiet>();
        });
    EXPECT_EQ(loud->got, nullptr);
    EXPECT_TRUE(quiet->asked);
    EXPECT_EQ(quiet->got, nullptr);
    const auto errors = Errors();
    // Two components miss the same type, yet one error is expected: Resolve reports, TryResolve
    // does not.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "Resolve<(anonymous namespace)::Grid> for di_test::Wants<(anonymous "
              "namespace)::Grid> on 'Asker': nothing is bound in SceneContext 'Battle' or "
              "around it.");
}

// Declared ahead because each of the two classes points to the other; Chicken::Inject is defined
// below, once Egg is complete.
class Egg;
class Chicken {
public:
    void Inject(Resolver& resolver);
    Egg* egg = nullptr;
};
class Egg {
public:
    void Inject(Resolver& resolver) { chicken = resolver.Resolve<Chicken>(); }
    Chicken* chicken = nullptr;
};
void Chicken::Inject(Resolver& resolver) {
    egg = resolver.Resolve<Egg>();
}

// Farmer asks for a Chicken, whose injection asks for an Egg, whose injection asks for the Chicken
// still being made. That last request gets null and an error, so the recursion stops: the chicken
// has its egg, but the egg has no chicken.
TEST_F(DiBindingTest, ACycleOfNewServicesIsReportedNotFollowed) {
    Wants<Chicken>* farmer = nullptr;
    LoadWithContext(
        "Battle",
        [](Context& c) {
            c.Bind<Chicken>().FromNew();
            c.Bind<Egg>().FromNew();
        },
        [&](Scene& s) { farmer = &s.CreateObject("Farmer").AddComponent<Wants<Chicken>>(); });
    ASSERT_NE(farmer->got, nullptr);
    ASSERT_NE(farmer->got->egg, nullptr);
    EXPECT_EQ(farmer->got->egg->chicken, nullptr);
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("for (anonymous namespace)::Egg: it was asked for while being made"),
              std::string::npos);
}

// Four mistakes in one installer give four errors, and the order of the messages is part of the
// check.
TEST_F(DiBindingTest, MisusedBindingsAreLoggedAndTheFirstValidOneIsKept) {
    Grid first;
    Grid second;
    UnitData data{"Knight"};
    FunctionInstaller asset([&](Context& c) {
        c.Bind<Health>().FromOwnObject();  // not inside a scene-object installer
        c.Bind<Grid>().FromInstance(&first).FromInstance(&second);
        c.Bind<UnitData>().FromInstance(&data);
        // Repeats the binding with the same instance, which still counts as a duplicate.
        c.Bind<UnitData>().FromInstance(&data);
    });
    HealthBar* bar = nullptr;
    Wants<Grid>* grid = nullptr;
    Load("Battle", [&](Scene& s) {
        SceneContext::Create(s, [&](SceneContext& c) { c.installers.push_back(&asset); });
        SceneObject& user = s.CreateObject("User");
        // A Health sits right beside the bar, so the null result shows that a refused source is
        // not replaced by some other lookup.
        user.AddComponent<Health>();
        bar = &user.AddComponent<HealthBar>();
        grid = &user.AddComponent<Wants<Grid>>();
    });
    EXPECT_EQ(bar->got, nullptr);
    EXPECT_EQ(grid->got, &first);
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("FromOwnObject outside a scene-object installer"), std::string::npos);
    EXPECT_NE(errors[1].find("second source"), std::string::npos);
    EXPECT_NE(errors[2].find("UnitData is bound twice in SceneContext 'Battle'"),
              std::string::npos);
    // Health is the one type here that ends up with no accepted source, because FromOwnObject was
    // refused.
    EXPECT_NE(errors[3].find("has no source"), std::string::npos);
}

}  // namespace
