#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/GameContent.hpp"
#include "content/GameScenes.hpp"
#include "content/KitSampleGoals.hpp"
#include "content/KitSampleLevels.hpp"
#include "content/KitSampleScene.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/save/SaveStore.hpp"
#include "engine/ui/Button.hpp"
#include "framework/saving/EntitySaver.hpp"
#include "framework/saving/PlayerEntity.hpp"
#include "framework/saving/StatEntity.hpp"
#include "framework/signals/GameSignals.hpp"
#include "framework/stats/Stat.hpp"
#include "kit/character/CharacterMoverStateMachine.hpp"
#include "kit/checkpoints/CheckpointsEventSender.hpp"
#include "kit/economy/StatHolderView.hpp"
#include "kit/globals/CullingGroupManager.hpp"
#include "kit/items/ItemData.hpp"
#include "kit/items/ItemEntity.hpp"
#include "kit/items/ItemHolder.hpp"
#include "kit/items/ItemHolderController.hpp"
#include "kit/props/Effector.hpp"
#include "kit/storage/PlayerStorage.hpp"
#include "kit/zones/ResourceTriggerSink.hpp"
#include "kit/zones/TriggerEntity.hpp"
#include "tutorial/Checkpoint.hpp"
#include "tutorial/CheckpointController.hpp"
#include "tutorial/CheckpointEntity.hpp"

namespace {

namespace fs = std::filesystem;

// An exact binary fraction, so timers land on frames.
constexpr float kStep = 1.0f / 64.0f;

// The kit's sample course loaded on its own save, stepped by hand (no autoplayer): zones are
// satisfied and level signals fired by the test.
class KitSampleGoalsTest : public ::testing::Test {
protected:
    KitSampleGoalsTest() {
        folder = fs::temp_directory_path() /
                 ("sparkward-kitgoals-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        engine::SaveStore::OpenDefault(folder);
        engine::Random::Seed(1);
        app = std::make_unique<engine::Application>();
        app->SetFrameStep(kStep);
        content = GameContent::Make();
        InstallGame(*app, *content);
        Load();
    }
    ~KitSampleGoalsTest() override {
        app.reset();
        content.reset();
        engine::SaveStore::ResetDefault();
        fs::remove_all(folder);
    }

    // Loads (or reloads) the course and runs its first frame.
    void Load() {
        app->scenes().LoadSceneAsync(scene_names::KitSample);
        app->Step(kStep);
        app->Step(kStep);
        controller = Find<CheckpointController>(kit_sample::Goals);
        ASSERT_NE(controller, nullptr);
        goals = controller->Checkpoints();
        ASSERT_EQ(goals.size(), 3u);
    }
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) app->Step(kStep);
    }

