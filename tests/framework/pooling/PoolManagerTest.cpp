/*
 * Drives PoolManager through spawning, despawning and respawning, and checks which object comes
 * back, where it stands and in what order its components are told. Sparkle components write each
 * callback, with the object's name and active state, to a shared journal; a test compares it with
 * an expected sequence, or clears it first to look at a single step. Instances are queued per
 * template and handed out again first in, first out. The fixture's scene supplies the manager, a
 * Theme to inject and a shelf transform that serves as parent or spawn point.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/di/Resolver.hpp"
#include "framework/pooling/IAmDynamicPoolable.hpp"
#include "framework/pooling/PoolManager.hpp"
#include "framework/pooling/PooledSceneObject.hpp"
#include "tests/framework/WalletSceneFixture.hpp"

namespace {

using wallet_test::kStep;

// Created at first use and shared by the tests in the process, so the fixture empties it before
// loading and after closing. Otherwise one test's entries would stand at the front of the next
// one's.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

struct Theme {
    std::string name;
};

// A poolable part that tells what happened to it and how its object stood at the time.
class Sparkle : public engine::Component, public IAmDynamicPoolable {
public:
    void Inject(engine::Resolver& resolver) override { theme = resolver.TryResolve<Theme>(); }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnSpawn() override { Note("spawn"); }
    void OnDespawn() override { Note("despawn"); }
    void Note(const std::string& what) {
        // activeInHierarchy includes the parents' state, so Glow can read inactive when only Coin
        // has been switched off.
        Journal().push_back(what + " " + sceneObject().name() +
                            (sceneObject().activeInHierarchy() ? " active" : " inactive"));
    }
    Theme* theme = nullptr;
};

// The Sparkle on the child shows that callbacks reach the whole tree, root first.
const engine::ObjectTemplate kCoin{"Coin", [](engine::SceneObject& root) {
                                       root.AddComponent<Sparkle>();
                                       root.CreateChild("Glow").AddComponent<Sparkle>();
                                   }};
// A second template, used to show that its instances do not mix with the coins.
const engine::ObjectTemplate kGem{"Gem",
                                  [](engine::SceneObject& root) { root.AddComponent<Sparkle>(); }};

class PoolManagerTest : public wallet_test::WalletSceneFixture {
protected:
    PoolManagerTest() {
        Journal().clear();
        RegisterAndLoad(
            "Menu",
            [this](engine::Context& c) {
                c.Bind<Theme>().FromInstance(&theme);
                c.Bind<PoolManager>().FromHierarchy();
            },
            [this](engine::Scene& s) {
                pool = &s.CreateObject("Pool").AddComponent<PoolManager>();
                parent = &s.CreateObject("Shelf").transform();
                // Away from the origin, so that world and local positions differ for the shelf's
                // children.
                parent->SetPosition({10.0f, 0.0f, 0.0f});
            });
    }
    ~PoolManagerTest() override {
        // Closing may still write to the journal, so it is cleared afterwards. The theme is a
        // member and outlives the close, because members are destroyed after this body.
        CloseApplication();
        Journal().clear();
    }

    Theme theme{"menu"};
    engine::Ref<PoolManager> pool;
    engine::Ref<engine::Transform> parent;
};

TEST_F(PoolManagerTest, ANewTemplateMakesAnInjectedInstanceThatIsPlacedAndToldBeforeItWakes) {
    engine::SceneObject* coin =
        pool->Spawn(&kCoin, {1.0f, 2.0f, 3.0f}, engine::Quaternion::Identity(), parent.Get());
    ASSERT_NE(coin, nullptr);
    // A new instance first wakes and is switched off again. Only then does it hear OnSpawn, still
    // inactive, and the final enable follows. Code in OnEnable can therefore run once before the
    // first OnSpawn.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"create Coin active", "create Glow active",
                                                   "enable Coin active", "enable Glow active",
                                                   "disable Coin inactive", "disable Glow inactive",
                                                   "spawn Coin inactive", "spawn Glow inactive",
                                                   "enable Coin active", "enable Glow active"}));
    EXPECT_TRUE(coin->active());
    EXPECT_EQ(coin->transform().parent(), parent.Get());
    // The position is in world space: taken as local to the shelf at x = 10, it would read {11, 2,
    // 3}.
    EXPECT_EQ(coin->transform().position(), (engine::Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(coin->GetComponent<Sparkle>()->theme, &theme);
    ASSERT_NE(coin->GetComponent<PooledSceneObject>(), nullptr);
    // The marker component on the root records which template the instance came from.
    EXPECT_EQ(coin->GetComponent<PooledSceneObject>()->objectTemplate, &kCoin);
}

TEST_F(PoolManagerTest, DespawnedInstancesComeBackOldestFirst) {
    engine::SceneObject* first = pool->Spawn(&kCoin, {}, engine::Quaternion::Identity(), nullptr);
    engine::SceneObject* second = pool->Spawn(&kCoin, {}, engine::Quaternion::Identity(), nullptr);
    engine::SceneObject* gem = pool->Spawn(&kGem, {}, engine::Quaternion::Identity(), nullptr);
    ASSERT_NE(first, second);

    Journal().clear();
    pool->Despawn(first);
    // Despawning tells the components while the object is still active and switches it off
    // afterwards, whereas OnSpawn comes before the object is switched on.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"despawn Coin active", "despawn Glow active",
                                        "disable Coin inactive", "disable Glow inactive"}));
    EXPECT_FALSE(first->active());
    pool->Despawn(second);
    // The gem goes in after both coins and must not turn up when a coin is asked for.
    pool->Despawn(gem);

    const engine::Quaternion turn = engine::Quaternion::Euler(0.0f, 90.0f, 0.0f);
    // The reused coin takes the new position, rotation and parent, not those of its first spawn.
    EXPECT_EQ(pool->Spawn(&kCoin, {5.0f, 0.0f, 0.0f}, turn, parent.Get()), first);
    EXPECT_EQ(first->transform().position(), (engine::Vector3{5.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(first->active());
    EXPECT_EQ(pool->Spawn(&kCoin, {}, engine::Quaternion::Identity(), nullptr), second);
    EXPECT_EQ(pool->Spawn(&kGem, {}, engine::Quaternion::Identity(), nullptr), gem);
    // Both coins are out again, so the pool has to make a new one.
    engine::SceneObject* third = pool->Spawn(&kCoin, {}, engine::Quaternion::Identity(), nullptr);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
}

TEST_F(PoolManagerTest, AnInstanceGivenBackTwiceIsQueuedOnce) {
    engine::SceneObject* coin = pool->Spawn(&kCoin, {}, engine::Quaternion::Identity(), nullptr);
    pool->Despawn(coin);
    Journal().clear();
    // RemoveItem gives back the same way Despawn does, so mixing the two also counts as a second
    // return: a warning is logged and no callback runs.
    pool->RemoveItem(coin);
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'Coin' is already back in the pool"));

    // Had the coin been queued twice, both of these calls would hand out the same object to two
    // users.
    EXPECT_EQ(pool->Spawn(&kCoin, {}, engine::Quaternion::Identity(), nullptr), coin);
    EXPECT_NE(pool->Spawn(&kCoin, {}, engine::Quaternion::Identity(), nullptr), coin);
}

TEST_F(PoolManagerTest, ObjectsThePoolDidNotMakeAreDestroyedAndDestroyedOnesAreSkipped) {
    engine::Ref<engine::SceneObject> stranger =
        &app->scenes().activeScene()->CreateObject("Stranger");
    stranger->AddComponent<Sparkle>();
    Journal().clear();
    // The stranger has no template to be queued under. Its components still hear OnDespawn before
    // it is destroyed.
    pool->Despawn(stranger.Get());
    EXPECT_EQ(Journal().front(), "despawn Stranger active");
    // The Ref is read after a frame has run, by which time the destroyed object is gone and the
    // Ref tests false.
    app->Step(kStep);
    EXPECT_FALSE(stranger);

    engine::SceneObject* coin = pool->Spawn(&kCoin, {}, engine::Quaternion::Identity(), nullptr);
    pool->Despawn(coin);
    // Destroyed while it waits in the queue. No frame runs before the next Spawn, which must still
    // pass over it and make a new coin.
    engine::Destroy(coin);
    engine::SceneObject* fresh = pool->Spawn(&kCoin, {}, engine::Quaternion::Identity(), nullptr);
    EXPECT_NE(fresh, coin);
    EXPECT_TRUE(fresh->active());

    EXPECT_EQ(pool->Spawn(nullptr, {}, engine::Quaternion::Identity(), nullptr), nullptr);
    pool->Despawn(nullptr);
    // The count covers the whole test, so an extra error from any step above would break it too.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(PoolManagerTest, AddItemSpawnsAtTheSpawnPointWithoutParent) {
    // The turn makes the rotation check meaningful: the coin must copy the spawn point's position
    // and rotation without becoming its child.
    parent->SetRotation(engine::Quaternion::Euler(0.0f, 45.0f, 0.0f));
    engine::SceneObject* coin = pool->AddItem(&kCoin, parent.Get());
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->transform().parent(), nullptr);
    EXPECT_EQ(coin->transform().position(), parent->position());
    EXPECT_EQ(coin->transform().rotation(), parent->rotation());
    pool->RemoveItem(coin);
    EXPECT_FALSE(coin->active());
}

}  // namespace
