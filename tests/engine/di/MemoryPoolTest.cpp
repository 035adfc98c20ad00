/*
 * Pins down how a pool of template-built items creates, hands out, takes back and reports them,
 * and how its items get their dependencies. A test loads a scene whose context binds the pool, and
 * an injected Gun carries the pool out to the test body. Bullet writes its lifecycle calls to the
 * shared Journal, so the order of creation, activation and pool callbacks can be compared as a
 * list. Journal entries pile up across steps, which is why tests clear it before the step they
 * want to look at.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/MemoryPool.hpp"
#include "engine/di/ObjectContext.hpp"
#include "tests/engine/di/DiTestSupport.hpp"

namespace {

using namespace engine;
using di_test::DiFixture;
using di_test::FunctionComponentInstaller;
using di_test::Journal;
using di_test::Wants;

// Bound by address, so a test can tell which context supplied it by comparing pointers.
struct Theme {
    std::string name;
};

class Bullet : public Component, public Poolable {
public:
    // Some tests bind no Theme, so this asks with TryResolve and the pointer may stay null.
    void Inject(Resolver& resolver) override { theme = resolver.TryResolve<Theme>(); }
    void OnCreate() override { Journal().push_back("create"); }
    void OnEnable() override { Journal().push_back("enable"); }
    void OnDisable() override { Journal().push_back("disable"); }
    // Recording the active state inside the callback shows on which side of activation the pool
    // makes the call.
    void OnSpawned() override { Journal().push_back("spawned " + State()); }
    void OnDespawned() override { Journal().push_back("despawned " + State()); }
    std::string State() const { return sceneObject().active() ? "active" : "inactive"; }
    Theme* theme = nullptr;
};

class Gun : public Wants<MemoryPool<Bullet>> {};

// The pooled component may sit below the item's root.
const ObjectTemplate kBullet{
    "Bullet", [](SceneObject& root) { root.CreateChild("Mesh").AddComponent<Bullet>(); }};

class DiPoolTest : public DiFixture {};

TEST_F(DiPoolTest, AnItemRemembersThePoolsTemplateSoItsCopyIsAFreshActiveSpawn) {
    Gun* gun = nullptr;
    LoadWithContext(
        "Battle", [&](Context& c) { c.BindPool<Bullet>(kBullet, 1); },
        [&](Scene& s) { gun = &s.CreateObject("Gun").AddComponent<Gun>(); });
    ASSERT_NE(gun->got, nullptr);
    Bullet* item = gun->got->Spawn(Vector3{1, 0, 0}, Quaternion::Identity());
    ASSERT_NE(item, nullptr);
    // Bullet sits on the "Mesh" child, so the item's root is one level up.
    SceneObject& root = *item->sceneObject().parentObject();
    EXPECT_EQ(root.spawnedFrom(), &kBullet);

    // Drops the entries of the pool's own spawn, leaving just those the copy causes.
    Journal().clear();
    SceneObject* copy = SpawnCopy(root, Vector3{2, 0, 0}, Quaternion::Identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->active());
    EXPECT_EQ(copy->spawnedFrom(), &kBullet);
    // No "spawned" entry: the copy is created and enabled like an ordinary object, without the
    // pool's callback.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"create", "enable"}));
    EXPECT_EQ(gun->got->numTotal(), 1);  // the copy is not the pool's
}

TEST_F(DiPoolTest, SpawnDespawnReuseGrowAndDoubleDespawn) {
    Theme theme{"scene"};
    Gun* gun = nullptr;
    LoadWithContext(
        "Battle",
        [&](Context& c) {
            c.Bind<Theme>().FromInstance(&theme);
            c.BindPool<Bullet>(kBullet, 2);
        },
        [&](Scene& s) { gun = &s.CreateObject("Gun").AddComponent<Gun>(); });
    MemoryPool<Bullet>* pool = gun->got;
    ASSERT_NE(pool, nullptr);
    // The initial items exist, injected but not created.
    EXPECT_EQ(pool->numActive(), 0);
    EXPECT_EQ(pool->numInactive(), 2);
    EXPECT_EQ(pool->numTotal(), 2);
    EXPECT_TRUE(Journal().empty());

    Bullet* a = pool->Spawn(Vector3{3, 0, 0}, Quaternion::Identity());
    ASSERT_NE(a, nullptr);
    // The same address proves that an item built by the pool was injected from the scene's
    // bindings.
    EXPECT_EQ(a->theme, &theme);
    SceneObject& root = *a->sceneObject().parentObject();
    EXPECT_TRUE(root.active());
    EXPECT_EQ(root.transform().position(), (Vector3{3, 0, 0}));
    // OnSpawned comes last, once the item is created, enabled and already active.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"create", "enable", "spawned active"}));
    EXPECT_EQ(pool->numActive(), 1);
    EXPECT_EQ(pool->numInactive(), 1);

    Journal().clear();
    pool->Despawn(a);
    // The mirror order: OnDespawned still sees an active object, and disabling follows.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"despawned active", "disable"}));
    EXPECT_FALSE(root.active());
    EXPECT_EQ(pool->numActive(), 0);
    EXPECT_EQ(pool->numInactive(), 2);

    EXPECT_EQ(pool->Spawn(), a);  // the item despawned last comes back first
    // With a out again, b takes the second initial item and c finds none left, so a third is
    // built: 3 active, 3 in total.
    Bullet* b = pool->Spawn();
    Bullet* c = pool->Spawn();  // the pool grows
    ASSERT_NE(b, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(b, a);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(c->theme, &theme);
    EXPECT_EQ(pool->numActive(), 3);
    EXPECT_EQ(pool->numTotal(), 3);

    // This first return is valid and leaves 2 active and 1 inactive. The journal is cleared after
    // it, so the repeat below must add no callback and leave those counts alone.
    pool->Despawn(b);
    Journal().clear();
    pool->Despawn(b);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(pool->numActive(), 2);
    EXPECT_EQ(pool->numInactive(), 1);
    // This Bullet shares a scene object with a pooled one, yet the pool must still refuse it, so
    // membership depends on the component itself.
    auto& stranger = b->sceneObject().AddComponent<Bullet>();
    pool->Despawn(&stranger);
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("already despawned"), std::string::npos);
    // The message holds the qualified type name and the template's name, so renaming or moving
    // Bullet changes the expected text.
    EXPECT_NE(errors[1].find("not from MemoryPool<(anonymous namespace)::Bullet> of 'Bullet'"),
              std::string::npos);
}

// The unit's own context binds both Theme and pool, while the scene's context binds neither.
TEST_F(DiPoolTest, AUnitsPoolIsInjectedThroughItAndItsItemsGoWithIt) {
    Theme unitTheme{"unit"};
    const ObjectTemplate unit{
        "Unit", [&](SceneObject& root) {
            root.AddComponent<ObjectContext>();
            root.AddComponent<Gun>();
            // The function is assigned after AddComponent returns, so this relies on the context
            // running its installers later than that.
            root.AddComponent<FunctionComponentInstaller>().install = [&](Context& c) {
                c.Bind<Theme>().FromInstance(&unitTheme);
                c.BindPool<Bullet>(kBullet, 1);
            };
        }};
    LoadWithContext("Battle", [](Context&) {});
    SceneObject* archer = Spawn(unit);
    ASSERT_NE(archer, nullptr);
    MemoryPool<Bullet>* pool = archer->GetComponent<Gun>()->got;
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->numTotal(), 1);
    // Ref is used because these items are destroyed below and a Ref can then be tested. The second
    // Spawn goes past the initial size of 1, so a grown item is covered too.
    Ref<Bullet> first = pool->Spawn();
    Ref<Bullet> second = pool->Spawn();
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(first->theme, &unitTheme);
    EXPECT_EQ(second->theme, &unitTheme);

    Destroy(archer);
    // Destruction is checked after a full frame has run, not straight after Destroy.
    app.Step(di_test::kFrame);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(Errors().empty());
}

// The pool itself still resolves; the failure shows up when an item is requested, as a null
// result, an error and a total that stays 0.
TEST_F(DiPoolTest, ATemplateWithoutThePooledComponentIsReported) {
    const ObjectTemplate empty{"Empty", [](SceneObject&) {}};
    Gun* gun = nullptr;
    LoadWithContext(
        "Battle", [&](Context& c) { c.BindPool<Bullet>(empty); },
        [&](Scene& s) { gun = &s.CreateObject("Gun").AddComponent<Gun>(); });
    ASSERT_NE(gun->got, nullptr);
    EXPECT_EQ(gun->got->Spawn(), nullptr);
    EXPECT_EQ(gun->got->numTotal(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the template's object has no"));
}

}  // namespace