    template <class T>
    T* Find(const char* name) {
        engine::SceneObject* object = app->scenes().activeScene()->FindObject(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
    engine::SignalBus& bus() {
        auto* context =
            dynamic_cast<engine::SceneContext*>(app->scenes().activeScene()->injector());
        return context->context().signalBus();
    }
    // The building's zone reports it satisfied, as a payment that ends does.
    void Satisfy(const char* building) {
        Find<ResourceTriggerSink>(building)->OnTriggerSatisfied.Raise();
    }
    std::vector<bool> Completed() const {
        std::vector<bool> done;
        for (const Checkpoint* goal : goals) done.push_back(goal->completed);
        return done;
    }
    template <class T>
    T Saved(const char* key) {
        EntitySaverBase::WriteAllQueued();
        return engine::SaveStore::Default().LoadRecord<T>(key).value_or(T{});
    }

    fs::path folder;
    std::unique_ptr<GameContent> content;
    std::unique_ptr<engine::Application> app;
    CheckpointController* controller = nullptr;
    std::vector<Checkpoint*> goals;
};

TEST_F(KitSampleGoalsTest, TheGoalsCompleteInOrderEachCompletionAskingForASave) {
    std::vector<std::string> order;
    int saves = 0;
    engine::ScopedConnections seen;
    auto* names = Find<CheckpointsEventSender>(kit_sample::Goals);
    for (Checkpoint* goal : goals)
        seen += goal->OnComplete.Connect(
            [&order, names](Checkpoint* done) { order.push_back(names->GetEventName(done)); });
    seen += controller->OnSave.Connect([&saves] { ++saves; });
    EXPECT_TRUE(goals[0]->presented);
    EXPECT_FALSE(goals[1]->presented);

    // The tower before the mill: its goal waits for the one before.
    Satisfy("Tower");
    EXPECT_EQ(Completed(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(saves, 0);
    Satisfy("Bridge");
    EXPECT_TRUE(goals[1]->presented);
    const int afterBridge = saves;
    EXPECT_GE(afterBridge, 1);
    Satisfy("Mill");
    EXPECT_GT(saves, afterBridge);
    Satisfy("Tower");
    EXPECT_EQ(Completed(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(order, (std::vector<std::string>{"0_Bridge", "1_Mill", "2_Tower"}));

    const auto saved = Saved<CheckpointControllerEntity>("KitGoals");
    ASSERT_EQ(saved.checkpoints.size(), 3u);
    for (const CheckpointEntity& goal : saved.checkpoints) EXPECT_TRUE(goal.completed) << goal.name;
}

// The goals' saver stands before the controller on its object: at a reload it restores them
// before the controller starts, so none is presented again and no camera flies.
TEST_F(KitSampleGoalsTest, AtAReloadTheGoalsAreRestoredBeforeTheControllerPresentsAny) {
    Satisfy("Bridge");
    ASSERT_TRUE(goals[1]->presented);
    EntitySaverBase::WriteAllQueued();
    int presented = 0;
    engine::ScopedConnections seen;
    for (Checkpoint* goal : goals)
        seen += goal->OnPresent.Connect([&presented](Checkpoint*) { ++presented; });
    Load();
    EXPECT_EQ(Completed(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(goals[1]->presented);
    EXPECT_EQ(presented, 0);
    EXPECT_EQ(Find<engine::VirtualCamera>("Dynamic Camera")->priority, 0);
    // The restored goals go on from where they were.
    Satisfy("Mill");
    EXPECT_EQ(Completed(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(presented, 1);
}

// A presented goal flies the dynamic camera to its building's zone, stays 1 s and comes back;
// then the follow camera takes over, and is left without a target once the player loses.
TEST_F(KitSampleGoalsTest, APresentedGoalFliesTheDynamicCameraToItsZone) {
    auto* dynamic = Find<engine::VirtualCamera>("Dynamic Camera");
    auto* overview = Find<engine::VirtualCamera>("Overview Camera");
    auto* follow = Find<engine::VirtualCamera>("FollowCamera");
    ASSERT_TRUE(dynamic && overview && follow);
    auto* bridge = Find<ResourceTriggerSink>("Bridge");
    EXPECT_EQ(dynamic->follow.Get(), &bridge->transform());
    EXPECT_EQ(dynamic->priority, 1000);
    EXPECT_EQ(follow->priority, 0);
    EXPECT_TRUE(dynamic->isLive());
    // Blend in 0.5 s, 1 s there: back at 1.5 s after the course started.
    Seconds(1.4f);
    EXPECT_EQ(dynamic->priority, 1000);
    Seconds(0.2f);
    EXPECT_EQ(dynamic->priority, 0);
    EXPECT_TRUE(overview->isLive());

    Satisfy("Bridge");
    EXPECT_EQ(dynamic->follow.Get(), &Find<ResourceTriggerSink>("Mill")->transform());
    EXPECT_EQ(dynamic->priority, 1000);

    bus().Fire(GameSignals::LevelStartedSignal{1});
    Seconds(2.0f);
    EXPECT_EQ(follow->priority, 20);
    EXPECT_TRUE(follow->isLive());
    bus().Fire(GameSignals::LevelFailedSignal{1});
    EXPECT_FALSE(follow->follow);
    EXPECT_FALSE(follow->lookAt);
}

// Each building's cell is unlocked when it goes up and achieved when the level it went up in
// completes; the list is kept.
TEST_F(KitSampleGoalsTest, ACompletedLevelAchievesTheBuildingsBuiltInIt) {
    auto* collection = Find<ItemHolderController>(kit_sample::Collection);
    ASSERT_NE(collection, nullptr);
    const auto states = [collection] {
        std::vector<std::string> list;
        for (const auto& holder : collection->ItemHolders()) {
            const ItemData* item = holder->Item();
            const engine::Color color = holder->previewImage->color;
            list.push_back(item->ID() + (item->Locked() ? " locked" : " open") +
                           (item->Achieved() ? " achieved" : "") + " " +
                           std::to_string(static_cast<int>(color.r)) + " " +
                           std::to_string(color.a));
        }
        return list;
    };
    EXPECT_EQ(states(),
              (std::vector<std::string>{"Bridge locked 0 0.750000", "Mill locked 0 0.750000",
                                        "Tower locked 0 0.750000"}));
    Satisfy("Bridge");
    EXPECT_EQ(states(),
              (std::vector<std::string>{"Bridge open 1 0.750000", "Mill locked 0 0.750000",
                                        "Tower locked 0 0.750000"}));
    bus().Fire(GameSignals::LevelCompletedSignal{1});
    // The mill's zone is satisfied at every level it gains: the first unlocks it.
    Satisfy("Mill");
    Satisfy("Mill");
    EXPECT_EQ(states(),
              (std::vector<std::string>{"Bridge open achieved 1 1.000000", "Mill open 1 0.750000",
                                        "Tower locked 0 0.750000"}));
    bus().Fire(GameSignals::LevelCompletedSignal{2});
    EXPECT_EQ(Saved<std::vector<ItemEntity>>("KitCollection"),
              (std::vector<ItemEntity>{
                  {"Bridge", false, true}, {"Mill", false, true}, {"Tower", true, false}}));
}

// A run killed after a building's payment was written but before its goal and cell were: the
// next start completes the goal and unlocks the cell from the paid zone, so the later goals can
// still be reached.
TEST_F(KitSampleGoalsTest, ABuildingFoundPaidInTheSaveCompletesItsGoalAndUnlocksItsCell) {
    EntitySaverBase::WriteAllQueued();
    engine::SaveStore& store = engine::SaveStore::Default();
    store.SaveRecord(kit_sample::LevelKey("KitBridgePaid"), TriggerEntity{10.0f});
    store.DeleteKey("KitGoals");
    store.DeleteKey("KitCollection");
    Load();
    EXPECT_EQ(Completed(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(goals[1]->presented);
    EXPECT_FALSE(
        Find<ItemHolderController>(kit_sample::Collection)->ItemHolders()[0]->Item()->Locked());
    Satisfy("Mill");
    EXPECT_EQ(Completed(), (std::vector<bool>{true, true, false}));
}

// Coins bought levels of the walking speed through the row's button: the mover walks faster and
// the speed is kept for the next run.
TEST_F(KitSampleGoalsTest, TheSpeedRowRaisesTheMoversSpeedAndIsKept) {
    auto* row = Find<StatHolderView>(kit_sample::SpeedRow);
    auto* wallet = Find<PlayerStorage>(kit_sample::Wallet);
    auto* machine = Find<CharacterMoverStateMachine>(kit_sample::Player);
    ASSERT_TRUE(row && wallet && machine);
    const ResourceData* coin = Find<ResourceTriggerSink>("Bridge")->RequiredResource();
    ASSERT_EQ(machine->movementSpeed, row->GetStat());
    EXPECT_EQ(machine->movementSpeed->CurrentValue(), 5.0f);
    EXPECT_FALSE(row->upgradeButton->interactable);
    EXPECT_FALSE(row->upgradeButton->Click());

    wallet->GainResource(coin, 5.0f);
    EXPECT_TRUE(row->upgradeButton->interactable);
    EXPECT_TRUE(row->upgradeButton->Click());
    EXPECT_EQ(machine->movementSpeed->CurrentValue(), 6.0f);
    EXPECT_EQ(wallet->GetResourceAmount(coin), 3.0f);
    {
        // The coins paid and the level bought are in the file at once, together.
        engine::SaveStore onDisk(engine::SaveStore::Default().File());
        const auto stats = onDisk.LoadRecord<std::vector<StatEntity>>("KitStats");
        ASSERT_TRUE(stats && stats->size() == 1u);
        EXPECT_EQ(stats->at(0).currentValue, 6.0f);
        const auto held = onDisk.LoadRecord<PlayerEntity>("KitWallet");
        ASSERT_TRUE(held);
        float coins = -1.0f;
        for (const auto& entry : held->resources)
            if (entry.resourceId == coin->resourceId) coins = entry.resourceValue;
        EXPECT_EQ(coins, 3.0f);
    }
    // Level 2 costs 4: out of reach with 3.
    EXPECT_FALSE(row->upgradeButton->interactable);
    wallet->GainResource(coin, 1.0f);
    EXPECT_TRUE(row->upgradeButton->Click());
    EXPECT_EQ(machine->movementSpeed->CurrentValue(), 7.0f);
    EXPECT_EQ(wallet->GetResourceAmount(coin), 0.0f);
    EXPECT_TRUE(row->maxView->active());
    EXPECT_FALSE(row->upgradeButton->enabled());
    const auto saved = Saved<std::vector<StatEntity>>("KitStats");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].currentValue, 7.0f);

    Load();
    row = Find<StatHolderView>(kit_sample::SpeedRow);
    EXPECT_EQ(Find<CharacterMoverStateMachine>(kit_sample::Player)->movementSpeed->CurrentValue(),
              7.0f);
    EXPECT_EQ(row->CurrentLevel(), 3);
    EXPECT_TRUE(row->maxView->active());
}

// Every prop has a sphere in the culling group that follows it; one out of the camera's view is
// not drawn, and is drawn again once back.
TEST_F(KitSampleGoalsTest, EachPropHasACullingSphereAndIsDrawnOnlyInView) {
    auto* culling = Find<PropCulling>("Kit Globals");
    auto* manager = Find<CullingGroupManager>("Kit Globals");
    ASSERT_TRUE(culling && manager);
    // Four bushes and the puppet, and one more as the registry counts.
    EXPECT_EQ(manager->Group().boundingSphereCount(), 6);
    engine::SceneObject* bush = app->scenes().activeScene()->FindObject("Bush 1");
    auto* look = bush->GetComponent<engine::MeshRenderer>();
    Seconds(2.0f);
    EXPECT_TRUE(culling->Visible(0));
    EXPECT_TRUE(look->enabled());
    const engine::Vector3 home = bush->transform().position();
    bush->transform().SetPosition({0.0f, 0.0f, -500.0f});
    app->Step(kStep);
    EXPECT_FALSE(culling->Visible(0));
    EXPECT_FALSE(look->enabled());
    bush->transform().SetPosition(home);
    app->Step(kStep);
    EXPECT_TRUE(look->enabled());
}

}  // namespace
