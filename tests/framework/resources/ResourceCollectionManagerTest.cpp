/*
 * Runs ResourceCollectionManager in a small battle scene and checks how many pickups it shows,
 * where they land and end, and what it does without a counter. The fixture builds a coin counter,
 * the manager that maps coins to it, and a wallet watched for changes. Tests start a collection,
 * advance the app by set times and look at the live pickups. A pickup is gone once it arrives, so
 * PickupTracker saves its last position in a list that outlives the scene; the fixture empties
 * that list before loading.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/animation/LookAtCam.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "framework/resources/ResourceCollectionManager.hpp"
#include "tests/framework/WalletSceneFixture.hpp"

namespace {

// 1/64 s is exact in binary, so adding up frames brings no rounding error and a wait ends on a
// predictable frame.
constexpr float kFineStep = 0.015625f;

// Where each pickup was when it went.
std::vector<engine::Vector3>& LastPositions() {
    static std::vector<engine::Vector3> positions;
    return positions;
}

class PickupTracker : public engine::Component {
public:
    void OnDestroy() override { LastPositions().push_back(transform().position()); }
};

// Coins and gems share this template, and Pickups() finds the copies by the name given here.
const engine::ObjectTemplate kPickup{
    "CoinPickup", [](engine::SceneObject& root) { root.AddComponent<PickupTracker>(); }};

class ResourceCollectionManagerTest : public wallet_test::WalletSceneFixture {
protected:
    ResourceCollectionManagerTest() {
        coins.name = "Coins";
        coins.resourceId = 1;
        coins.unitPreviewObject = &kPickup;
        gems.name = "Gems";
        gems.resourceId = 2;
        gems.unitPreviewObject = &kPickup;
        app->SetFrameStep(kFineStep);
        LastPositions().clear();
        RegisterAndLoad("Battle", {}, [this](engine::Scene& s) {
            engine::SceneObject& counterObject = s.CreateObject("CoinCounter");
            // With the pivot at (0, 0), the centre lies half the size away: 200 + 100/2 = 250 and
            // 300 + 50/2 = 325.
            counterObject.transform().SetPosition({200.0f, 300.0f, 0.0f});
            counter = &counterObject.AddComponent<engine::RectTransform>();
            counter->SetPivot({0.0f, 0.0f});
            counter->SetSizeDelta({100.0f, 50.0f});
            manager = &s.CreateObject("Pickups").AddComponent<ResourceCollectionManager>();
            // Gems get no target, which the missing-counter test relies on.
            manager->resourceTargets = {{&coins, counter}};
            wallet = &s.CreateObject("Wallet").AddComponent<PlayerResource>();
            wallet->possibleResources = {&coins};
        });
        wallet->GainResource(&coins, 4.0f);
        // Subscribed after the opening gain, so walletChanges counts just what happens during a
        // test.
        wallet->OnSave.Add([this] { ++walletChanges; });
    }
    ~ResourceCollectionManagerTest() override { CloseApplication(); }

    // Objects already marked for destruction are skipped, as they may still be among the roots.
    std::vector<engine::SceneObject*> Pickups() {
        std::vector<engine::SceneObject*> found;
        for (engine::SceneObject* root : app->scenes().activeScene()->RootObjects())
            if (root->name() == "CoinPickup" && !root->IsPendingDestroy()) found.push_back(root);
        return found;
    }

    ResourceData coins, gems;
    engine::Ref<engine::RectTransform> counter;
    engine::Ref<ResourceCollectionManager> manager;
    engine::Ref<PlayerResource> wallet;
    int walletChanges = 0;
};

TEST_F(ResourceCollectionManagerTest, TheAmountShowsBetweenThreeAndEightPickupsThatFlyAndGo) {
    const struct {
        int amount;
        std::size_t shown;
    } rows[] = {{1, 3}, {5, 5}, {20, 8}, {-2, 3}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.amount);
        manager->SpawnAndCollectResources(row.amount, {0.0f, 1.0f, 0.0f}, &coins);
        EXPECT_EQ(Pickups().size(), 1u);  // the first one at once, the others 50 ms apart
        // Each 50 ms wait ends at the first frame that reaches it: 4 frames of 1/64 s.
        app->Advance(0.0625f * static_cast<float>(row.shown));
        // The advance covers one wait more than needed: three pickups are out after 0.125 s, and a
        // fourth would appear at 0.1875 s.
        const auto pickups = Pickups();
        ASSERT_EQ(pickups.size(), row.shown);
        for (engine::SceneObject* pickup : pickups)
            EXPECT_NE(pickup->GetComponent<TopDown::General::LookAtCam>(), nullptr);
        // Long enough for the last pickup to arrive, so the next row starts from an empty scene.
        app->Advance(3.0f);
        EXPECT_TRUE(Pickups().empty());
    }
    // Purely visual: the caller grants what was collected.
    EXPECT_EQ(wallet->GetResourceAmount(&coins), 4.0f);
    EXPECT_EQ(walletChanges, 0);
}

TEST_F(ResourceCollectionManagerTest, PickupsLandAroundTheSpawnPointAndThenReachTheCounter) {
    manager->collectionDelay = 5.0f;  // let the fountain finish first
    const engine::Vector3 spawn{3.0f, 1.0f, -2.0f};
    manager->SpawnAndCollectResources(4, spawn, &coins);
    // The 0.2 s covers the three waits between four pickups (3 x 0.0625 = 0.1875 s); the total of
    // 1.27 s stays well short of the 5 s delay.
    app->Advance(0.2f + 0.6f * 1.7f + 0.05f);
    const auto landed = Pickups();
    ASSERT_EQ(landed.size(), 4u);
    for (engine::SceneObject* pickup : landed) {
        const engine::Vector3 at = pickup->transform().position();
        EXPECT_NEAR(at.y, spawn.y, 1e-4f);
        const float radius = std::hypot(at.x - spawn.x, at.z - spawn.z);
        EXPECT_GE(radius, 0.5f - 1e-4f);
        EXPECT_LE(radius, 2.0f + 1e-4f);
    }

    // Each flight ends on the counter's centre, and the pickup goes.
    const engine::Vector3 centre{250.0f, 325.0f, 0.0f};
    EXPECT_EQ(manager->GetTargetPosition(*counter), centre);
    EXPECT_TRUE(LastPositions().empty());
    app->Advance(6.0f);
    EXPECT_TRUE(Pickups().empty());
    ASSERT_EQ(LastPositions().size(), 4u);
    for (const engine::Vector3& at : LastPositions())
        EXPECT_LT(engine::Vector3::Distance(at, centre), 1e-3f);
}

TEST_F(ResourceCollectionManagerTest, TheWaitsRunOnRealTimeWhileThePausedPickupsStandStill) {
    engine::Time::SetTimeScale(0.0f);
    const engine::Vector3 spawn{0.0f, 1.0f, 0.0f};
    manager->SpawnAndCollectResources(3, spawn, &coins);
    // Three pickups need two waits, 0.125 s in all, so they are out although game time stands
    // still.
    app->Advance(0.2f);
    const auto pickups = Pickups();
    ASSERT_EQ(pickups.size(), 3u);
    for (engine::SceneObject* pickup : pickups) EXPECT_EQ(pickup->transform().position(), spawn);
}

TEST_F(ResourceCollectionManagerTest, AResourceWithoutACounterShowsNothing) {
    manager->SpawnAndCollectResources(5, {}, &gems);
    app->Advance(1.0f);
    EXPECT_TRUE(Pickups().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No target found for resource type: Gems"));

    engine::Destroy(&counter->sceneObject());
    // One frame has to pass for the destruction to take effect.
    app->Step(kFineStep);
    manager->SpawnAndCollectResources(5, {}, &coins);
    // No advance is needed here: a first pickup would appear inside the call.
    EXPECT_TRUE(Pickups().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No target found for resource type: Coins"));
}

TEST_F(ResourceCollectionManagerTest, LookAtCamTurnsTowardsTheMainCamera) {
    engine::Scene& scene = *app->scenes().activeScene();
    engine::SceneObject& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
    engine::SceneObject& prop = scene.CreateObject("Prop");
    // Ten units along x from the camera, at the same height and depth, so the direction to it is
    // (-1, 0, 0).
    prop.transform().SetPosition({10.0f, 0.0f, -10.0f});
    prop.AddComponent<TopDown::General::LookAtCam>();
    app->Advance(1.0f);
    const engine::Vector3 facing = prop.transform().forward();
    EXPECT_NEAR(facing.x, -1.0f, 1e-3f);
    EXPECT_NEAR(facing.y, 0.0f, 1e-3f);
    EXPECT_NEAR(facing.z, 0.0f, 1e-3f);
}

}  // namespace
