/*
 * Builds binding lists step by step, applies them through installers and checks what the
 * requesting components receive. A list only records its steps until Apply runs against a context,
 * which is why it can be described on its own and installed from an asset or from a scene object.
 * In the lookup tests the list is filled, a scene is loaded with components that want a type, and
 * their got field is compared with the object expected.
 */
#include "framework/utilities/BindingList.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectTemplate.hpp"
#include "engine/di/Lifecycle.hpp"
#include "engine/di/MemoryPool.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/di/SignalBus.hpp"
#include "tests/framework/CompositionTestSupport.hpp"

namespace {

using composition_test::FrameworkFixture;
using composition_test::Wants;
using engine::LogLevel;

class Manager : public engine::Component {};
class Health : public engine::Component {};
class Hitbox : public engine::Component {};
// Two requesters of the same type are needed, so that one binding of Health can apply to Feedback
// alone while HealthBar gets another.
class Feedback : public Wants<Health> {};
class HealthBar : public Wants<Health> {};
class HitReceiver : public Wants<Hitbox> {};
class Bullet : public engine::Component {};

struct Theme {
    std::string name;
};
class Grid {};
// Takes its Grid through the constructor, so the lists here give it a factory that resolves the
// Grid first. It does not own the pointer.
class Pathfinder {
public:
    explicit Pathfinder(Grid* grid) : grid(grid) {}
    Grid* grid;
};

// Records the lifecycle calls in a function-level static, which outlives the Economy that writes
// to it. Tests in the same process share it, so the fixture clears it before and after each one.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Economy : public engine::InitializeStep, public engine::DisposeStep {
public:
    void Initialize() override { Journal().push_back("initialize"); }
    void Dispose() override { Journal().push_back("dispose"); }
};

struct Required {};
struct Quiet {};

// Applies a list as a data-asset installer.
class ListInstaller : public engine::Installer {
public:
    void InstallBindings(engine::Context& context) override { list.Apply(context); }
    BindingList list;
};

// Applies a list as a scene-object installer.
class ListComponentInstaller : public engine::ComponentInstaller {
public:
    void InstallBindings(engine::Context& context) override { list.Apply(context); }
    BindingList list;
};

class BindingListTest : public FrameworkFixture {
protected:
    void SetUp() override { Journal().clear(); }
    void TearDown() override { Journal().clear(); }

    ListInstaller asset;
};

TEST_F(BindingListTest, EachStepDescribesItsForm) {
    Theme theme;
    const engine::ObjectTemplate bullet{"Bullet", [](engine::SceneObject&) {}};
    BindingList list;
    list.Hierarchy<Manager>()
        .Hierarchy<Hitbox>(true)
        .OwnObject<Manager>()
        .New<Grid>()
        .New<Pathfinder>(
            [](engine::Resolver& r) { return std::make_unique<Pathfinder>(r.Resolve<Grid>()); })
        .NewWithInterfaces<Economy, engine::InitializeStep, engine::DisposeStep>()
        .Instance<Theme>(&theme)
        .Sibling<Health>()
        .Sibling<Health>(true)
        .Children<Hitbox>(false, true)
        .Children<Hitbox>(true)
        .Parents<Health>()
        .ParentsWhenRequestedBy<Health, Feedback>()
        .Pool<Bullet>(&bullet)
        .Signal<Required>(false)
        .Signal<Quiet>(true);
    // The lines follow the order of the calls, and repeated types such as Health keep separate
    // entries. For Children the first flag includes inactive objects and the second makes the
    // lookup lazy, so (false, true) reads "inactive excluded, lazy".
    EXPECT_EQ(list.Describe(),
              (std::vector<std::string>{
                  "(anonymous namespace)::Manager: hierarchy",
                  "(anonymous namespace)::Hitbox: hierarchy, lazy",
                  "(anonymous namespace)::Manager: own object",
                  "(anonymous namespace)::Grid: new",
                  "(anonymous namespace)::Pathfinder: new",
                  "(anonymous namespace)::Economy: new + interfaces",
                  "(anonymous namespace)::Theme: instance",
                  "(anonymous namespace)::Health: sibling",
                  "(anonymous namespace)::Health: sibling, lazy",
                  "(anonymous namespace)::Hitbox: children, inactive excluded, lazy",
                  "(anonymous namespace)::Hitbox: children, inactive included",
                  "(anonymous namespace)::Health: parents",
                  "(anonymous namespace)::Health: parents, when requested by "
                  "(anonymous namespace)::Feedback",
                  "(anonymous namespace)::Bullet: pool",
                  "signal (anonymous namespace)::Required",
                  "signal (anonymous namespace)::Quiet, optional",
              }));
}

