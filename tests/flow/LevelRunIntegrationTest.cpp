#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "battle/lanes/SpawnZoneRect.hpp"
#include "battle/units/CombatUnit.hpp"
#include "battle/units/UnitData.hpp"
#include "combat/Damageable.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "flow/EndView.hpp"
#include "flow/PauseMenuView.hpp"
#include "flow/RibbonUI.hpp"
#include "flow/SkillSelectRangeStatChange.hpp"
#include "flow/SkillSelectStatChange.hpp"
#include "flow/TraitItemCardView.hpp"
#include "flow/TraitItems.hpp"
#include "framework/composition/SkillSelectionInstaller.hpp"
#include "framework/views/UIView.hpp"
#include "tests/flow/LevelRunFixture.hpp"
#include "tests/flow/SkillTestScene.hpp"
#include "tests/framework/WidgetTestSupport.hpp"

namespace {

using levelrun::kStep;
using levelrun::LevelRunFixture;

const engine::ObjectTemplate kChosenIcon{
    "ChosenIcon", [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>().SetSizeDelta({40, 40});
        ButtonFeedback& feedback = widget_test::MakeFeedbackButton(root);
        auto& view = root.AddComponent<TraitItemCardView>();
        view.buttonFeedback = feedback;
        view.icon = root.CreateChild("Icon").AddComponent<engine::Image>();
    }};

std::vector<std::string> InfoLines(const engine::CapturingLogSink& log,
                                   const std::vector<std::string>& prefixes) {
    std::vector<std::string> found;
    for (const std::string& line : log.Lines(engine::LogLevel::Info))
        for (const std::string& prefix : prefixes)
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

// A whole battle level on the real scene pieces: three waves of 10-health enemies worth 1 power
// each (4, 2 and 1 of them), skill points after the first and the third defeated power share of
// wave 1 and after half of wave 2, three stackable skill cards raising two stats, the
// chosen-skill bar, a win and a loss end screen with their banners, and the pause menu.
class LevelRunIntegrationTest : public LevelRunFixture {
protected:
    void SetUp() override {
        gruntTemplate.name = "Grunt";
        gruntTemplate.power = 1.0f;
        gruntTemplate.build = [](engine::SceneObject& root) {
            root.AddComponent<Damageable>().startingHealth = 10.0f;
            root.AddComponent<CombatUnit>().power = 1.0f;
        };
        grunt.name = "Grunt";
        grunt.combatUnit = &gruntTemplate;

        played = &assets.Level("W0L0", 3);
        LevelSetting* next = &assets.Level("W0L1", 1);
        assets.World("W0", {played, next});
        LevelWaveData& waves = *played->levelWaveData;
        const float powers[] = {4.0f, 2.0f, 1.0f};
        for (std::size_t i = 0; i < waves.waves.size(); ++i) {
            waves.waves[i].wavePower = powers[i];
            waves.waves[i].unitWeights = {{&grunt, 1.0f}};
        }
        waves.waveProgressor.waveBasedPoints = {2, 1, 0};
        waves.waveProgressor.progressionPoints = 3;
        played->enemySpawnDelayRangeStart = {0.0f, 0.0f};
        played->enemySpawnDelayRangeEnd = {0.0f, 0.0f};
        played->defaultRewards = {{gold, 10}, {gems, 4}};
        played->levelEconomy->hiddenResourcesToAdd = {{hidden, 3}};

        skill_test::Describe(might, "Might", true, 5);
        skill_test::Describe(reach, "Reach", true, 5);
        skill_test::Describe(guard, "Guard", true, 5);
        rangeStat.name = "Range";
        rangeStat.defaultValue = rangeStat.currentValue = 5.0f;

        buildBattle = [this](engine::Scene& scene) { BuildBattle(scene); };
    }
    // The scene goes before the skills and stats its effects listen to and write.
    ~LevelRunIntegrationTest() override { app.reset(); }

    void BuildBattle(engine::Scene& scene) {
        auto* context = scene.FindComponent<engine::SceneContext>();
        context->installers.push_back(&skillInstaller);
        context->sceneObject().AddComponent<levelrun::LambdaInstaller>().install =
            [](engine::Context& c) { c.Bind<ToolTipsView>().FromHierarchy(); };

        spawner->delayBetweenUnitType = 0.0f;
        engine::SceneObject& zone = scene.CreateObject("EnemyZone");
        zone.transform().SetPosition({0.0f, 30.0f, 0.0f});
        spawner->spawnZone = &zone.AddComponent<SpawnZoneRect>();

        engine::SceneObject& poolObject = scene.CreateObject("Pool");
        pool = &poolObject.AddComponent<SkillSelection>();
        pool->itemDatabase = &deck;
        cardsRoot = &poolObject.CreateChild("AllCards").transform();
        pool->allCardsRoot = *cardsRoot;
        for (SkillData* skill : {&might, &reach, &guard}) AddCard(*skill);
        auto& mightEffect = poolObject.AddComponent<SkillSelectStatChange>();
        mightEffect.skillData = &might;
        mightEffect.stat = &damageStat;
        mightEffect.change = 0.1f;
        auto& reachEffect = poolObject.AddComponent<SkillSelectRangeStatChange>();
        reachEffect.skillData = &reach;
        reachEffect.stat = &rangeStat;
        reachEffect.increase = 2.0f;

        engine::SceneObject& canvas = viewtest::AddRootCanvas(scene);
        UIView& screenPanel = viewtest::AddPanel(canvas, "SkillScreen");
        screenPanel.hideAtStart = true;
        screen = &screenPanel;
        engine::SceneObject& screenObject = screenPanel.sceneObject();
        auto& layout = screenObject.AddComponent<SkillSelectionLayout>();
        layout.view = screenPanel;
        layout.cardTransformRoot = screenObject.CreateChild("Dealt").transform();
        for (int i = 0; i < 3; ++i)
            layout.cardTransforms.emplace_back(
                screenObject.CreateChild("Slot" + std::to_string(i)).transform());
        visual = &screenObject.AddComponent<SkillSelectionVisual>();
        visual->skillSelectionLayout = layout;
        visual->cardsTitle = screenObject.CreateChild("Title").transform();

        tooltips.Build(canvas);
        bar = &canvas.CreateChild("ChosenSkills").AddComponent<TraitItems>();
        bar->traitItemCardViewPrefab = &kChosenIcon;

        for (bool win : {true, false}) {
            UIView& panel = viewtest::AddPanel(canvas, win ? "Win" : "Loss");
            panel.hideAtStart = true;
            EndView& end = panel.sceneObject().AddComponent<EndView>();
            end.isWinView = win;
            end.view = &panel;
            end.completeButton = &viewtest::AddButton(panel.sceneObject(), "Complete");
            engine::SceneObject& ribbonObject = panel.sceneObject().CreateChild("Ribbon");
            auto& ribbon = ribbonObject.AddComponent<RibbonUI>();
            ribbon.parent = ribbonObject.CreateChild("Banner").transform();
            ribbon.moveTo = ribbonObject.CreateChild("Away").transform();
            end.ribbonUI = ribbon;
            UIView& hint = viewtest::AddPanel(canvas, win ? "WinHint" : "LossHint");
            hint.hideAtStart = true;
            end.hintView = &hint;
            (win ? winView : lossView) = &end;
        }
        UIView& pausePanel = viewtest::AddPanel(canvas, "Pause");
        pausePanel.hideAtStart = true;
        pause = &pausePanel.sceneObject().AddComponent<PauseMenuView>();
        pause->view = &pausePanel;
        pause->homeButton = &viewtest::AddButton(pausePanel.sceneObject(), "Home");
        pause->returnToGame = resumeButton =
            &viewtest::AddButton(pausePanel.sceneObject(), "Resume");
    }

    // A card of that skill resting inactive under the pool's root, with a face and a button.
    void AddCard(SkillData& skill) {
        engine::SceneObject& object = cardsRoot->sceneObject().CreateChild(skill.title + "Card");
        object.SetActive(false);
        auto& face = object.AddComponent<SkillCardVisual>();
        face.icon = object.CreateChild("Icon").AddComponent<engine::Image>();
        face.titleText = object.CreateChild("Title").AddComponent<engine::TextLabel>();
        face.descriptionText = object.CreateChild("Description").AddComponent<engine::TextLabel>();
        face.selectButton = object.AddComponent<engine::Button>();
        engine::SceneObject& star = object.CreateChild("Stars").CreateChild("Star");
        skill_test::kStar.build(star);
        face.starVisual = *star.GetComponent<StarVisual>();
        face.starVisualTemplate = &skill_test::kStar;
        auto& card = object.AddComponent<SkillCard>();
        card.skillData = &skill;
        card.skillCardVisual = face;
        pool->skillCards.emplace_back(card);
    }

    // Starts the battle and notes the skill screen's signals beside the battle's.
    void Start() {
        StartBattle();
        SceneBus().Subscribe<SkillSignals::SkillSelectionStarted>([this] { Note("cards dealt"); });
        SceneBus().Subscribe<SkillSignals::SkillSelectionCompleted>(
            [this] { Note("cards closed"); });
    }
    // Presses fight and runs until the wave is spawned and all its enemies stand.
    void FightWave() {
        Fight();
        Run(1.5f);
        for (int i = 0; i < 40 && spawner->IsSpawning(); ++i) app->Step(kStep);
    }
    std::vector<CombatUnit*> Enemies() const {
        std::vector<CombatUnit*> found, live;
        app->scenes().activeScene()->FindComponents(found, false);
        for (CombatUnit* unit : found)
            if (!unit->sceneObject().IsPendingDestroy() && unit->Damageable() &&
                unit->Damageable()->CurrentHealth() > 0.0f)
                live.push_back(unit);
        return live;
    }
    void KillEnemy() {
        const std::vector<CombatUnit*> enemies = Enemies();
        ASSERT_FALSE(enemies.empty());
        enemies.front()->Damageable()->ForceKill();
    }
    // Taps the dealt card of that skill.
    bool Pick(const SkillData& skill) {
        for (const auto& entry : visual->ActiveSkillCards())
            if (SkillCard* card = entry.Get(); card && card->skillData == &skill)
                return card->SkillCardVisual()->selectButton->Click();
        ADD_FAILURE() << skill.title << " is not dealt";
        return false;
    }
    std::vector<const SkillData*> ChosenIcons() const {
        std::vector<const SkillData*> skills;
        for (const auto& view : bar->ListTraitItemCard()) skills.push_back(view->SkillData());
        return skills;
    }
    // The notes since the last call.
    std::vector<std::string> Fresh() {
        std::vector<std::string> fresh(notes.begin() + static_cast<std::ptrdiff_t>(seen),
                                       notes.end());
        seen = notes.size();
        return fresh;
    }
    // Plays wave 1: two points, each dealt in turn (Might, then Reach picked), then the wave's
    // end and the board's reopening.
    void PlayFirstWave() {
        FightWave();
        KillEnemy();
        KillEnemy();
        KillEnemy();
        Run(0.5f);
        Pick(might);
        Run(0.5f);
        Run(0.5f);
        Pick(reach);
        Run(0.5f);
        KillEnemy();
        Run(2.0f);
    }
    static std::vector<ClaimState> States(std::initializer_list<ClaimState> states) {
        return states;
    }
    float Scale() const { return engine::Time::timeScale(); }

    CombatUnitTemplate gruntTemplate;
    UnitData grunt;
    SkillData might, reach, guard;
    Stat rangeStat;
    ItemDatabase deck;
    SkillSelectionInstaller skillInstaller;
    widget_test::GlobalTooltips tooltips;
    LevelSetting* played = nullptr;
    std::size_t seen = 0;

    SkillSelection* pool = nullptr;
    engine::Transform* cardsRoot = nullptr;
    UIView* screen = nullptr;
    SkillSelectionVisual* visual = nullptr;
    TraitItems* bar = nullptr;
    EndView* winView = nullptr;
    EndView* lossView = nullptr;
    PauseMenuView* pause = nullptr;
    engine::Button* resumeButton = nullptr;
};

using S = ClaimState;

TEST_F(LevelRunIntegrationTest, AWonLevelRunsFromTheBoardThroughSkillPointsBackToTheMenu) {
    Start();
    EXPECT_EQ(Fresh(), (std::vector<std::string>{"level started", "open inventory",
                                                 "game level started 1"}));
    EXPECT_EQ(InfoLines(log, {"Level setting is ", "Level progression is "}),
              (std::vector<std::string>{"Level setting is W0L0", "Level progression is 1"}));
    EXPECT_EQ(spawner->levelWaveData, played->levelWaveData);

    // The wave starts 1.5 s after the fight is confirmed.
    Fight();
    Run(1.25f);
    EXPECT_TRUE(Fresh().empty());
    Run(0.25f);
    EXPECT_EQ(Fresh(), std::vector<std::string>{"wave spawned"});
    for (int i = 0; i < 40 && spawner->IsSpawning(); ++i) app->Step(kStep);
    ASSERT_EQ(Enemies().size(), 4u);

    // A quarter of the wave's power reaches no point; half of it reaches the first of two.
    KillEnemy();
    EXPECT_TRUE(Fresh().empty());
    KillEnemy();
    EXPECT_EQ(Fresh(), (std::vector<std::string>{"skill point 1/3", "cards dealt"}));
    EXPECT_TRUE(visual->IsOpen());
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_EQ(visual->ActiveSkillCards().size(), 3u);
    // The second point waits for the first choice.
    KillEnemy();
    EXPECT_EQ(Fresh(), std::vector<std::string>{"skill point 2/3"});
    EXPECT_EQ(visual->PendingDeals(), 1);

    // Time stands while the cards land; the pick applies the card, shows its icon and resumes.
    Run(0.5f);
    EXPECT_EQ(Enemies().size(), 1u);
    EXPECT_TRUE(Fresh().empty());
    ASSERT_TRUE(Pick(might));
    EXPECT_EQ(damageStat.currentValue, 22.0f);
    EXPECT_EQ(ChosenIcons(), std::vector<const SkillData*>{&might});
    EXPECT_EQ(Scale(), 1.0f);
    Run(0.5f);
    // The waiting point is dealt as the screen closes, with time stopped again.
    EXPECT_EQ(Fresh(), (std::vector<std::string>{"cards closed", "cards dealt"}));
    EXPECT_EQ(visual->PendingDeals(), 0);
    EXPECT_EQ(Scale(), 0.0f);
    Run(0.5f);
    ASSERT_TRUE(Pick(reach));
    EXPECT_EQ(rangeStat.currentValue, 7.0f);
    EXPECT_EQ(ChosenIcons(), (std::vector<const SkillData*>{&might, &reach}));
    EXPECT_EQ(Scale(), 1.0f);
    Run(0.5f);
    EXPECT_EQ(Fresh(), std::vector<std::string>{"cards closed"});
    EXPECT_FALSE(visual->IsOpen());
    EXPECT_TRUE(screen->IsHidden());
    EXPECT_EQ(Scale(), 1.0f);

    // The wave's end is recorded; the board reopens 2 s later.
    KillEnemy();
    EXPECT_EQ(Fresh(), std::vector<std::string>{"wave completed 1"});
    EXPECT_EQ(played->levelProgressData.completedWaveNumber, 1);
    EXPECT_FALSE(played->levelProgressData.isFullCompleted);
    EXPECT_EQ(played->levelProgressData.totalWaveCount, 3);
    EXPECT_EQ(played->levelProgressData.healthWhenCompleted, 100.0f);
    EXPECT_EQ(played->levelProgressData.chestStates,
              States({S::NotClaimable, S::NotClaimable, S::NotClaimable}));
    Run(1.75f);
    EXPECT_TRUE(Fresh().empty());
    Run(0.25f);
    EXPECT_EQ(Fresh(), std::vector<std::string>{"open inventory"});

    FightWave();
    ASSERT_EQ(Enemies().size(), 2u);
    KillEnemy();
    EXPECT_EQ(Fresh(),
              (std::vector<std::string>{"wave spawned", "skill point 3/3", "cards dealt"}));
    Run(0.5f);
    ASSERT_TRUE(Pick(might));
    EXPECT_EQ(damageStat.currentValue, 22.0f + 22.0f * 0.1f);
    // A stacked skill keeps its one icon.
    EXPECT_EQ(ChosenIcons(), (std::vector<const SkillData*>{&might, &reach}));
    Run(0.5f);
    KillEnemy();
    EXPECT_EQ(Fresh(), (std::vector<std::string>{"cards closed", "wave completed 2"}));
    EXPECT_EQ(played->levelProgressData.completedWaveNumber, 2);
    Run(2.0f);
    FightWave();
    ASSERT_EQ(Enemies().size(), 1u);
    EXPECT_EQ(Fresh(), (std::vector<std::string>{"open inventory", "wave spawned"}));

    // The last wave wins with the full rewards, the hidden ones first.
    base->SetCurrentBaseHealth(60.0f);
    log.Clear();
    KillEnemy();
    EXPECT_EQ(Fresh(), (std::vector<std::string>{"wave completed 3 last", "level completed",
                                                 "game level completed 1"}));
    EXPECT_EQ(InfoLines(log, {"gain reward: ", "complete level"}),
              (std::vector<std::string>{"complete level", "gain reward: Keys by3",
                                        "gain reward: Gold by10", "gain reward: Gems by4"}));
    EXPECT_EQ(Amount(gold), 10.0f);
    EXPECT_EQ(Amount(gems), 4.0f);
    EXPECT_EQ(Amount(hidden), 3.0f);
    EXPECT_EQ(engine::SaveStore::Default().LoadInt("Progression", 0), 2);
    EXPECT_EQ(engine::SaveStore::Default().LoadInt("Level", 0), 1);
    // Chest 1 for the first full completion, chest 2 at 60 % of the base's health, not chest 3.
    const LevelProgressData& record = played->levelProgressData;
    EXPECT_TRUE(record.isFullCompleted);
    EXPECT_EQ(record.completedWaveNumber, 3);
    EXPECT_EQ(record.healthWhenCompleted, 60.0f);
    EXPECT_EQ(record.chestStates, States({S::Claimable, S::Claimable, S::NotClaimable}));

    Run(2.0f);
    EXPECT_TRUE(Fresh().empty());
    EXPECT_FALSE(winView->view->IsHidden());
    EXPECT_TRUE(lossView->view->IsHidden());
    ASSERT_EQ(winView->Rewards().size(), 2u);
    EXPECT_EQ(winView->Rewards()[0].resourceData, gold);
    EXPECT_EQ(winView->Rewards()[0].amount, 10);
    EXPECT_EQ(winView->Rewards()[1].amount, 4);

    std::vector<std::string> loaded;
    app->scenes().OnSceneLoaded.Add(
        [&loaded](std::string_view name) { loaded.emplace_back(name); });
    ASSERT_TRUE(winView->completeButton->Click());
    EXPECT_EQ(Fresh(), std::vector<std::string>{"end combat"});
    Run(6.0f);
    // Progression 2: the menu stays.
    EXPECT_EQ(loaded, std::vector<std::string>{"MenuOnly"});
    EXPECT_EQ(app->scenes().activeScene()->name(), "MenuOnly");
    const auto saved =
        engine::SaveStore::Default().LoadRecord<std::vector<LevelProgressData>>("LevelProgress");
    ASSERT_TRUE(saved.has_value());
    ASSERT_EQ(saved->size(), 2u);
    EXPECT_EQ((*saved)[0].completedWaveNumber, 3);
    EXPECT_TRUE((*saved)[0].isFullCompleted);
    EXPECT_EQ((*saved)[0].chestStates, States({S::Claimable, S::Claimable, S::NotClaimable}));
    EXPECT_EQ((*saved)[1].completedWaveNumber, 0);
    // The cards' raises end with the battle.
    EXPECT_EQ(damageStat.currentValue, 20.0f);
    EXPECT_EQ(rangeStat.currentValue, 5.0f);
    EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
}

TEST_F(LevelRunIntegrationTest, TheBaseFallingFailsWithThePartialRewardsAndCountsTheAttempt) {
    Start();
    PlayFirstWave();
    FightWave();
    ASSERT_EQ(Enemies().size(), 2u);
    Fresh();
    log.Clear();

    base->ForceKill();
    EXPECT_EQ(Fresh(),
              (std::vector<std::string>{"player died", "level failed", "game level failed 1"}));
    // Wave 2 of 3 reached: two thirds of the common gold, no rare gems, the hidden keys in full.
    EXPECT_EQ(InfoLines(log, {"gain reward: "}),
              (std::vector<std::string>{"gain reward: Keys by3", "gain reward: Gold by6"}));
    EXPECT_EQ(Amount(gold), 6.0f);
    EXPECT_EQ(Amount(gems), 0.0f);
    EXPECT_EQ(Amount(hidden), 3.0f);
    EXPECT_EQ(engine::SaveStore::Default().LoadInt("AttemptFailed", 0), 1);
    EXPECT_EQ(played->failedAttempts, 1);
    EXPECT_EQ(engine::SaveStore::Default().LoadInt("Progression", 0), 1);

    // What the towers still defeat after the fall reaches no skill point and ends no wave.
    KillEnemy();
    KillEnemy();
    EXPECT_TRUE(Fresh().empty());
    // The banner is still up: the rewards come once it has gone.
    EXPECT_TRUE(lossView->Rewards().empty());
    EXPECT_FALSE(visual->IsOpen());
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(played->levelProgressData.completedWaveNumber, 1);
    EXPECT_FALSE(played->levelProgressData.isFullCompleted);

    Run(2.0f);
    EXPECT_FALSE(lossView->view->IsHidden());
    EXPECT_TRUE(winView->view->IsHidden());
    EXPECT_FALSE(lossView->hintView->IsHidden());
    ASSERT_EQ(lossView->Rewards().size(), 1u);
    EXPECT_EQ(lossView->Rewards()[0].resourceData, gold);
    EXPECT_EQ(lossView->Rewards()[0].amount, 6);

    std::vector<std::string> loaded;
    app->scenes().OnSceneLoaded.Add(
        [&loaded](std::string_view name) { loaded.emplace_back(name); });
    ASSERT_TRUE(lossView->completeButton->Click());
    Run(8.0f);
    // Still at progression 1: the menu sends the player straight back into the level.
    EXPECT_EQ(loaded, (std::vector<std::string>{"MenuOnly", "Game"}));
    const auto saved =
        engine::SaveStore::Default().LoadRecord<std::vector<LevelProgressData>>("LevelProgress");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ((*saved)[0].completedWaveNumber, 1);
    // The new attempt starts from the stats as they were before the cards.
    EXPECT_EQ(level->AverageDmg(), 20.0f);
    EXPECT_EQ(rangeStat.currentValue, 5.0f);
    EXPECT_EQ(loader->CurrentLevelSetting(), played);
}

TEST_F(LevelRunIntegrationTest, ThePickResumesPlayOnceSoAPauseDuringTheClosingHolds) {
    Start();
    FightWave();
    KillEnemy();
    KillEnemy();
    KillEnemy();
    ASSERT_TRUE(visual->IsOpen());
    ASSERT_EQ(visual->PendingDeals(), 1);
    Run(0.5f);
    Fresh();
    ASSERT_TRUE(Pick(guard));
    EXPECT_EQ(Scale(), 1.0f);
    // The player pauses while the screen is closing: the close neither resumes the game behind
    // the pause menu nor deals the waiting point over it.
    SceneBus().Fire(CombatSignals::PauseMenuOpened{});
    EXPECT_EQ(Scale(), 0.0f);
    Run(0.5f);
    EXPECT_EQ(Fresh(), std::vector<std::string>{"cards closed"});
    EXPECT_FALSE(visual->IsOpen());
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_FALSE(pause->view->IsHidden());
    Run(1.0f);
    EXPECT_TRUE(Fresh().empty());
    EXPECT_EQ(visual->PendingDeals(), 1);

    // Resumed, the waiting point gets its deal on the next frame, with time stopped again.
    ASSERT_TRUE(resumeButton->Click());
    EXPECT_EQ(Scale(), 1.0f);
    app->Step(kStep);
    EXPECT_EQ(Fresh(), std::vector<std::string>{"cards dealt"});
    EXPECT_TRUE(visual->IsOpen());
    EXPECT_EQ(visual->PendingDeals(), 0);
    EXPECT_EQ(Scale(), 0.0f);
    Run(0.5f);
    ASSERT_TRUE(Pick(guard));
    Run(0.5f);
    EXPECT_EQ(Fresh(), std::vector<std::string>{"cards closed"});
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
}

// A swing's blow lands on unscaled time, so the base can fall while the cards hold time at 0;
// the end screen runs on scaled time over the cards, so neither may wait for the other.
TEST_F(LevelRunIntegrationTest, ALevelLostWhileTheCardsAreUpClosesThemAndTheEndScreenRuns) {
    Start();
    FightWave();
    KillEnemy();
    KillEnemy();
    KillEnemy();
    ASSERT_TRUE(visual->IsOpen());
    ASSERT_EQ(visual->PendingDeals(), 1);
    ASSERT_EQ(Scale(), 0.0f);
    Fresh();

    base->ForceKill();
    EXPECT_EQ(Fresh(), (std::vector<std::string>{"player died", "level failed",
                                                 "game level failed 1", "cards closed"}));
    EXPECT_FALSE(visual->IsOpen());
    EXPECT_EQ(visual->PendingDeals(), 0);
    EXPECT_EQ(Scale(), 1.0f);
    // The cards went back untapped: none can be picked behind the end screen.
    EXPECT_TRUE(visual->ActiveSkillCards().empty());
    std::vector<SkillCard*> shown;
    app->scenes().activeScene()->FindComponents(shown, false);
    EXPECT_TRUE(shown.empty());
    // The waiting point is never dealt over the end screen, which shows its rewards.
    Run(3.0f);
    EXPECT_TRUE(Fresh().empty());
    EXPECT_TRUE(screen->IsHidden());
    EXPECT_FALSE(lossView->view->IsHidden());
    ASSERT_EQ(lossView->Rewards().size(), 1u);
    EXPECT_EQ(lossView->Rewards()[0].amount, 3);
    ASSERT_TRUE(lossView->completeButton->Click());
    EXPECT_EQ(Fresh(), std::vector<std::string>{"end combat"});
    EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
}

TEST_F(LevelRunIntegrationTest, TheKillThatEndsTheLastWaveAndReachesAPointLeavesTheWinToRun) {
    played->levelWaveData->waveProgressor.waveBasedPoints = {2, 1, 1};
    played->levelWaveData->waveProgressor.progressionPoints = 4;
    Start();
    PlayFirstWave();
    FightWave();
    KillEnemy();
    Run(0.5f);
    ASSERT_TRUE(Pick(might));
    Run(0.5f);
    KillEnemy();
    Run(2.0f);
    FightWave();
    ASSERT_EQ(Enemies().size(), 1u);
    Fresh();

    KillEnemy();
    EXPECT_EQ(Fresh(), (std::vector<std::string>{"skill point 4/4", "cards dealt",
                                                 "wave completed 3 last", "level completed",
                                                 "game level completed 1", "cards closed"}));
    EXPECT_FALSE(visual->IsOpen());
    EXPECT_TRUE(visual->ActiveSkillCards().empty());
    EXPECT_EQ(Scale(), 1.0f);
    Run(3.0f);
    EXPECT_TRUE(Fresh().empty());
    EXPECT_TRUE(screen->IsHidden());
    EXPECT_FALSE(winView->view->IsHidden());
    EXPECT_EQ(winView->Rewards().size(), 2u);
    ASSERT_TRUE(winView->completeButton->Click());
    EXPECT_EQ(Fresh(), std::vector<std::string>{"end combat"});
    EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
}

}  // namespace
