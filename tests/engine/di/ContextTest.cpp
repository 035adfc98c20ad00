/*
 * Checks how contexts nest and how long they live: a project context encloses the scene's, which
 * encloses those that ObjectContext components give to spawned or placed objects. A request goes
 * to the context that covers the requester and moves outward until a binding is found. Units are
 * described by ObjectTemplate lambdas that run when the unit is spawned, and results are read from
 * `got` on the requesting components. Step and Named write to the shared Journal(), whose exact
 * order shows when injection, waking and disposal happen. Bound locals are compared by address.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Scene.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/ObjectContext.hpp"
#include "engine/di/ProjectContext.hpp"
#include "engine/di/SceneContext.hpp"
#include "tests/engine/di/DiTestSupport.hpp"

namespace {

using namespace engine;
using di_test::DiFixture;
using di_test::FunctionComponentInstaller;
using di_test::FunctionInstaller;
using di_test::Journal;
using di_test::Wants;

// Bound at several levels at once, so the address a requester receives tells which context
// answered.
struct Theme {
    std::string name;
};
struct Settings {
    int volume = 5;
};
struct Board {};

class Hitbox : public Component {};
class UnitStats : public Component {};
// Wants Hitbox through a named type, so GetComponent can pick it out on a spawned unit.
class HitReceiver : public Wants<Hitbox> {};
class StatsReader : public Wants<UnitStats> {};

// Records its lifecycle steps.
class Step : public Component {
public:
    explicit Step(std::string label) : label(std::move(label)) {}
    void Inject(Resolver&) override { Journal().push_back(label + " inject"); }
    void OnCreate() override { Journal().push_back(label + " create"); }
    void OnEnable() override { Journal().push_back(label + " enable"); }
    void OnStart() override { Journal().push_back(label + " start"); }
    std::string label;
};

// Keeps the context that injected it, to spawn through it.
class Launcher : public Component {
public:
    // Keeps a pointer without owning the context, which ends together with the object it belongs
    // to.
    void Inject(Resolver& resolver) override { context = &resolver.context(); }
    Context* context = nullptr;
};

// Needs a name to be constructed, so its bindings pass a factory. Its one journal entry is the
// disposal, which keeps construction out of the expected lists.
class Named : public DisposeStep {
public:
    explicit Named(std::string name) : name(std::move(name)) {}
    void Dispose() override { Journal().push_back(name + " dispose"); }
    std::string name;
};

class DiContextTest : public DiFixture {};

// Theme is bound in all three contexts, Settings in the project alone and Board in the scene
// alone. The unit therefore gets its own Theme, fetches Board one level out and Settings two
// levels out.
TEST_F(DiContextTest, BindingsAreSeenInNestedContextsAndTheNearestWins) {
    Settings settings;
    Theme projectTheme{"project"};
    Theme sceneTheme{"scene"};
    Theme unitTheme{"unit"};
    Board board;
    FunctionInstaller projectInstaller([&](Context& c) {
        c.Bind<Settings>().FromInstance(&settings);
        c.Bind<Theme>().FromInstance(&projectTheme);
    });
    int projectInstalls = 0;
    // Created before the scene is loaded, so that the scene's context has a parent to nest in.
    ProjectContext::Create(app.scenes(), [&](ProjectContext& project) {
        project.installers.push_back(&projectInstaller);
        // Listed and found on the project's objects: still run once.
        auto& installer = project.sceneObject().AddComponent<FunctionComponentInstaller>();
        installer.install = [&](Context&) { ++projectInstalls; };
        project.objectInstallers.push_back(Ref<ComponentInstaller>(installer));
    });
    // Both counts are already 1 when Create returns, before a scene is loaded.
    EXPECT_EQ(projectInstaller.runs, 1);
    EXPECT_EQ(projectInstalls, 1);
    const ObjectTemplate unit{"Unit", [&](SceneObject& root) {
                                  // Gives the unit its own context; the installer beside it then
                                  // binds for this unit and not for the whole scene.
                                  root.AddComponent<ObjectContext>();
                                  root.AddComponent<FunctionComponentInstaller>().install =
                                      [&](Context& c) { c.Bind<Theme>().FromInstance(&unitTheme); };
                                  root.AddComponent<Wants<Theme>>();
                                  root.AddComponent<Wants<Settings>>();
                                  // Body has no context of its own, so its request goes through
                                  // the unit's context and from there out to the scene.
                                  root.CreateChild("Body").AddComponent<Wants<Board>>();
                              }};
    Wants<Theme>* hudTheme = nullptr;
    Wants<Settings>* hudSettings = nullptr;
    LoadWithContext(
        "Battle",
        [&](Context& c) {
            c.Bind<Theme>().FromInstance(&sceneTheme);
            c.Bind<Board>().FromInstance(&board);
        },
        [&](Scene& s) {
            SceneObject& hud = s.CreateObject("Hud");
            hudTheme = &hud.AddComponent<Wants<Theme>>();
            hudSettings = &hud.AddComponent<Wants<Settings>>();
        });
    EXPECT_EQ(hudTheme->got, &sceneTheme);
    EXPECT_EQ(hudSettings->got, &settings);

    SceneObject* spawned = Spawn(unit);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->GetComponent<Wants<Theme>>()->got, &unitTheme);
    EXPECT_EQ(spawned->GetComponent<Wants<Settings>>()->got, &settings);
    EXPECT_EQ(spawned->transform().Find("Body")->sceneObject().GetComponent<Wants<Board>>()->got,
              &board);
    // Checked before the last part of the test, which provokes an error.
    EXPECT_TRUE(Errors().empty());

    // The project context sees neither the scene's nor the unit's bindings.
    SceneObject& late = app.scenes().persistentScene().CreateObject("Late");
    auto& projectTheme2 = late.AddComponent<Wants<Theme>>();
    auto& projectBoard = late.AddComponent<Wants<Board>>();
    // The scene also binds Theme and is still loaded, yet the project's own binding answers here.
    EXPECT_EQ(projectTheme2.got, &projectTheme);
    EXPECT_EQ(projectBoard.got, nullptr);
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Resolve<(anonymous namespace)::Board>"), std::string::npos);
    EXPECT_NE(errors[0].find("nothing is bound in ProjectContext"), std::string::npos);
}

// Each phase finishes for the whole scene before the next begins, so code in OnCreate can count on
// other components being injected already.
TEST_F(DiContextTest, InstallersRunThenEveryComponentIsInjectedBeforeAnyOnCreate) {
    Scene& scene = LoadWithContext(
        "Battle", [](Context&) { Journal().push_back("install"); },
        [](Scene& s) {
            SceneObject& a = s.CreateObject("A");
            a.AddComponent<Step>("A");
            // B is a child of A and C a later root, so the order A, B, C follows the hierarchy: a
            // parent, its children, then the next root.
            a.CreateChild("B").AddComponent<Step>("B");
            s.CreateObject("C").AddComponent<Step>("C");
        });
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"install", "A inject", "B inject", "C inject", "A create",
                                        "B create", "C create", "A enable", "B enable", "C enable",
                                        "A start", "B start", "C start"}));
    Journal().clear();
    const ObjectTemplate pair{"Pair", [](SceneObject& root) {
                                  root.AddComponent<Step>("D");
                                  root.CreateChild("E").AddComponent<Step>("E");
                              }};
    // The scene exposes its injector through a more general type, and the cast gets back to the
    // SceneContext, whose Context does the spawning.
    auto* context = dynamic_cast<SceneContext*>(scene.injector());
    ASSERT_NE(context, nullptr);
    ASSERT_NE(context->context().Spawn(pair), nullptr);
    // The same phases hold for a spawned hierarchy. No start entries are expected yet, because no
    // frame is stepped after the spawn.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"D inject", "E inject", "D create", "E create",
                                                   "D enable", "E enable"}));
}

// Two units from one template must each find their own Model parts, although identical ones exist
// elsewhere in the scene.
TEST_F(DiContextTest, EachSpawnedUnitGetsItsOwnContextOverItsHierarchyInactiveChildrenIncluded) {
    int installs = 0;
    const ObjectTemplate unit{
        "Unit", [&](SceneObject& root) {
            root.AddComponent<ObjectContext>();
            root.AddComponent<HitReceiver>();
            root.AddComponent<StatsReader>();
            SceneObject& model = root.CreateChild("Model");
            // Both sources must reach into an inactive child: Hitbox through the flag of
            // FromChildren, UnitStats through FromHierarchy.
            model.SetActive(false);
            model.AddComponent<Hitbox>();
            model.AddComponent<UnitStats>();
            // The unit's installer may sit below its root.
            root.CreateChild("Installers").AddComponent<FunctionComponentInstaller>().install =
                [&](Context& c) {
                    ++installs;
                    c.Bind<Hitbox>().FromChildren(true);
                    // Inside an object context the hierarchy is the unit's own. A search over the
                    // whole scene would give both units the first unit's UnitStats.
                    c.Bind<UnitStats>().FromHierarchy();
                };
        }};
    LoadWithContext("Battle", [](Context&) {});
    SceneObject* first = Spawn(unit, Vector3{1, 0, 0}, Quaternion::Identity());
    SceneObject* second = Spawn(unit, Vector3{2, 0, 0}, Quaternion::Identity());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // One run per spawned unit, since each has a separate context to fill.
    EXPECT_EQ(installs, 2);
    for (SceneObject* u : {first, second}) {
        SCOPED_TRACE(u->transform().position().x);
        SceneObject& model = u->transform().Find("Model")->sceneObject();
        EXPECT_EQ(u->GetComponent<HitReceiver>()->got, model.GetComponent<Hitbox>());
        EXPECT_EQ(u->GetComponent<StatsReader>()->got, model.GetComponent<UnitStats>());
    }
    // A component added later to a unit's child goes through that unit's context too.
    SceneObject& model = second->transform().Find("Model")->sceneObject();
    // Model is inactive and the unit has long been spawned, yet the request is answered at once
    // from the unit's context.
    auto& late = model.AddComponent<StatsReader>();
    EXPECT_EQ(late.got, model.GetComponent<UnitStats>());
    EXPECT_TRUE(Errors().empty());
}

// Tank and Turret both bind Theme, while Board is bound by Tank alone. Barrel must see the
// turret's Theme, and Turret must still reach the tank's Board.
TEST_F(DiContextTest, AnObjectContextInsideAnotherNestsInItAndKeepsItsOwnInstallers) {
    Theme tankTheme{"tank"};
    Theme turretTheme{"turret"};
    Board board;
    int tankInstalls = 0;
    int turretInstalls = 0;
    const ObjectTemplate tank{
        "Tank", [&](SceneObject& root) {
            root.AddComponent<ObjectContext>();
            root.AddComponent<FunctionComponentInstaller>().install = [&](Context& c) {
                ++tankInstalls;
                c.Bind<Theme>().FromInstance(&tankTheme);
                c.Bind<Board>().FromInstance(&board);
            };
            root.AddComponent<Wants<Theme>>();
            SceneObject& turret = root.CreateChild("Turret");
            // Starts a second context inside the tank's, which takes over this branch of the
            // hierarchy.
            turret.AddComponent<ObjectContext>();
            turret.AddComponent<Wants<Board>>();
            turret.CreateChild("Barrel").AddComponent<Wants<Theme>>();
            // This installer also lies below the tank's root, so the tank's context must leave it
            // alone. Were it collected by both contexts, turretInstalls would be 2.
            turret.AddComponent<FunctionComponentInstaller>().install = [&](Context& c) {
                ++turretInstalls;
                c.Bind<Theme>().FromInstance(&turretTheme);
            };
        }};
    LoadWithContext("Battle", [](Context&) {});
    SceneObject* spawned = Spawn(tank);
    ASSERT_NE(spawned, nullptr);
    SceneObject& turret = spawned->transform().Find("Turret")->sceneObject();
    EXPECT_EQ(tankInstalls, 1);
    EXPECT_EQ(turretInstalls, 1);
    EXPECT_EQ(spawned->GetComponent<Wants<Theme>>()->got, &tankTheme);
    EXPECT_EQ(turret.transform().Find("Barrel")->sceneObject().GetComponent<Wants<Theme>>()->got,
              &turretTheme);
    EXPECT_EQ(turret.GetComponent<Wants<Board>>()->got, &board);
    // Ties the nesting down directly: the parent of the turret's context is the tank's, not the
    // scene's.
    EXPECT_EQ(turret.GetComponent<ObjectContext>()->context().parent(),
              &spawned->GetComponent<ObjectContext>()->context());
    EXPECT_TRUE(Errors().empty());
}

// Object contexts also work for objects placed while the scene is built, not just for spawned
// ones: lookups pass outward from the unit, but its bindings do not leak into the scene.
TEST_F(DiContextTest, ObjectContextsInTheSceneBuilderNestInTheSceneContext) {
    Theme sceneTheme{"scene"};
    Wants<Theme>* inUnit = nullptr;
    Wants<UnitStats>* outside = nullptr;
    LoadWithContext(
        "Battle", [&](Context& c) { c.Bind<Theme>().FromInstance(&sceneTheme); },
        [&](Scene& s) {
            SceneObject& unit = s.CreateObject("PlacedUnit");
            unit.AddComponent<ObjectContext>();
            unit.AddComponent<UnitStats>();
            unit.AddComponent<FunctionComponentInstaller>().install = [](Context& c) {
                c.Bind<UnitStats>().FromHierarchy();
            };
            inUnit = &unit.CreateChild("Child").AddComponent<Wants<Theme>>();
            // Asks the scene's context for a type bound inside PlacedUnit alone, so it gets null
            // and causes the single error expected below.
            outside = &s.CreateObject("Outside").AddComponent<Wants<UnitStats>>();
        });
    EXPECT_EQ(inUnit->got, &sceneTheme);
    // The unit's installer ran for the unit only.
    EXPECT_EQ(outside->got, nullptr);
    EXPECT_EQ(Errors().size(), 1u);
}

// Contexts end with the object or scene that owns them, and nested ones end before the one around
// them, so a unit's service can still use the scene's while it is disposed.
TEST_F(DiContextTest, ContextsEndWithTheirOwnersNestedOnesFirst) {
    int units = 0;
    const ObjectTemplate unit{
        "Unit", [&](SceneObject& root) {
            root.AddComponent<ObjectContext>();
            root.AddComponent<FunctionComponentInstaller>().install = [&](Context& c) {
                c.BindNewWithInterfaces<Named, DisposeStep>([&](Resolver&) {
                    // The counter rises at construction, so the three spawns are named unit1,
                    // unit2 and unit3 in order.
                    return std::make_unique<Named>("unit" + std::to_string(++units));
                });
            };
        }};
    LoadWithContext("Battle", [](Context& c) {
        c.BindNewWithInterfaces<Named, DisposeStep>(
            [](Resolver&) { return std::make_unique<Named>("scene"); });
    });
    SceneObject* first = Spawn(unit);
    Spawn(unit);
    Spawn(unit);
    ASSERT_NE(first, nullptr);
    Destroy(first);
    EXPECT_TRUE(Journal().empty());  // at the end of the frame
    app.Step(di_test::kFrame);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"unit1 dispose"}));
    Journal().clear();
    Load("Menu", [](Scene&) {});
    // unit1 is already gone. The remaining units end in reverse order of spawning, and the scene's
    // own service goes last.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"unit3 dispose", "unit2 dispose", "scene dispose"}));
    EXPECT_TRUE(Errors().empty());
}

// The context used for spawning decides the bindings, not the place of the new object in the
// hierarchy.
TEST_F(DiContextTest, SpawnThroughAContextInjectsThroughIt) {
    Theme sceneTheme{"scene"};
    Theme unitTheme{"unit"};
    const ObjectTemplate projectile{"Projectile",
                                    [](SceneObject& root) { root.AddComponent<Wants<Theme>>(); }};
    const ObjectTemplate unit{"Unit", [&](SceneObject& root) {
                                  root.AddComponent<ObjectContext>();
                                  root.AddComponent<Launcher>();
                                  root.AddComponent<FunctionComponentInstaller>().install =
                                      [&](Context& c) { c.Bind<Theme>().FromInstance(&unitTheme); };
                              }};
    LoadWithContext("Battle", [&](Context& c) { c.Bind<Theme>().FromInstance(&sceneTheme); });
    SceneObject* archer = Spawn(unit);
    ASSERT_NE(archer, nullptr);
    Context* unitContext = archer->GetComponent<Launcher>()->context;
    ASSERT_EQ(unitContext, &archer->GetComponent<ObjectContext>()->context());

    SceneObject* shot = unitContext->Spawn(projectile, Vector3{0, 0, 5}, Quaternion::Identity());
    ASSERT_NE(shot, nullptr);
    // The shot is a root object, so its link to the unit's context cannot come from a transform
    // parent.
    EXPECT_EQ(shot->transform().parent(), nullptr);
    EXPECT_EQ(shot->GetComponent<Wants<Theme>>()->got, &unitTheme);
    EXPECT_EQ(shot->transform().position(), (Vector3{0, 0, 5}));
    // Added later, still the unit's.
    EXPECT_EQ(shot->AddComponent<Wants<Theme>>().got, &unitTheme);

    // The same template spawned through the scene gets the scene's Theme, so the difference comes
    // from the context alone.
    SceneObject* stray = Spawn(projectile);
    ASSERT_NE(stray, nullptr);
    EXPECT_EQ(stray->GetComponent<Wants<Theme>>()->got, &sceneTheme);
    EXPECT_TRUE(Errors().empty());
}

// Injection runs while the scene is still waking, so a Spawn call made from Inject must return
// null and log an error.
TEST_F(DiContextTest, SpawningWhileTheSceneWakesIsRefused) {
    class EagerSpawner : public Component {
    public:
        void Inject(Resolver& resolver) override {
            static const ObjectTemplate nothing{"Nothing", [](SceneObject&) {}};
            // Set before the call, so the test can tell a refused spawn from an Inject that never
            // ran.
            asked = true;
            spawned = resolver.context().Spawn(nothing);
        }
        bool asked = false;
        SceneObject* spawned = nullptr;
    };
    EagerSpawner* spawner = nullptr;
    LoadWithContext(
        "Battle", [](Context&) {},
        [&](Scene& s) { spawner = &s.CreateObject("S").AddComponent<EagerSpawner>(); });
    EXPECT_TRUE(spawner->asked);
    EXPECT_EQ(spawner->spawned, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "while scene 'Battle' is still waking"));
}

// Loose has no ObjectContext, so its installer falls to the scene's context, which has already
// started and handed out services. The object itself is still spawned; its installer is skipped
// with a warning.
TEST_F(DiContextTest, AnInstallerThatWakesAfterItsContextStartedIsReportedNotRun) {
    int runs = 0;
    const ObjectTemplate loose{
        "Loose", [&](SceneObject& root) {
            root.AddComponent<FunctionComponentInstaller>().install = [&](Context&) { ++runs; };
        }};
    LoadWithContext("Battle", [](Context&) {});
    ASSERT_NE(Spawn(loose), nullptr);
    EXPECT_EQ(runs, 0);
    // Compares the whole list of warnings, so a second one would fail the test as well.
    EXPECT_EQ(log.Lines(LogLevel::Warning),
              (std::vector<std::string>{"ComponentInstaller on 'Loose' woke after SceneContext "
                                        "'Battle' started; it does not run."}));
}

// SceneContext::Create is how the other tests set one up; adding the component directly leaves it
// unconnected to the scene, which has to show up as an error.
TEST_F(DiContextTest, ASceneContextAddedByHandIsReported) {
    Load("Battle", [](Scene& s) { s.CreateObject("Context").AddComponent<SceneContext>(); });
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not its scene's injector"));
}

}  // namespace