TEST_F(BindingListTest, SharedFormsGiveOneInstanceToEveryRequester) {
    Theme theme{"dark"};
    ListComponentInstaller* own = nullptr;
    Manager* hidden = nullptr;
    Manager* onInstaller = nullptr;
    std::vector<Wants<Manager>*> managerUsers;
    std::vector<Wants<Pathfinder>*> pathUsers;
    std::vector<Wants<Theme>*> themeUsers;
    asset.list.Hierarchy<Manager>()
        .New<Grid>()
        .New<Pathfinder>(
            [](engine::Resolver& r) { return std::make_unique<Pathfinder>(r.Resolve<Grid>()); })
        .Instance<Theme>(&theme);
    LoadScene("Battle", {&asset}, [&](engine::Scene& scene) {
        engine::SceneObject& folder = scene.CreateObject("Folder");
        // The only Manager of this scene sits under an inactive folder, so the hierarchy search
        // has to include inactive objects to find it.
        folder.SetActive(false);
        hidden = &folder.CreateChild("Manager").AddComponent<Manager>();
        for (const char* name : {"A", "B"}) {
            engine::SceneObject& user = scene.CreateObject(name);
            managerUsers.push_back(&user.AddComponent<Wants<Manager>>());
            pathUsers.push_back(&user.AddComponent<Wants<Pathfinder>>());
            themeUsers.push_back(&user.AddComponent<Wants<Theme>>());
        }
    });
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(managerUsers[i]->got, hidden);
        EXPECT_EQ(themeUsers[i]->got, &theme);
    }
    ASSERT_NE(pathUsers[0]->got, nullptr);
    // Both requesters hold the same Pathfinder, so the factory's result is kept and not made anew
    // per request.
    EXPECT_EQ(pathUsers[0]->got, pathUsers[1]->got);
    EXPECT_NE(pathUsers[0]->got->grid, nullptr);

    // Own object: the component on the scene-object installer's object, not the first found.
    Wants<Manager>* ownUser = nullptr;
    LoadScene("Menu", {}, [&](engine::Scene& scene) {
        // This Manager comes first in the scene, so a binding that took the first one found would
        // return it instead of the one on Holder.
        scene.CreateObject("First").AddComponent<Manager>();
        engine::SceneObject& holder = scene.CreateObject("Holder");
        onInstaller = &holder.AddComponent<Manager>();
        own = &holder.AddComponent<ListComponentInstaller>();
        own->list.OwnObject<Manager>();
        ownUser = &scene.CreateObject("User").AddComponent<Wants<Manager>>();
    });
    EXPECT_EQ(ownUser->got, onInstaller);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(BindingListTest, PerRequesterFormsLookFromTheRequestersObject) {
    asset.list.Sibling<Health>().ParentsWhenRequestedBy<Health, Feedback>().Children<Hitbox>(false);
    // A second list for the same scene layout: inactive children are now included, and Parents
    // replaces both Sibling and the conditional form.
    ListInstaller inactiveChildren;
    inactiveChildren.list.Children<Hitbox>(true).Parents<Health>();
    Health* enemyHealth = nullptr;
    HealthBar* bar = nullptr;
    Feedback* childFeedback = nullptr;
    HitReceiver* receiver = nullptr;
    Hitbox* activeHitbox = nullptr;
    Hitbox* inactiveHitbox = nullptr;
    // The builder runs once per scene and overwrites the pointers, so what is compared belongs to
    // the scene loaded last.
    const auto build = [&](engine::Scene& scene) {
        engine::SceneObject& enemy = scene.CreateObject("Enemy");
        enemyHealth = &enemy.AddComponent<Health>();
        bar = &enemy.AddComponent<HealthBar>();
        receiver = &enemy.AddComponent<HitReceiver>();
        engine::SceneObject& model = enemy.CreateChild("Model");
        // Model is created before Body, so the inactive hitbox is the first one found when
        // inactive children count. The two expected results, activeHitbox in Battle and
        // inactiveHitbox in Arena, depend on this order.
        model.SetActive(false);
        inactiveHitbox = &model.AddComponent<Hitbox>();
        activeHitbox = &enemy.CreateChild("Body").AddComponent<Hitbox>();
        childFeedback = &enemy.CreateChild("Fx").AddComponent<Feedback>();
    };
    LoadScene("Battle", {&asset}, build);
    EXPECT_EQ(bar->got, enemyHealth);
    // Sibling alone would find nothing on Fx; the conditional binding looks up the parents.
    EXPECT_EQ(childFeedback->got, enemyHealth);
    EXPECT_EQ(receiver->got, activeHitbox);
    EXPECT_EQ(Problems(), std::vector<std::string>{});

    LoadScene("Arena", {&inactiveChildren}, build);
    EXPECT_EQ(receiver->got, inactiveHitbox);
    EXPECT_EQ(childFeedback->got, enemyHealth);
    // The bar sits on Enemy next to Health, so the search through the parents begins at the
    // requester's own object.
    EXPECT_EQ(bar->got, enemyHealth);
}

