#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/lanes/PvELaneManager.hpp"
#include "battle/lanes/SpawnZoneBase.hpp"
#include "battle/lanes/WaveSpawner.hpp"
#include "board/BagDraggableItem.hpp"
#include "board/BagImageResizer.hpp"
#include "board/DraggableItem.hpp"
#include "board/GridCell.hpp"
#include "board/GridManager.hpp"
#include "board/InventoryManager.hpp"
#include "board/InventoryView.hpp"
#include "board/Shape.hpp"
#include "board/ShapeSquare.hpp"
#include "board/SlotRewardView.hpp"
#include "combat/AttackerBase.hpp"
#include "combat/DamageableSensorTrigger.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/MultimodePlayerBuffAttacker.hpp"
#include "combat/MultimodeProjectileAttacker.hpp"
#include "combat/PlayerCombat.hpp"
#include "combat/PlayerHealth.hpp"
#include "combat/presentation/PlayerAnimation.hpp"
#include "combat/presentation/WallInteractable.hpp"
#include "combat/weapons/BoomerangAttacker.hpp"
#include "content/ArenaItemWeapons.hpp"
#include "content/BattleScene.hpp"
#include "content/GameContent.hpp"
#include "content/GameScenes.hpp"
#include "content/ItemsContent.hpp"
#include "content/MenuCollection.hpp"
#include "content/MenuPlay.hpp"
#include "content/MenuTutorial.hpp"
#include "content/SceneSaveKeys.hpp"
#include "content/UiParts.hpp"
#include "content/UnitsLayers.hpp"
#include "engine/camera/CameraDirector.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/ProjectContext.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/input/Input.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/save/SaveStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "flow/BoomerangCustomSkills.hpp"
#include "flow/CactusCustomSkill.hpp"
#include "flow/CameraController.hpp"
#include "flow/GlacierCustomSkills.hpp"
#include "flow/GlovesCustomSkill.hpp"
#include "flow/InfiniteScroll.hpp"
#include "flow/LevelManager.hpp"
#include "flow/LevelProgressData.hpp"
#include "flow/RewardManager.hpp"
#include "flow/SkillCard.hpp"
#include "flow/SkillCardVisual.hpp"
#include "flow/SkillData.hpp"
#include "flow/SkillMonetization.hpp"
#include "flow/SkillSelection.hpp"
#include "flow/SkillSelectionVisual.hpp"
#include "flow/SpearCustomSkills.hpp"
#include "flow/WeaponsCooldownVisual.hpp"
#include "flow/WhiskeyRelated.hpp"
#include "framework/audio/HapticManager.hpp"
#include "framework/audio/SoundManager.hpp"
#include "framework/audio/SoundPlayer.hpp"
#include "framework/composition/MainMenuInstaller.hpp"
#include "framework/pooling/FloatingImage.hpp"
#include "framework/pooling/FloatingImageText.hpp"
#include "framework/pooling/FloatingImageTextSpawner.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/InventoryData.hpp"
#include "framework/records/ItemDatabase.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/records/WorldSetting.hpp"
#include "framework/resources/ConvertibleResources.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "framework/resources/ResourceGainView.hpp"
#include "framework/saving/StorageManager.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/scenes/GameManager.hpp"
#include "framework/scenes/LoadingView.hpp"
#include "framework/scenes/TimeManager.hpp"
#include "framework/scenes/TransitionView.hpp"
#include "framework/services/AdsManager.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "framework/signals/SkillSignals.hpp"
#include "framework/stats/Stat.hpp"
#include "framework/views/ButtonFeedback.hpp"
#include "framework/views/CelebrationView.hpp"
#include "framework/views/ConfirmationView.hpp"
#include "framework/views/InformationView.hpp"
#include "framework/views/RvButton.hpp"
#include "framework/views/RvConfirmationView.hpp"
#include "framework/views/SettingView.hpp"
#include "framework/views/ToolTipsView.hpp"
#include "framework/views/TooltipBuyButton.hpp"
#include "framework/views/UICamera.hpp"
#include "meta/BagItemEntity.hpp"
#include "meta/BagItemsManager.hpp"
#include "meta/cards/BagItemCardView.hpp"
#include "meta/collection/AllItemsListView.hpp"
#include "meta/collection/BagItemFullView.hpp"
#include "meta/map/LevelInfoButton.hpp"
#include "meta/map/LevelMapsView.hpp"
#include "meta/play/InfoPopUpView.hpp"
#include "meta/play/PlayView.hpp"
#include "meta/play/RewardChest.hpp"
#include "meta/progress/PlayerXp.hpp"
#include "meta/tabs/FeatureUnlockedView.hpp"
#include "meta/tabs/TabButton.hpp"
#include "meta/tabs/TabsManager.hpp"
#include "meta/talents/TalentBase.hpp"
#include "meta/talents/TalentButton.hpp"
#include "meta/talents/TalentTree.hpp"
#include "tutorial/Checkpoint.hpp"
#include "tutorial/CheckpointController.hpp"
#include "tutorial/CheckpointEntitySaver.hpp"
#include "tutorial/CheckpointPresenterLog.hpp"
#include "tutorial/DynelFtueController.hpp"
#include "tutorial/FocusedMaskView.hpp"
#include "tutorial/FtueMenu.hpp"
#include "tutorial/FtueSequence.hpp"
#include "tutorial/GestureView.hpp"

namespace {

constexpr float kStep = 1.0f / 120.0f;

// The whole game as the host starts it: fresh content, the project object and the three
// scenes, from registry index 0.
class GameScenesTest : public ::testing::Test {
protected:
    GameScenesTest() {
        engine::SaveStore::ResetDefault();
        engine::Random::Seed(7u);
    }
    ~GameScenesTest() override {
        app.reset();
        engine::SaveStore::ResetDefault();
    }

    void Boot() {
        content = GameContent::Make();
        app = std::make_unique<engine::Application>();
        app->SetFrameStep(kStep);
        project = &InstallGame(*app, *content);
        app->scenes().OnSceneLoaded.Add([this](std::string_view name) {
            loaded.emplace_back(name);
            // Subscribed before the scene's start steps, so the level's start is seen.
            if (name == scene_names::Battle)
                SceneContext().signalBus().Subscribe<CombatSignals::LevelStarted>(
                    [this] { ++levelStarts; });
        });
        app->scenes().LoadSceneAsync(0);
    }

    // Steps until the named scene is active (at most `seconds`); false when it never is.
    bool RunUntil(const char* scene, float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) {
            app->Step(kStep);
            engine::Scene* active = app->scenes().activeScene();
            if (active && active->name() == scene) return true;
        }
        return false;
    }
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) app->Step(kStep);
    }

    engine::Context& SceneContext() {
        auto* context =
            dynamic_cast<engine::SceneContext*>(app->scenes().activeScene()->injector());
        return context->context();
    }
    template <class T>
    T* Find() {
        std::vector<T*> found;
        app->scenes().activeScene()->FindComponents(found, true);
        return found.empty() ? nullptr : found.front();
    }
    std::vector<engine::Button*> FindButtons(const std::string& name) {
        std::vector<engine::Button*> buttons;
        std::vector<engine::Button*> named;
        app->scenes().activeScene()->FindComponents(buttons, true);
        for (engine::Button* button : buttons)
            if (button->sceneObject().name() == name) named.push_back(button);
        return named;
    }
    // The first level's lessons dim the screen around what they teach; a test that taps the
    // battle's own screens takes them away before the first one starts.
    void WithoutLessons() {
        auto* lessons = Find<DynelFtueController>();
        ASSERT_NE(lessons, nullptr);
        engine::Destroy(&lessons->sceneObject());
    }
    engine::Button* FindButton(const std::string& name) {
        const std::vector<engine::Button*> named = FindButtons(name);
        return named.empty() ? nullptr : named.front();
    }
    // The centre of the button's rectangle in screen pixels.
    static engine::Vector2 Centre(engine::Button& button) {
        engine::Vector3 corners[4];
        button.GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f};
    }
    // Whether a tap at the centre lands on the button: on its object or on a child of it.
    static bool Tappable(engine::Button& button) {
        for (engine::SceneObject* hit = TopHit(Centre(button)); hit;
             hit = hit->transform().parent() ? &hit->transform().parent()->sceneObject() : nullptr)
            if (hit == &button.sceneObject()) return true;
        return false;
    }
    // The object in front at that screen point, or null.
    static engine::SceneObject* TopHit(engine::Vector2 point) {
        std::vector<engine::RaycastResult> hits;
        engine::EventSystem* events = engine::EventSystem::current();
        if (!events) return nullptr;
        events->RaycastAll(point, hits);
        return hits.empty() ? nullptr : hits.front().sceneObject.Get();
    }
    void Tap(engine::Vector2 point) {
        engine::Input::PressPointer(0, point);
        app->Step(kStep);
        engine::Input::ReleasePointer(0, point);
        app->Step(kStep);
    }
    std::vector<std::string> Problems() const { return log.Lines(engine::LogLevel::Warning); }
    // The menu's lessons dim the screen around what they teach: a test of the menu's own
    // screens starts from a save that has seen them.
    static void LessonsSeen() {
        for (std::string_view key :
             {FtueMenu::UpgradeKey, FtueMenu::UnlockKey, FtueMenu::PlayerXpFtueKey})
            engine::SaveStore::Default().SaveInt(key, 1);
    }

    engine::CapturingLogSink log;
    std::unique_ptr<GameContent> content;
    std::unique_ptr<engine::Application> app;
    engine::ProjectContext* project = nullptr;
    std::vector<std::string> loaded;
    int levelStarts = 0;
};