TEST_F(BindingListTest, NewWithInterfacesIsMadeAtStartInitialisedAndDisposedWithItsContext) {
    asset.list.NewWithInterfaces<Economy, engine::InitializeStep, engine::DisposeStep>();
    // No component asks for Economy, yet it is initialised during the load: binding it with its
    // interfaces creates it without a request.
    LoadScene("Battle", {&asset});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"initialize"}));
    // Loading another scene ends the Battle context, which disposes the Economy once.
    LoadScene("Menu", {});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"initialize", "dispose"}));
}

TEST_F(BindingListTest, PoolsAreBoundFromTheirTemplateAndAMissingTemplateIsReported) {
    const engine::ObjectTemplate bullet{
        "Bullet", [](engine::SceneObject& root) { root.AddComponent<Bullet>(); }};
    asset.list.Pool<Bullet>(&bullet);
    Wants<engine::MemoryPool<Bullet>>* gun = nullptr;
    LoadScene("Battle", {&asset}, [&](engine::Scene& scene) {
        gun = &scene.CreateObject("Gun").AddComponent<Wants<engine::MemoryPool<Bullet>>>();
    });
    ASSERT_NE(gun->got, nullptr);
    EXPECT_NE(gun->got->Spawn(), nullptr);

    ListInstaller missing;
    // Nothing requests the pool in this scene, so the first error is the one about the template
    // and not one about a failed lookup.
    missing.list.Pool<Bullet>(nullptr);
    LoadScene("Menu", {&missing});
    const std::vector<std::string> errors = log.Lines(LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(),
              "No template for the pool of (anonymous namespace)::Bullet in SceneContext 'Menu'; "
              "it is not bound.");
}

TEST_F(BindingListTest, SignalsAreDeclaredWithTheirOptionalFlag) {
    asset.list.Signal<Required>(false).Signal<Quiet>(true);
    engine::Scene& scene = LoadScene("Battle", {&asset});
    // The signals are declared in the scene's own context, so the bus is fetched through the
    // scene's injector rather than from the project.
    engine::SignalBus& bus =
        dynamic_cast<engine::SceneContext*>(scene.injector())->context().signalBus();
    EXPECT_TRUE(bus.IsDeclaredHere<Required>());
    EXPECT_TRUE(bus.IsDeclaredHere<Quiet>());
    // Clears what loading may have logged, since the next check wants no entry at any level.
    log.Clear();
    bus.Fire(Quiet{});
    EXPECT_TRUE(log.Entries().empty());
    // Only the flag differs: firing without a subscriber is silent for an optional signal and
    // leaves a Debug line for a required one.
    bus.Fire(Required{});
    EXPECT_EQ(log.Lines(LogLevel::Debug),
              (std::vector<std::string>{
                  "Signal '(anonymous namespace)::Required' fired with no subscriber."}));
}

}  // namespace