TEST_F(GameScenesTest, ANewPlayerGoesFromLoadingThroughTheMenuIntoTheFirstLevel) {
    Boot();
    ASSERT_TRUE(RunUntil(scene_names::Battle, 10.0f));
    Run(1.0f);

    EXPECT_EQ(loaded, (std::vector<std::string>{"Loading", "MenuOnly", "Game"}));
    EXPECT_EQ(levelStarts, 1);
    auto* loader = project->context().TryResolve<GameLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->CurrentProgression(), 1);
    ASSERT_FALSE(content->levels.empty());
    EXPECT_EQ(loader->CurrentLevelSetting(), content->levels.front());
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(GameScenesTest, TheBattleSceneResolvesWhatItsInstallersBind) {
    Boot();
    ASSERT_TRUE(RunUntil(scene_names::Battle, 10.0f));
    Run(0.5f);
    // Shots pass through each other in the battle, still touching the units.
    EXPECT_TRUE(engine::Physics::IsLayerCollisionIgnored(units_layers::kBeam, units_layers::kBeam));
    EXPECT_FALSE(
        engine::Physics::IsLayerCollisionIgnored(units_layers::kBeam, units_layers::kPlayerUnit));
    engine::Context& context = SceneContext();
    // Project-wide.
    EXPECT_NE(context.TryResolve<GameLoader>(), nullptr);
    EXPECT_NE(context.TryResolve<TimeManager>(), nullptr);
    EXPECT_NE(context.TryResolve<AdsManager>(), nullptr);
    EXPECT_NE(context.TryResolve<UICamera>(), nullptr);
    EXPECT_NE(context.TryResolve<TransitionView>(), nullptr);
    EXPECT_NE(context.TryResolve<LoadingView>(), nullptr);
    EXPECT_NE(context.TryResolve<ConfirmationView>(), nullptr);
    EXPECT_NE(context.TryResolve<CelebrationView>(), nullptr);
    EXPECT_NE(context.TryResolve<RvConfirmationView>(), nullptr);
    EXPECT_NE(context.TryResolve<SettingView>(), nullptr);
    EXPECT_NE(context.TryResolve<InformationView>(), nullptr);
    EXPECT_NE(context.TryResolve<ToolTipsView>(), nullptr);
    EXPECT_NE(context.TryResolve<Quarnel::GameManager>(), nullptr);
    EXPECT_NE(context.TryResolve<StorageManager>(), nullptr);
    EXPECT_NE(context.TryResolve<HapticManager>(), nullptr);
    // The battle's own.
    EXPECT_NE(context.TryResolve<BagItemsManager>(), nullptr);
    EXPECT_NE(context.TryResolve<ItemsCombatManager>(), nullptr);
    EXPECT_NE(context.TryResolve<PlayerHealth>(), nullptr);
    EXPECT_NE(context.TryResolve<WaveSpawner>(), nullptr);
    EXPECT_NE(context.TryResolve<LevelManager>(), nullptr);
    EXPECT_NE(context.TryResolve<PlayerResource>(), nullptr);
    EXPECT_NE(context.TryResolve<ConvertibleResources>(), nullptr);
    EXPECT_NE(context.TryResolve<SlotRewardView>(), nullptr);
    EXPECT_NE(context.TryResolve<RewardManager>(), nullptr);
    EXPECT_NE(context.TryResolve<GridManager>(), nullptr);
    EXPECT_NE(context.TryResolve<SkillSelection>(), nullptr);
    EXPECT_NE(context.TryResolve<SkillSelectionVisual>(), nullptr);
    EXPECT_NE(context.TryResolve<InventoryManager>(), nullptr);
    EXPECT_NE(context.TryResolve<InventoryView>(), nullptr);
    EXPECT_NE(context.TryResolve<SoundManager>(), nullptr);
    EXPECT_NE(context.TryResolve<SoundPlayer::Pool>(), nullptr);
    EXPECT_NE(context.TryResolve<FloatingImageTextSpawner>(), nullptr);
    EXPECT_NE(context.TryResolve<FloatingImageText::Pool>(), nullptr);
    EXPECT_NE(context.TryResolve<FloatingImage::Pool>(), nullptr);
    // The first battle's lessons: the overlay's views, and the controller with its five.
    EXPECT_NE(context.TryResolve<FocusedMaskView>(), nullptr);
    EXPECT_NE(context.TryResolve<GestureView>(), nullptr);
    if (auto* lessons = Find<DynelFtueController>())
        for (auto* lesson :
             {&lessons->dropUnitSequence, &lessons->dropPipeSequence, &lessons->morePipesSequence,
              &lessons->mergeSequence, &lessons->laneSequence})
            EXPECT_TRUE(*lesson && !(*lesson)->ftueSteps.empty());
    else
        ADD_FAILURE() << "no lessons in the battle scene";
    // The gloves' card acts on the base of a lane battle too.
    EXPECT_NE(Find<GlovesCustomSkill>(), nullptr);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(GameScenesTest, TheBagBackgroundLiesBehindTheBoardCentredOnItsCells) {
    Boot();
    ASSERT_TRUE(RunUntil(scene_names::Battle, 10.0f));
    Run(0.5f);
    auto* bag = Find<BagImageResizer>();
    auto* grid = Find<GridManager>();
    ASSERT_NE(bag, nullptr);
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(bag->Ready());
    const engine::Bounds cells = grid->GetGridBounds(false);
    const engine::Vector3 at = bag->transform().position();
    EXPECT_FLOAT_EQ(at.x, cells.center.x);
    EXPECT_FLOAT_EQ(at.y, cells.center.y);
    // Behind the cells (the camera looks along +z), in front of the drag surface.
    EXPECT_GT(at.z, cells.center.z);
    EXPECT_LT(at.z, 1.0f);
    // A cell's width and a rim beyond the outer cells' centres on every side.
    const engine::Vector2 size = bag->bagRect->sizeDelta();
    EXPECT_FLOAT_EQ(size.x, cells.Size().x + items_content::kCellPitch + 0.5f);
    EXPECT_FLOAT_EQ(size.y, cells.Size().y + items_content::kCellPitch + 0.5f);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(GameScenesTest, AFallenBaseEndsTheLevelAndTheEndScreenLeadsBackThroughTheMenu) {
    Boot();
    ASSERT_TRUE(RunUntil(scene_names::Battle, 10.0f));
    WithoutLessons();
    Run(1.0f);
    // The board phase: its buttons are in front where they show; hidden screens catch nothing.
    for (const char* name :
         {ui_names::FightButton, ui_names::RefreshButton, ui_names::PauseButton}) {
        engine::Button* button = FindButton(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(TopHit(Centre(*button)), &button->sceneObject()) << name;
    }
    engine::Button* speed = FindButton(ui_names::SpeedButton);
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(TopHit(Centre(*speed)), nullptr);

    // Pausing stops the game behind a screen whose resume button is the way back.
    Tap(Centre(*FindButton(ui_names::PauseButton)));
    Run(0.5f);
    engine::Button* resume = FindButton(ui_names::ResumeButton);
    ASSERT_NE(resume, nullptr);
    EXPECT_TRUE(Tappable(*resume));
    EXPECT_FALSE(Tappable(*FindButton(ui_names::FightButton)));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Tap(Centre(*resume));
    Run(0.5f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Tappable(*FindButton(ui_names::FightButton)));

    // The fight starts; once the wave is out the base falls.
    SceneContext().signalBus().Fire(CombatSignals::InventoryModificationCompleted{});
    auto* base = Find<PlayerHealth>();
    ASSERT_NE(base, nullptr);
    Run(3.0f);
    EXPECT_TRUE(speed->sceneObject().activeInHierarchy());
    EXPECT_TRUE(Tappable(*speed)) << "the speed button shows with the combat panel";
    base->ForceKill();
    // A new installation's first fall offers the free revive, with the game stopped; left
    // alone, the offer runs out and the level is lost.
    Run(0.5f);
    engine::Button* freeRevive = FindButton(ui_names::FreeReviveButton);
    ASSERT_NE(freeRevive, nullptr);
    EXPECT_TRUE(Tappable(*freeRevive));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    engine::Button* next = nullptr;
    for (float t = 0.0f; t < 30.0f && !next; t += 0.5f) {
        Run(0.5f);
        for (engine::Button* button : FindButtons(ui_names::ContinueButton))
            if (Tappable(*button)) next = button;
    }
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(base->CurrentHealth(), 0.0f);
    EXPECT_NE(TopHit(Centre(*speed)), &speed->sceneObject())
        << "the end screen covers the speed button";

    Tap(Centre(*next));
    // The first level was lost, so the menu opens the battle again at once.
    ASSERT_TRUE(RunUntil(scene_names::Menu, 5.0f));
    ASSERT_TRUE(RunUntil(scene_names::Battle, 5.0f));
    Run(0.5f);
    EXPECT_EQ(loaded,
              (std::vector<std::string>{"Loading", "MenuOnly", "Game", "MenuOnly", "Game"}));
    EXPECT_EQ(levelStarts, 2);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(GameScenesTest, ATapOnTheFreeReviveRaisesTheBaseAndASecondFallEndsTheLevel) {
    Boot();
    ASSERT_TRUE(RunUntil(scene_names::Battle, 10.0f));
    WithoutLessons();
    Run(1.0f);
    SceneContext().signalBus().Fire(CombatSignals::InventoryModificationCompleted{});
    Run(3.0f);
    auto* base = Find<PlayerHealth>();
    ASSERT_NE(base, nullptr);
    base->ForceKill();
    Run(0.5f);
    engine::Button* freeRevive = FindButton(ui_names::FreeReviveButton);
    ASSERT_NE(freeRevive, nullptr);
    ASSERT_TRUE(Tappable(*freeRevive));
    EXPECT_EQ(engine::SaveStore::Default().LoadInt(GameLoader::FreeRevive), 1);
    Tap(Centre(*freeRevive));
    EXPECT_EQ(base->CurrentHealth(), base->StartingHealth());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Run(3.0f);
    EXPECT_FALSE(Tappable(*freeRevive));
    EXPECT_TRUE(Tappable(*FindButton(ui_names::FightButton))) << "the board reopens";

    // The offer comes once per battle: the next fall ends the level at once.
    SceneContext().signalBus().Fire(CombatSignals::InventoryModificationCompleted{});
    Run(2.0f);
    base->ForceKill();
    engine::Button* next = nullptr;
    for (float t = 0.0f; t < 3.0f && !next; t += 0.5f) {
        Run(0.5f);
        EXPECT_FALSE(Tappable(*freeRevive));
        for (engine::Button* button : FindButtons(ui_names::ContinueButton))
            if (Tappable(*button)) next = button;
    }
    EXPECT_NE(next, nullptr);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// The view frames the board while it is open and swings back for the fight within half a
// second; the ground behind the lanes drifts toward the base; the strip has no lane weapon.
TEST_F(GameScenesTest, TheLaneBattleSwitchesItsViewAndItsGroundDriftsTowardTheBase) {
    Boot();
    ASSERT_TRUE(RunUntil(scene_names::Battle, 10.0f));
    Run(1.0f);
    auto* director = Find<engine::CameraDirector>();
    auto* cameras = Find<CameraController>();
    ASSERT_NE(director, nullptr);
    ASSERT_NE(cameras, nullptr);
    EXPECT_LE(director->defaultBlend.time, 0.5f);
    EXPECT_EQ(cameras->gameCamera->priority, 10);
    EXPECT_EQ(director->liveCamera(), cameras->inventoryCamera.Get());
    EXPECT_FALSE(director->isBlending());

    auto* ground = Find<InfiniteScroll>();
    ASSERT_NE(ground, nullptr);
    ASSERT_TRUE(ground->IsReady());
    const auto lowest = [ground] {
        float y = 1e9f;
        for (const auto& part : ground->parts) y = std::min(y, part->localPosition().y);
        return y;
    };
    const float before = lowest();
    SceneContext().signalBus().Fire(CombatSignals::InventoryModificationCompleted{});
    app->Step(kStep);
    EXPECT_EQ(director->liveCamera(), cameras->gameCamera.Get());
    EXPECT_TRUE(director->isBlending());
    Run(0.5f);
    EXPECT_FALSE(director->isBlending());
    EXPECT_LT(lowest(), before);
    EXPECT_TRUE(Find<WeaponsCooldownVisual>()->ListItemAttackers().empty());
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(GameScenesTest, ASkillPointDealsCardsThatATapPicks) {
    Boot();
    ASSERT_TRUE(RunUntil(scene_names::Battle, 10.0f));
    WithoutLessons();
    Run(1.0f);
    std::vector<std::string> seen;
    engine::SignalBus& bus = SceneContext().signalBus();
    bus.Subscribe<SkillSignals::SkillSelectionStarted>([&seen] { seen.push_back("started"); });
    bus.Subscribe<SkillSignals::SkillSelectionCompleted>([&seen] { seen.push_back("completed"); });

    bus.Fire(CombatSignals::SkillPointReached{1, 3});
    Run(1.5f);
    auto* visual = Find<SkillSelectionVisual>();
    ASSERT_NE(visual, nullptr);
    ASSERT_EQ(visual->ActiveSkillCards().size(), 3u);
    std::vector<engine::Button*> faces;
    for (const auto& card : visual->ActiveSkillCards()) {
        ASSERT_TRUE(card && card->skillCardVisual && card->skillCardVisual->selectButton);
        engine::Button* face = card->skillCardVisual->selectButton.Get();
        EXPECT_TRUE(Tappable(*face))
            << card->sceneObject().name() << " under "
            << (TopHit(Centre(*face)) ? TopHit(Centre(*face))->name() : "");
        faces.push_back(face);
    }
    // Once the cards land the re-deal offer shows beside them (its video never comes), and
    // the take-all offer on a quarter of the deals.
    auto* offers = Find<SkillMonetization>();
    ASSERT_NE(offers, nullptr);
    EXPECT_EQ(offers->takeAllProbability, 0.25f);
    ASSERT_TRUE(offers->refreshRv);
    EXPECT_TRUE(offers->refreshRv->sceneObject().activeInHierarchy());
    // The choice screen sits over the board: the fight button cannot be reached through it.
    engine::Button* fight = FindButton(ui_names::FightButton);
    ASSERT_NE(fight, nullptr);
    EXPECT_NE(TopHit(Centre(*fight)), &fight->sceneObject());

    Tap(Centre(*faces[1]));
    Run(2.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"started", "completed"}));
    EXPECT_EQ(TopHit(Centre(*fight)), &fight->sceneObject());
    // A lane level deals no weapon's card: no weapon fights here.
    for (const auto& card : Find<SkillSelection>()->GetCards(1000))
        EXPECT_EQ(card->SkillData()->bagItemTypeData, nullptr) << card->SkillData()->name;
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(GameScenesTest, AReturningPlayerTapsPlayInTheMenuToOpenTheBattle) {
    // Past the first level the menu stays open.
    engine::SaveStore::Default().SaveInt(GameLoader::ProgressionKey, 2);
    engine::SaveStore::Default().SaveInt(GameLoader::LevelKey, 1);
    Boot();
    ASSERT_TRUE(RunUntil(scene_names::Menu, 10.0f));
    Run(1.0f);
    ASSERT_EQ(app->scenes().activeScene()->name(), "MenuOnly");
    engine::Button* play = FindButton(ui_names::PlayButton);
    ASSERT_NE(play, nullptr);
    const engine::Vector2 centre = Centre(*play);
    EXPECT_EQ(TopHit(centre), &play->sceneObject());
    // Just outside the button's rectangle nothing of it is hit.
    const engine::Vector2 beside{centre.x + 400.0f, centre.y};
    EXPECT_NE(TopHit(beside), &play->sceneObject());

    Tap(centre);
    ASSERT_TRUE(RunUntil(scene_names::Battle, 5.0f));
    Run(0.5f);
    EXPECT_EQ(levelStarts, 1);
    // The menu's upgrade lesson was 2 s away when Play was tapped: it went with the menu.
    Run(2.0f);
    std::vector<FtueSequence*> sequences;
    app->scenes().activeScene()->FindComponents(sequences, true);
    for (const FtueSequence* sequence : sequences)
        EXPECT_FALSE(sequence->IsRunning()) << sequence->sceneObject().name();
    EXPECT_EQ(engine::SaveStore::Default().LoadInt(FtueMenu::UpgradeKey, -1), 0);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

AllItemsListView* FindGrid(engine::Scene& scene, const char* name) {
    std::vector<AllItemsListView*> grids;
    scene.FindComponents(grids, true);
    for (AllItemsListView* grid : grids)
        if (grid->sceneObject().name() == name) return grid;
    return nullptr;
}

std::string CardName(const AllItemsListView& grid, std::size_t index) {
    if (grid.AllItemCards().size() <= index || !grid.AllItemCards()[index]) return "(none)";
    const BagItemData* item = grid.AllItemCards()[index]->BagItemData();
    return item ? item->name : "(empty)";
}

// The menu after the first win carries its lessons: the launcher, five hand-lesson goals that
// only their lessons present, read back under their own key, each with its log presenter; the
// upgrade lesson starts 2 s after the menu, and only the keys its decisions reached exist.
TEST_F(GameScenesTest, TheMenuAfterTheFirstWinCarriesItsLessonsAndStartsTheUpgradeOne) {
    engine::SaveStore::Default().SaveInt(GameLoader::ProgressionKey, 2);
    engine::SaveStore::Default().SaveInt(GameLoader::LevelKey, 1);
    Boot();
    ASSERT_TRUE(RunUntil(scene_names::Menu, 10.0f));
    auto* launcher = Find<FtueMenu>();
    auto* goals = Find<CheckpointController>();
    auto* saver = Find<CheckpointEntitySaver>();
    ASSERT_TRUE(launcher && goals && saver);
    EXPECT_EQ(saver->key, menu_tutorial::SaveKey);
    ASSERT_EQ(goals->Checkpoints().size(), 5u);
    std::vector<CheckpointPresenterLog*> logs;
    app->scenes().activeScene()->FindComponents(logs, true);
    ASSERT_EQ(logs.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_FALSE(goals->Checkpoints()[i]->presentAutomatically);
        EXPECT_FALSE(goals->Checkpoints()[i]->presented);
        EXPECT_EQ(logs[i]->checkpoint, goals->Checkpoints()[i]);
    }
    for (const auto* sequence : {&launcher->upgradeFtue, &launcher->unlockFtue,
                                 &launcher->enemyIntroFtue, &launcher->playerXpFtue})
        ASSERT_TRUE(*sequence);

    Run(1.9f);
    EXPECT_FALSE(launcher->upgradeFtue->IsRunning());
    Run(0.2f);
    EXPECT_TRUE(launcher->upgradeFtue->IsRunning());
    EXPECT_FALSE(launcher->unlockFtue->IsRunning());
    EXPECT_FALSE(launcher->enemyIntroFtue->IsRunning());
    engine::SaveStore& store = engine::SaveStore::Default();
    EXPECT_EQ(store.LoadInt(FtueMenu::UpgradeKey, -1), 0);
    EXPECT_FALSE(store.HasKey(FtueMenu::UnlockKey));
    EXPECT_EQ(store.LoadInt(FtueMenu::EnemyIntroFtueTriggerKey, -1), 0);
    EXPECT_TRUE(store.HasKey(menu_tutorial::SaveKey));
}

// The lists the hand lessons pick from: the collection's first card is the item the upgrade
// lesson teaches; the deck editor's first is an item of the deck, and once the unlock lesson's
// item is unlocked the list is rebuilt with it seventh.
TEST_F(GameScenesTest, TheLessonsListsLeadWithWhatTheyTeach) {
    engine::SaveStore::Default().SaveInt(GameLoader::ProgressionKey, 3);
    engine::SaveStore::Default().SaveInt(GameLoader::LevelKey, 2);
    Boot();
    ASSERT_TRUE(RunUntil(scene_names::Menu, 10.0f));
    Run(0.1f);
    engine::Scene& scene = *app->scenes().activeScene();
    AllItemsListView* collection = FindGrid(scene, collection_names::CollectionGrid);
    AllItemsListView* deckEdit = FindGrid(scene, collection_names::DeckEditGrid);
    ASSERT_TRUE(collection && deckEdit);
    EXPECT_EQ(CardName(*collection, 0), "Barracks 1");
    EXPECT_EQ(CardName(*deckEdit, 0), "Ward 1");
    const auto& deck = content->itemDatabase->activeItems;
    EXPECT_NE(std::find_if(deck.begin(), deck.end(),
                           [](const BagItemData* item) { return item && item->name == "Ward 1"; }),
              deck.end());
    EXPECT_NE(CardName(*deckEdit, 6), "Zap Coil 1");

    BagItemData* coil = content->assets.Find<BagItemData>("Zap Coil 1");
    ASSERT_TRUE(coil && coil->itemType && coil->itemType->isLocked);
    coil->itemType->Unlock();
    SceneContext().signalBus().Fire(MainMenuInstaller::ItemUnlocked{coil});
    EXPECT_EQ(CardName(*deckEdit, 6), "Zap Coil 1");
    EXPECT_EQ(CardName(*collection, 0), "Barracks 1");
}

std::vector<std::string> Names(const std::vector<const BagItemData*>& items) {
    std::vector<std::string> names;
    for (const BagItemData* item : items) names.push_back(item ? item->name : "(empty)");
    return names;
}

// A fresh install's battle writes the collection's default record, one entry per type, and
// plays with the six default types, the deck not padded to any slot count.
TEST_F(GameScenesTest, AFreshInstallsBattleWritesTheDefaultCollectionAndOffersItsDeck) {
    Boot();
    ASSERT_TRUE(RunUntil(scene_names::Battle, 10.0f));
    Run(0.5f);
    const auto saved = engine::SaveStore::Default().LoadRecord<std::vector<BagItemEntity>>(
        scene_save_keys::BagItems);
    ASSERT_TRUE(saved.has_value());
    ASSERT_EQ(saved->size(), content->itemDatabase->allItems.size());
    for (std::size_t i = 0; i < saved->size(); ++i) {
        const BagItemTypeData& type = *content->itemDatabase->allItems[i]->itemType;
        EXPECT_EQ((*saved)[i],
                  (BagItemEntity{type.name, 1, type.lockedByDefault, type.activeByDefault}));
    }
    EXPECT_EQ(Names(content->itemDatabase->activeItems),
              (std::vector<std::string>{"Mirror 1", "Barracks 1", "Brute Pit 1", "Archery Range 1",
                                        "Mint 1", "Ward 1"}));
    auto* inventory = Find<InventoryManager>();
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->bagItemDatabase, content->allItemLevels);
    // The currency items join the deck's tiers.
    EXPECT_EQ(Names(inventory->SelectableItemsLv2()),
              (std::vector<std::string>{"Mirror 2", "Barracks 2", "Brute Pit 2", "Archery Range 2",
                                        "Mint 2", "Ward 2", "Silver Purse 2"}));
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// The battle binds no slot service: a saved deck of three is packed from position 0 and not
// padded, its types keep their saved levels, and the refresh rolls draw every merge level of
// exactly those types.
TEST_F(GameScenesTest, TheBattleLoadsTheSavedCollectionWithoutASlotService) {
    Boot();
    std::vector<BagItemEntity> record;
    for (const BagItemData* item : content->itemDatabase->allItems) {
        const std::string& type = item->itemType->name;
        const bool active = type == content_names::PipeSource || type == content_names::Barracks ||
                            type == content_names::Coil;
        record.push_back({type, type == content_names::Barracks ? 3 : 1, false, active});
    }
    engine::SaveStore::Default().SaveRecord(scene_save_keys::BagItems, record);
    ASSERT_TRUE(RunUntil(scene_names::Battle, 10.0f));
    Run(0.5f);

    const auto* items = SceneContext().TryResolve<BagItemsManager>();
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->GetItemDatabase(), content->itemDatabase);
    EXPECT_EQ(Names(content->itemDatabase->activeItems),
              (std::vector<std::string>{"Wellspring 1", "Barracks 1", "Zap Coil 1"}));
    EXPECT_EQ(content->assets.Find<BagItemTypeData>(content_names::Barracks)->currentLevel, 3);
    auto* inventory = Find<InventoryManager>();
    ASSERT_NE(inventory, nullptr);
    const std::vector<std::vector<std::string>> tiers{Names(inventory->SelectableItemsLv1()),
                                                      Names(inventory->SelectableItemsLv2()),
                                                      Names(inventory->SelectableItemsLv3())};
    for (int level = 1; level <= 3; ++level) {
        const std::string n = " " + std::to_string(level);
        EXPECT_EQ(tiers[static_cast<std::size_t>(level - 1)],
                  (std::vector<std::string>{"Wellspring" + n, "Barracks" + n, "Zap Coil" + n,
                                            "Silver Purse" + n}));
    }
    // Merges still find the levels the catalogue does not list.
    const BagItemData* merged = inventory->GetMergedUpItem(
        content->assets.Find<BagItemData>(std::string(content_names::Barracks) + " 3"));
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->name, std::string(content_names::Barracks) + " 4");
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// Nothing lists a board item as a weapon, so a boss kill leaves the game running. Three
// mirrors listed by hand show the wheel's screen over the battle: it stops the game, its skip
// takes a tap, one mirror goes up a level, and its way out restores play.
TEST_F(GameScenesTest, TheMergeWheelStaysClosedInPlayAndItsScreenWorksOverTheBattle) {
    engine::SaveStore::Default().SaveInt(GameLoader::ProgressionKey, 3);
    engine::SaveStore::Default().SaveInt(GameLoader::LevelKey, 2);
    Boot();
    ASSERT_TRUE(RunUntil(scene_names::Menu, 10.0f));
    Run(1.0f);
    Tap(Centre(*FindButton(ui_names::PlayButton)));
    ASSERT_TRUE(RunUntil(scene_names::Battle, 5.0f));
    Run(1.0f);
    engine::SignalBus& bus = SceneContext().signalBus();
    auto* wheel = Find<SlotRewardView>();
    ASSERT_NE(wheel, nullptr);
    bus.Fire(CombatSignals::BossDied{});
    EXPECT_FALSE(wheel->IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    const std::string mirror(content_names::Reflector);
    const auto* first = content->assets.Find<BagItemData>(mirror + " 1");
    ASSERT_NE(first, nullptr);
    auto* grid = Find<GridManager>();
    auto* items = Find<ItemsCombatManager>();
    std::vector<engine::Ref<GridCell>> cells;
    for (const auto& cell : grid->ActiveGridCells())
        if (cell && cell->IsEmpty() && cell->CanReceive() && cells.size() < 3)
            cells.push_back(cell);
    ASSERT_EQ(cells.size(), 3u);
    for (const auto& cell : cells) {
        engine::SceneObject* object = engine::Spawn(*first->draggableItemPrefab);
        auto* item = object->GetComponent<DraggableItem>();
        item->Shape()->CreateShape(first->itemType->shapeData, 0);
        item->PlaceItem(GridCellList{cell});
        items->AttackerDetailsList().push_back(ItemDetails{first, item->BagDraggableItem(), {}});
    }
    Run(0.5f);
    bus.Fire(CombatSignals::BossDied{});
    ASSERT_TRUE(wheel->IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(wheel->TargetSlots().size(), 3u);
    Run(1.0f);
    engine::Button* skip = FindButton("SkipButton");
    ASSERT_NE(skip, nullptr);
    EXPECT_TRUE(Tappable(*skip));
    Tap(Centre(*skip));
    EXPECT_FALSE(wheel->IsSpinning());
    Run(1.0f);
    std::vector<std::string> board;
    for (const auto& cell : cells)
        board.push_back(cell->OccupyingShape()->DraggableItem()->ItemData()->name);
    std::sort(board.begin(), board.end());
    EXPECT_EQ(board, (std::vector<std::string>{mirror + " 1", mirror + " 1", mirror + " 2"}));

    Run(5.0f);
    engine::Button* noThanks = FindButton("NoThanksButton");
    ASSERT_NE(noThanks, nullptr);
    ASSERT_TRUE(Tappable(*noThanks));
    Tap(Centre(*noThanks));
    EXPECT_FALSE(wheel->IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// The second level is fought in the arena: open ground far from the board in place of the
// lanes, the base with the player's side and its weapons, each registered as an item attacker
// with no board piece; the board offers only what needs no lane, and the cards know the weapons.
TEST_F(GameScenesTest, TheArenaLevelsBattleHasItsGroundBaseAndArmedWeapons) {
    engine::SaveStore::Default().SaveInt(GameLoader::ProgressionKey, 2);
    engine::SaveStore::Default().SaveInt(GameLoader::LevelKey, 1);
    Boot();
    ASSERT_TRUE(RunUntil(scene_names::Menu, 10.0f));
    Run(1.0f);
    Tap(Centre(*FindButton(ui_names::PlayButton)));
    ASSERT_TRUE(RunUntil(scene_names::Battle, 5.0f));
    Run(0.5f);
    EXPECT_EQ(levelStarts, 1);

    EXPECT_EQ(Find<PvELaneManager>(), nullptr);
    auto* spawner = Find<WaveSpawner>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_FALSE(spawner->IsLaneSpawner());
    ASSERT_NE(spawner->SpawnZone(), nullptr);
    const engine::Vector3 far = spawner->SpawnZone()->transform().position();
    EXPECT_EQ(far, arena_layout::kSpawnCentre);

    // The base: the player's side, its health the one the weapons defend, its sensor on the
    // enemies. The ground lies far above the board's drag surface and cells.
    auto* base = Find<PlayerHealth>();
    ASSERT_NE(base, nullptr);
    auto* player = base->GetComponent<PlayerCombat>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Damageable(), base);
    auto* sensor = base->GetComponent<DamageableSensorTrigger>();
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(player->sensor.Get(), sensor);
    EXPECT_EQ(sensor->targetTeams, std::vector<const TeamData*>{content->enemyTeam});
    const engine::Bounds board = Find<GridManager>()->GetGridBounds(false);
    EXPECT_GT(base->transform().position().y - arena_layout::kSensorRadius,
              board.center.y + 4.0f * battle_layout::kCameraHalfHeight);

    // Each weapon on its own object beside its holder, armed with its level-1 item and the
    // base's sensor, listed with the item-combat service with no board piece.
    auto* items = Find<ItemsCombatManager>();
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->AttackerDetailsList().size(), content->arenaWeaponDeck->activeItems.size());
    for (std::size_t i = 0; i < items->AttackerDetailsList().size(); ++i) {
        const ItemDetails& entry = items->AttackerDetailsList()[i];
        const BagItemData* item = content->arenaWeaponDeck->activeItems[i];
        SCOPED_TRACE(item->name);
        EXPECT_EQ(entry.bagItemData, item);
        EXPECT_EQ(entry.bagDraggableItem.Get(), nullptr);
        ItemAttackerDataHolder* holder = entry.attacker.Get();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->BagItemData(), item);
        EXPECT_EQ(item->itemLevel, 1);
        ASSERT_NE(holder->Attacker(), nullptr);
        EXPECT_EQ(holder->Attacker()->sensor.Get(), sensor);
        EXPECT_TRUE(holder->IsActive());
    }

    // The HUD's strip shows a card per weapon, in the list's order, gauged by its attacker.
    auto* strip = Find<WeaponsCooldownVisual>();
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->ListItemAttackers().size(), items->AttackerDetailsList().size());
    for (std::size_t i = 0; i < strip->ListItemAttackers().size(); ++i) {
        const ListItemAttacker& entry = strip->ListItemAttackers()[i];
        const ItemDetails& weapon = items->AttackerDetailsList()[i];
        SCOPED_TRACE(weapon.bagItemData->name);
        ASSERT_TRUE(entry.bagItemCardView);
        auto* card = entry.bagItemCardView->GetComponent<BagItemCardView>();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->BagItemData(), weapon.bagItemData);
        EXPECT_EQ(card->Icon()->sprite, weapon.bagItemData->shopSprite());
        ASSERT_NE(card->Filler(), nullptr);
        EXPECT_EQ(entry.filler.Get(), card->Filler());
        EXPECT_EQ(entry.attacker.Get(), weapon.attacker->Attacker());
        EXPECT_EQ(card->Filler()->fillAmount, WeaponsCooldownVisual::FillOf(*entry.attacker));
    }

    auto* inventory = Find<InventoryManager>();
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->activeItemDatabase, content->arenaBoardDeck);
    EXPECT_TRUE(inventory->HasActiveItems()) << "the fight needs no unit spawner here";
    // Every weapon's card can be dealt here.
    auto* pool = Find<SkillSelection>();
    EXPECT_EQ(pool->itemDatabase, content->arenaWeaponDeck);
    std::set<const BagItemTypeData*> weaponsWithCards;
    for (const auto& card : pool->GetCards(1000))
        if (const BagItemTypeData* weapon = card->SkillData()->bagItemTypeData)
            weaponsWithCards.insert(weapon);
    EXPECT_EQ(weaponsWithCards.size(), content->arenaWeaponDeck->activeItems.size());

    // The cards that change how a weapon fights stand beside the rack, each on its own weapon's
    // attacker; the gloves' card acts on the base in every battle.
    const auto typeOf = [](const AttackerBase* attacker) -> std::string {
        const ItemAttackerDataHolder* holder =
            attacker ? attacker->GetComponent<ItemAttackerDataHolder>() : nullptr;
        const BagItemData* item = holder ? holder->BagItemData() : nullptr;
        return item && item->itemType ? item->itemType->name : "";
    };
    auto* spear = Find<SpearCustomSkills>();
    ASSERT_NE(spear, nullptr);
    EXPECT_EQ(typeOf(spear->multiModeProjectileAttacker.Get()), arena_item_weapons::Spear);
    EXPECT_EQ(spear->spearBagItemTypeData->name, arena_item_weapons::Spear);
    auto* glacier = Find<GlacierCustomSkills>();
    ASSERT_NE(glacier, nullptr);
    EXPECT_EQ(typeOf(glacier->multimodeProjectileAttacker.Get()), arena_item_weapons::Glacier);
    auto* whiskey = Find<WhiskeyRelated>();
    ASSERT_NE(whiskey, nullptr);
    EXPECT_EQ(typeOf(whiskey->playerBuffAttacker.Get()), arena_item_weapons::Whiskey);
    auto* cactus = Find<CactusCustomSkill>();
    ASSERT_NE(cactus, nullptr);
    EXPECT_NE(cactus->poisonDamageTimeDurationStat, nullptr);
    for (const SkillData* card :
         {spear->critGuaranteedAfter2HitSkillData, glacier->freezeEffectSkillData,
          whiskey->healDurationSkill, cactus->poisonousCloudEffectSkillData})
        EXPECT_NE(card, nullptr);
    // The boomerang's two whirl cards write the bounce stat its attacker reads.
    auto* boomerang = Find<BoomerangCustomSkills>();
    ASSERT_NE(boomerang, nullptr);
    ASSERT_NE(boomerang->boomerangAttacker.Get(), nullptr);
    EXPECT_EQ(typeOf(boomerang->boomerangAttacker.Get()), arena_item_weapons::Boomerang);
    EXPECT_EQ(boomerang->bounceBackStat, boomerang->boomerangAttacker->bounceBackStat);
    EXPECT_NE(boomerang->whirlEffectSkillData, nullptr);
    EXPECT_NE(boomerang->whirlEffectSkillData2, nullptr);
    auto* gloves = Find<GlovesCustomSkill>();
    ASSERT_NE(gloves, nullptr);
    EXPECT_NE(gloves->waveStartArmorSkillData, nullptr);
    EXPECT_TRUE(gloves->enabledInHierarchy());

    // The player's figure stands on the base and walls line the field.
    auto* figure = Find<PlayerAnimation>();
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->transform().IsChildOf(base->transform()));
    std::vector<WallInteractable*> walls;
    app->scenes().activeScene()->FindComponents(walls, true);
    EXPECT_EQ(walls.size(), 2u);

    // The weapons have no board piece to merge up: a boss kill leaves the game running.
    ASSERT_GE(items->AttackerDetailsList().size(), 3u);
    SceneContext().signalBus().Fire(CombatSignals::BossDied{});
    EXPECT_FALSE(Find<SlotRewardView>()->IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// After a won level the menu boots clean; the play page's level-up button, pulsing, leads
// through its celebration to level 2, which opens the Wellspring; the collection page's badged
// card opens its detail screen, whose Upgrade takes gold and raises the level the next battle's
// board units play with.
TEST_F(GameScenesTest, AfterAWinTheMenuLevelsUpAndUpgradesAnItemThroughTaps) {
    engine::SaveStore::Default().SaveInt(GameLoader::ProgressionKey, 2);
    engine::SaveStore::Default().SaveInt(GameLoader::LevelKey, 1);
    LessonsSeen();
    Boot();
    ASSERT_TRUE(RunUntil(scene_names::Menu, 10.0f));
    Run(4.0f);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
    auto* tabs = Find<TabsManager>();
    auto* xp = Find<PlayerXp>();
    auto* wallet = Find<PlayerResource>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(xp, nullptr);
    ASSERT_NE(wallet, nullptr);
    EXPECT_EQ(xp->CurrentLevel(), 1);
    EXPECT_FALSE(xp->CanLevelUp());
    wallet->GainResource(content->experience, 25.0f);
    wallet->GainResource(content->gold, 40.0f);
    wallet->GainResource(content->gems, 1.0f);
    Run(1.5f);
    ASSERT_TRUE(xp->CanLevelUp());
    EXPECT_TRUE(xp->IsPulsing());
    engine::Button& levelUp = *xp->levelUpButton->Button();
    ASSERT_TRUE(Tappable(levelUp));
    Tap(Centre(levelUp));
    Run(1.0f);
    auto* celebration = project->context().TryResolve<CelebrationView>();
    ASSERT_NE(celebration, nullptr);
    ASSERT_TRUE(Tappable(*celebration->positiveButton));
    Tap(Centre(*celebration->positiveButton));
    Run(2.0f);
    EXPECT_EQ(xp->CurrentLevel(), 2);
    EXPECT_FLOAT_EQ(wallet->GetResourceAmount(content->experience), 5.0f);
    EXPECT_FALSE(content->assets.Find<BagItemTypeData>(content_names::PipeSource)->isLocked);

    Tap(Centre(*tabs->tabButtons[0]->button));
    Run(2.0f);
    ASSERT_EQ(tabs->ActiveTabIndex(), 0);
    auto* grid = Find<AllItemsListView>();
    ASSERT_NE(grid, nullptr);
    BagItemCardView* barracks = nullptr;
    for (const auto& card : grid->AllItemCards())
        if (card->BagItemData()->itemType->name == content_names::Barracks) barracks = card.Get();
    ASSERT_NE(barracks, nullptr);
    EXPECT_TRUE(barracks->upgradeNotification->activeInHierarchy());
    engine::Button& open = *barracks->buttonFeedback->Button();
    ASSERT_TRUE(Tappable(open));
    Tap(Centre(open));
    Run(1.0f);
    auto* detail = Find<BagItemFullView>();
    ASSERT_TRUE(detail && !detail->view->IsHidden());
    engine::Button& upgrade = *detail->upgradeButton->Button();
    ASSERT_TRUE(Tappable(upgrade));
    Tap(Centre(upgrade));
    Run(1.5f);
    const BagItemTypeData& type = *content->assets.Find<BagItemTypeData>(content_names::Barracks);
    EXPECT_EQ(type.currentLevel, 2);
    EXPECT_FLOAT_EQ(wallet->GetResourceAmount(content->gold), 20.0f);
    EXPECT_EQ(detail->itemLevelText->text, "Lv.2");
    Tap(Centre(*detail->hideButton));
    Run(1.0f);

    Tap(Centre(*tabs->tabButtons[1]->button));
    Run(1.0f);
    engine::Button* play = FindButton(ui_names::PlayButton);
    ASSERT_TRUE(play && Tappable(*play));
    Tap(Centre(*play));
    ASSERT_TRUE(RunUntil(scene_names::Battle, 5.0f));
    Run(2.5f);
    const Stat* alive =
        content->assets.Find<Stat>(std::string(content_names::Barracks) + " 1 Alive Cap");
    ASSERT_NE(alive, nullptr);
    EXPECT_FLOAT_EQ(alive->CurrentValue(), 3.25f);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

}  // namespace

// From the second level on the talents tab is open: it announces itself once, lights its dot
// while a talent can be paid for, and a talent bought there (its tooltip's "Upgrade") raises
// the base of the next battle, through the stats both scenes keep under one key.
TEST_F(GameScenesTest, ATalentBoughtOnTheMenusTalentsTabRaisesTheNextBattlesBase) {
    engine::SaveStore::Default().SaveInt(GameLoader::ProgressionKey, 2);
    engine::SaveStore::Default().SaveInt(GameLoader::LevelKey, 1);
    LessonsSeen();
    Boot();
    ASSERT_TRUE(RunUntil(scene_names::Menu, 10.0f));
    auto* unlocked = Find<FeatureUnlockedView>();
    ASSERT_NE(unlocked, nullptr);
    ASSERT_EQ(unlocked->Queue().size(), 1u);
    EXPECT_EQ(unlocked->Queue().front().ItemName, ui_names::TalentTab);
    Run(4.0f);
    EXPECT_FALSE(unlocked->IsAnimating());

    auto* tabs = Find<TabsManager>();
    auto* tree = Find<TalentTree>();
    auto* wallet = Find<PlayerResource>();
    ASSERT_TRUE(tabs && tree && wallet);
    EXPECT_EQ(tabs->ActiveTabIndex(), 1);
    TabButton& talentTab = *tabs->tabButtons[2];
    EXPECT_FALSE(talentTab.IsLocked());
    EXPECT_FALSE(talentTab.notificationPanel->active());
    wallet->GainResource(content->gold, 30.0f);
    Run(1.5f);
    EXPECT_TRUE(talentTab.notificationPanel->active());

    ASSERT_TRUE(Tappable(*talentTab.button));
    Tap(Centre(*talentTab.button));
    Run(1.0f);
    EXPECT_EQ(tabs->ActiveTabIndex(), 2);
    TalentBase* first = nullptr;
    for (const auto& talent : tree->TalentsBase())
        if (talent->Level() == 1) first = talent.Get();
    ASSERT_NE(first, nullptr);
    engine::Button& talentButton = *first->GetTalentButton()->clickTalentButton;
    ASSERT_TRUE(Tappable(talentButton));
    Tap(Centre(talentButton));
    Run(0.5f);
    ToolTipsView* tooltips = tree->ToolTipsView();
    ASSERT_TRUE(tooltips && tooltips->ActiveTooltips().size() == 1u);
    engine::Button& upgrade = *tooltips->ActiveTooltips().front()->actionButton->button;
    ASSERT_TRUE(Tappable(upgrade));
    Tap(Centre(upgrade));
    Run(1.5f);
    EXPECT_EQ(tree->ActiveBaseLevel(), 2);
    EXPECT_FLOAT_EQ(wallet->GetResourceAmount(content->gold), 20.0f);

    Tap(Centre(*tabs->tabButtons[1]->button));
    Run(1.0f);
    engine::Button* play = FindButton(ui_names::PlayButton);
    ASSERT_TRUE(play && Tappable(*play));
    Tap(Centre(*play));
    ASSERT_TRUE(RunUntil(scene_names::Battle, 5.0f));
    Run(0.5f);
    auto* base = Find<PlayerHealth>();
    ASSERT_NE(base, nullptr);
    EXPECT_FLOAT_EQ(base->StartingHealth(), 110.0f);
    EXPECT_FLOAT_EQ(base->CurrentHealth(), 110.0f);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// A won level's chest waits on the play tab ahead of the current level's: a tap pays it out in
// the save and the popup shows it; the level information, the chapter map (which goes with the
// play tab) and the settings open from the page.
TEST_F(GameScenesTest, ThePlayTabClaimsAWonLevelsChestAndOpensTheLevelsInformationAndMap) {
    engine::SaveStore::Default().SaveInt(GameLoader::ProgressionKey, 2);
    engine::SaveStore::Default().SaveInt(GameLoader::LevelKey, 1);
    LessonsSeen();
    Boot();
    std::vector<LevelProgressData> records(content->levels.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i].chestStates.assign(content->levels[i]->chestRewards.size(),
                                      ClaimState::NotClaimable);
    records[0].chestStates = {ClaimState::Claimed, ClaimState::Claimable, ClaimState::NotClaimable};
    engine::SaveStore::Default().SaveRecord(scene_save_keys::LevelProgress, records);
    ASSERT_TRUE(RunUntil(scene_names::Menu, 10.0f));
    Run(4.0f);  // the talents tab's announcement
    auto* play = Find<PlayView>();
    auto* wallet = Find<PlayerResource>();
    auto* gain = Find<ResourceGainView>();
    ASSERT_TRUE(play && wallet && gain);
    const WorldSetting& world = *content->world;
    EXPECT_EQ(play->levelName->text, "2. " + world.worldName);
    const auto row = [play] {
        std::vector<std::string> chests;
        for (const auto& chest : play->RewardChests())
            chests.push_back(chest->chestLabel->text + ":" + std::to_string(chest->ChestNumber()) +
                             ":" + std::to_string(static_cast<int>(chest->State())));
        return chests;
    };
    ASSERT_EQ(row(), (std::vector<std::string>{"Level 1:2:1", ":1:0", ":2:0", ":3:0"}));

    const ResourceAmountData& reward = content->levels[0]->chestRewards[1].resourceAmountList[0];
    const float before = wallet->GetResourceAmount(reward.resourceData);
    engine::Button& claim = *play->RewardChests()[0]->claimableButton;
    ASSERT_TRUE(Tappable(claim));
    Tap(Centre(claim));
    Run(0.5f);
    EXPECT_FLOAT_EQ(wallet->GetResourceAmount(reward.resourceData),
                    before + static_cast<float>(reward.amount));
    const auto saved = engine::SaveStore::Default().LoadRecord<std::vector<LevelProgressData>>(
        scene_save_keys::LevelProgress);
    ASSERT_TRUE(saved && !saved->empty());
    EXPECT_EQ((*saved)[0].chestStates[1], ClaimState::Claimed);
    EXPECT_EQ(row(), (std::vector<std::string>{":1:0", ":2:0", ":3:0"}));
    ASSERT_FALSE(gain->view->IsHidden());
    engine::Button* close = FindButton(menu_play_names::GainContinue);
    ASSERT_TRUE(close && Tappable(*close));
    Tap(Centre(*close));
    Run(1.5f);
    EXPECT_TRUE(gain->view->IsHidden());

    // The page's information button and the chapter card's open the same popup.
    auto* map = Find<LevelMapsView>();
    auto* info = Find<InfoPopUpView>();
    ASSERT_TRUE(map && info && map->Cards().size() == 1u);
    LevelInfoButton& card = *map->Cards().front();
    for (engine::Button* opener :
         {FindButton(menu_play_names::InfoButton), card.infoButton.Get()}) {
        ASSERT_TRUE(opener && Tappable(*opener));
        Tap(Centre(*opener));
        Run(0.5f);
        EXPECT_FALSE(info->view->IsHidden());
        EXPECT_EQ(info->EnemyCards().size(), content->levels[1]->enemyUnits.size());
        EXPECT_FALSE(info->RewardCards().empty());
        ASSERT_TRUE(Tappable(*info->closeButton));
        Tap(Centre(*info->closeButton));
        Run(0.5f);
        EXPECT_TRUE(info->view->IsHidden());
    }
    EXPECT_EQ(card.stageProgressionText->text,
              "Stage 2/" + std::to_string(world.levelSettingList.size()));
    EXPECT_FALSE(card.IsLocked());
    EXPECT_EQ(map->buttonText->text, LevelMapsView::kCurrentChapter);

    auto* tabs = Find<TabsManager>();
    Tap(Centre(*tabs->tabButtons[2]->button));
    Run(1.0f);
    EXPECT_TRUE(map->view->IsHidden());
    Tap(Centre(*tabs->tabButtons[1]->button));
    Run(1.0f);
    EXPECT_FALSE(map->view->IsHidden());

    engine::Button* settingsButton = FindButton(menu_play_names::SettingsButton);
    ASSERT_TRUE(settingsButton && Tappable(*settingsButton));
    Tap(Centre(*settingsButton));
    Run(0.5f);
    auto* settings = project->context().TryResolve<SettingView>();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->view->IsHidden());
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}
