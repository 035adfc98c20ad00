#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "battle/animation/CharacterAnimationBase.hpp"
#include "battle/animation/IAttackVisual.hpp"
#include "battle/attacks/UnitAttackerBase.hpp"
#include "battle/attacks/UnitAttackerRangedMultimode.hpp"
#include "battle/lanes/LevelWaveData.hpp"
#include "battle/lanes/PvELane.hpp"
#include "battle/lanes/PvELaneManager.hpp"
#include "battle/lanes/SpawnZoneRect.hpp"
#include "battle/lanes/WaveSpawner.hpp"
#include "battle/projectiles/ProjectileBase.hpp"
#include "battle/units/CombatUnit.hpp"
#include "battle/units/EnemyBoss.hpp"
#include "battle/units/TowerController.hpp"
#include "battle/units/UnitController.hpp"
#include "battle/units/UnitData.hpp"
#include "battle/units/UnitMover2D.hpp"
#include "battle/units/UnitSensor2D.hpp"
#include "battle/views/EnemyFeedback2D.hpp"
#include "combat/Damageable.hpp"
#include "combat/EffectsFx.hpp"
#include "content/BattleScene.hpp"
#include "content/UnitsLayers.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/shot/PatternShot.hpp"
#include "engine/shot/ShotController.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "flow/LevelManager.hpp"
#include "framework/composition/CombatInstaller.hpp"
#include "framework/pooling/FloatingImage.hpp"
#include "framework/pooling/FloatingImageText.hpp"
#include "framework/pooling/FloatingImageTextSpawner.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/stats/Stat.hpp"
#include "tests/content/ContentTestSupport.hpp"
#include "tests/support/LambdaInstaller.hpp"

namespace {

constexpr float kStep = 0.03125f;

void BuildPopup(engine::SceneObject& root, FloatingItem& popup) {
    popup.targetCanvas = &root.AddComponent<engine::CanvasGroup>();
    engine::SceneObject& moving = root.CreateChild("Moving");
    popup.movingPart = &moving.transform();
    popup.billboard = &moving.CreateChild("Billboard").transform();
}

// The hit numbers the units' feedback asks for.
const engine::ObjectTemplate kTextPopup{
    "TextPopup", [](engine::SceneObject& root) {
        auto& popup = root.AddComponent<FloatingImageText>();
        BuildPopup(root, popup);
        engine::SceneObject& face = popup.billboard->sceneObject();
        popup.targetTextMesh = &face.CreateChild("Label").AddComponent<engine::TextLabel>();
        popup.targetImage = &face.CreateChild("Icon").AddComponent<engine::Image>();
    }};
const engine::ObjectTemplate kImagePopup{
    "ImagePopup", [](engine::SceneObject& root) {
        auto& popup = root.AddComponent<FloatingImage>();
        BuildPopup(root, popup);
        popup.targetImage =
            &popup.billboard->sceneObject().CreateChild("Icon").AddComponent<engine::Image>();
    }};

// A battle scene on the first level with vertical lanes side by side along x, as far apart and
// as wide as the battle scene's.
class UnitsContentTest : public content_test::ContentFixture {
protected:
    UnitsContentTest() { app->SetFrameStep(kStep); }

    void LoadLanes(int laneCount, LevelSetting* level = nullptr) {
        if (!level) level = content->levels.front();
        app->scenes().Register("Battle", [this, laneCount, level](engine::Scene& scene) {
            engine::SceneContext::Create(scene, [this](engine::SceneContext& context) {
                context.installers = {&combat};
                context.sceneObject().AddComponent<test_support::LambdaInstaller>().install =
                    [](engine::Context& c) {
                        c.Bind<GameLoader>().FromHierarchy();
                        c.BindPool<FloatingImageText>(kTextPopup);
                        c.BindPool<FloatingImage>(kImagePopup);
                        c.Bind<FloatingImageTextSpawner>().FromHierarchy();
                    };
            });
            engine::SceneObject& services = scene.CreateObject("Services");
            services.AddComponent<GameLoader>().forcedLevelSetting = level;
            services.AddComponent<FloatingImageTextSpawner>();
            // Only its level questions are used, not its run.
            services.AddComponent<LevelManager>().SetEnabled(false);
            spawner = &services.AddComponent<WaveSpawner>();
            PvELaneManager& manager = scene.CreateObject("Lanes").AddComponent<PvELaneManager>();
            for (int i = 0; i < laneCount; ++i) {
                const float x = battle_layout::kLaneSpacing * static_cast<float>(i);
                engine::SceneObject& object = scene.CreateObject("Lane" + std::to_string(i));
                object.transform().SetPosition({x, units_field::kBottomY, 0.0f});
                PvELane& lane = object.AddComponent<PvELane>();
                engine::SceneObject& enemyZone = object.CreateChild("EnemyZone");
                enemyZone.transform().SetPosition({x, units_field::kEnemyZoneY, 0.0f});
                SpawnZoneRect& enemyZoneRect = enemyZone.AddComponent<SpawnZoneRect>();
                enemyZoneRect.size = {battle_layout::kLaneWidth, 0.5f, 0.0f};
                lane.spawnZoneEnemy = &enemyZoneRect;
                engine::SceneObject& playerZone = object.CreateChild("PlayerZone");
                playerZone.transform().SetPosition({x, units_field::kPlayerZoneY, 0.0f});
                SpawnZoneRect& playerZoneRect = playerZone.AddComponent<SpawnZoneRect>();
                playerZoneRect.size = {battle_layout::kLaneWidth, 0.5f, 0.0f};
                lane.spawnZonePlayer = &playerZoneRect;
                manager.lanes.emplace_back(lane);
                lanes.push_back(&lane);
            }
            spawner->LaneManager = &manager;
        });
        app->scenes().LoadSceneAsync("Battle");
        app->Step(kStep);
    }

    UnitData& Kind(std::string_view name) {
        UnitData* kind = content->assets.Find<UnitData>(name);
        EXPECT_NE(kind, nullptr) << name;
        return *kind;
    }

    // A unit of the kind in the lane, released as its spawner would: a friendly unit is flown
    // to where it stands, an enemy makes its own entrance.
    CombatUnit& Spawn(const UnitData& kind, PvELane& lane, float y) {
        const engine::Vector3 at{lane.transform().position().x, y, 0.0f};
        engine::SceneObject* object =
            engine::Spawn(*kind.combatUnit, at, engine::Quaternion::Identity());
        EXPECT_NE(object, nullptr);
        CombatUnit* unit = object->GetComponent<CombatUnit>();
        EXPECT_NE(unit, nullptr);
        lane.AddUnit(unit);
        unit->SetAssignedLane(&lane);
        if (unit->IsPlayerUnit()) unit->UnitController()->SpawnFromPosition(at, at, {});
        return *unit;
    }

    // Runs until one of the two is dead, at most `seconds`.
    void FightUntilOneDies(const Damageable& a, const Damageable& b, float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) {
            if (a.CurrentHealth() <= 0.0f || b.CurrentHealth() <= 0.0f) return;
            app->Step(kStep);
        }
    }

    CombatInstaller combat;
    WaveSpawner* spawner = nullptr;
    std::vector<PvELane*> lanes;
};

TEST_F(UnitsContentTest, TheLaneUnitListsHoldTheNamedKindsByRole) {
    auto names = [](const std::vector<UnitData*>& kinds) {
        std::vector<std::string> out;
        for (const UnitData* kind : kinds) out.push_back(kind->name);
        return out;
    };
    EXPECT_EQ(names(content->friendlyUnits),
              (std::vector<std::string>{"Swordsman", "Brute", "Archer", "Zapper"}));
    EXPECT_EQ(names(content->enemyUnits),
              (std::vector<std::string>{"Grunt", "Smasher", "Slinger", "Sparker", "Hexcaster",
                                        "Cinderling", "Hexcaster Adept"}));
    EXPECT_EQ(names(content->bosses), (std::vector<std::string>{"Warlord"}));
}

// What the lane code needs of every unit: a wave's budget is spent on the template's power, so
// it must be the unit's own; each component finds its siblings; the body animator has its effects
// beside it (without them a unit never lands from a lane switch); the sensor looks at the
// other side's layer.
TEST_F(UnitsContentTest, EveryKindSpawnsAWholeUnitOfItsSide) {
    LoadLanes(1);
    log.Clear();  // what the content and the test scene reported is not this test's concern
    std::vector<UnitData*> kinds = content->friendlyUnits;
    kinds.insert(kinds.end(), content->enemyUnits.begin(), content->enemyUnits.end());
    kinds.insert(kinds.end(), content->bosses.begin(), content->bosses.end());
    ASSERT_EQ(kinds.size(), 12u);
    for (const UnitData* kind : kinds) {
        SCOPED_TRACE(kind->name);
        ASSERT_NE(kind->combatUnit, nullptr);
        CombatUnit& unit = Spawn(*kind, *lanes[0], units_field::kPlayerZoneY);
        engine::SceneObject& root = unit.sceneObject();
        app->Step(kStep);

        const bool friendly =
            kind != content->bosses[0] &&
            std::find(content->friendlyUnits.begin(), content->friendlyUnits.end(), kind) !=
                content->friendlyUnits.end();
        EXPECT_EQ(unit.IsPlayerUnit(), friendly);
        EXPECT_EQ(unit.Power(), kind->combatUnit->Power());
        EXPECT_GT(unit.Power(), 0.0f);
        EXPECT_EQ(root.layer(), friendly ? units_layers::kPlayerUnit : units_layers::kEnemyUnit);

        ASSERT_NE(unit.Damageable(), nullptr);
        EXPECT_EQ(unit.Damageable()->TeamData(),
                  friendly ? content->playerTeam : content->enemyTeam);
        EXPECT_GT(unit.Damageable()->CurrentHealth(), 0.0f);
        ASSERT_NE(unit.UnitController(), nullptr);
        EXPECT_EQ(unit.UnitController()->isBoss, kind == content->bosses[0]);
        // The boss raises the boss banner.
        EXPECT_EQ(root.GetComponent<EnemyBoss>() != nullptr, kind == content->bosses[0]);
        UnitSensor2D* sensor = root.GetComponent<UnitSensor2D>();
        ASSERT_NE(sensor, nullptr);
        EXPECT_TRUE(sensor->enemyLayer.Contains(friendly ? units_layers::kEnemyUnit
                                                         : units_layers::kPlayerUnit));
        EXPECT_FALSE(sensor->enemyLayer.Contains(root.layer()));
        EXPECT_NE(root.GetComponent<UnitMover2D>(), nullptr);
        UnitAttackerBase* attacker = root.GetComponent<UnitAttackerBase>();
        ASSERT_NE(attacker, nullptr);
        EXPECT_GT(attacker->Damage(), 0.0f);
        EXPECT_GT(attacker->GetCooldown(), 0.0f);

        CharacterAnimationBase* body = root.GetComponentInChildren<CharacterAnimationBase>();
        ASSERT_NE(body, nullptr);
        EXPECT_NE(&body->sceneObject(), &root);
        EXPECT_NE(body->GetComponent<EffectsFx>(), nullptr);
        EXPECT_NE(root.GetComponentInChildren<IAttackVisual>(), nullptr);
        EXPECT_EQ(root.GetComponentInChildren<EnemyFeedback2D>() != nullptr, !friendly);
        engine::Destroy(&root);
        app->Step(kStep);
    }
    // The test scene has no audio or haptics; everything else a unit asks for is there.
    std::vector<std::string> problems;
    for (const std::string& line : log.Lines(engine::LogLevel::Warning))
        if (line.rfind("Resolve<SoundManager>", 0) != 0 &&
            line.rfind("Resolve<HapticManager>", 0) != 0)
            problems.push_back(line);
    EXPECT_EQ(problems, std::vector<std::string>{});
}

struct Duel {
    std::string_view friendly;
    std::string_view enemy;
    bool friendlyWins;
    // Two melee units trade blows; a ranged one may win unhurt.
    bool winnerHurt;
};

// One of each attack kind against an enemy in the same lane: both strike, one dies and goes.
TEST_F(UnitsContentTest, AFriendlyAndAnEnemyInOneLaneFightUntilOneDies) {
    const Duel duels[] = {
        {content_names::Swordsman, content_names::Grunt, true, true},
        {content_names::Brute, content_names::Smasher, true, true},
        {content_names::Archer, content_names::Grunt, true, false},
        {content_names::Zapper, content_names::Grunt, true, false},
        {content_names::Swordsman, content_names::Warlord, false, true},
    };
    LoadLanes(2);
    for (const Duel& duel : duels) {
        SCOPED_TRACE(std::string(duel.friendly) + " vs " + std::string(duel.enemy));
        CombatUnit& friendly = Spawn(Kind(duel.friendly), *lanes[1], 3.0f);
        CombatUnit& enemy = Spawn(Kind(duel.enemy), *lanes[1], 10.0f);
        Damageable& ours = *friendly.Damageable();
        Damageable& theirs = *enemy.Damageable();
        FightUntilOneDies(ours, theirs, 120.0f);
        // The dead leave the field at once: a dead unit that stayed would walk on and fight.
        EXPECT_EQ(friendly.sceneObject().activeInHierarchy(), duel.friendlyWins);
        EXPECT_EQ(enemy.sceneObject().activeInHierarchy(), !duel.friendlyWins);
        if (duel.friendlyWins) {
            EXPECT_EQ(theirs.CurrentHealth(), 0.0f);
            EXPECT_GT(ours.CurrentHealth(), 0.0f);
            if (duel.winnerHurt) {
                EXPECT_LT(ours.CurrentHealth(), ours.StartingHealth());
            }
        } else {
            EXPECT_EQ(ours.CurrentHealth(), 0.0f);
            EXPECT_GT(theirs.CurrentHealth(), 0.0f);
            if (duel.winnerHurt) {
                EXPECT_LT(theirs.CurrentHealth(), theirs.StartingHealth());
            }
        }
        app->Advance(3.0f);  // the dead are cleared
        std::vector<CombatUnit*> living;
        app->scenes().activeScene()->FindComponents(living, false);
        for (CombatUnit* unit : living) engine::Destroy(&unit->sceneObject());
        app->Step(kStep);
    }
}

// Every friendly kind against every enemy kind one lane over: whoever locks the other can fight
// it (a shooter from where it stands, a blade after walking over), so one of the two dies.
TEST_F(UnitsContentTest, AFriendlyAndAnEnemyInNeighbouringLanesFightUntilOneDies) {
    std::vector<UnitData*> enemies = content->enemyUnits;
    enemies.insert(enemies.end(), content->bosses.begin(), content->bosses.end());
    LoadLanes(2);
    for (const UnitData* friendlyKind : content->friendlyUnits) {
        for (const UnitData* enemyKind : enemies) {
            SCOPED_TRACE(friendlyKind->name + " vs " + enemyKind->name);
            CombatUnit& friendly = Spawn(*friendlyKind, *lanes[0], 3.0f);
            CombatUnit& enemy = Spawn(*enemyKind, *lanes[1], 10.0f);
            Damageable& ours = *friendly.Damageable();
            Damageable& theirs = *enemy.Damageable();
            FightUntilOneDies(ours, theirs, 200.0f);
            EXPECT_TRUE(ours.CurrentHealth() <= 0.0f || theirs.CurrentHealth() <= 0.0f)
                << "health left: " << ours.CurrentHealth() << " and " << theirs.CurrentHealth();
            std::vector<CombatUnit*> living;
            app->scenes().activeScene()->FindComponents(living, false);
            for (CombatUnit* unit : living) engine::Destroy(&unit->sceneObject());
            app->Advance(1.5f);  // the dead are cleared
        }
    }
}

// A beam re-aims at the nearest point of its target's collider every frame; it still hits a
// target that stands still, on either side's beam, near or far.
TEST_F(UnitsContentTest, ABeamHitsATargetThatStandsStill) {
    LoadLanes(1);
    for (std::string_view name : {"Light Beam", "Spark Beam"}) {
        for (const float distance : {1.5f, 3.0f, 4.5f}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(distance));
            engine::SceneObject& targetObject = app->scenes().activeScene()->CreateObject("Target");
            targetObject.transform().SetPosition({0.0f, 2.0f + distance, 0.0f});
            targetObject.SetLayer(units_layers::kEnemyUnit);
            targetObject.AddComponent<engine::SphereCollider>().radius = 0.4f;
            Damageable& target = targetObject.AddComponent<Damageable>();
            target.startingHealth = 100.0f;
            app->Step(kStep);
            const engine::ObjectTemplate* beamTemplate =
                content->assets.Find<engine::ObjectTemplate>(name);
            ASSERT_NE(beamTemplate, nullptr);
            engine::SceneObject* beam =
                engine::Spawn(*beamTemplate, {0.0f, 2.0f, 0.0f}, engine::Quaternion::Identity());
            ASSERT_NE(beam, nullptr);
            beam->GetComponent<ProjectileBase>()->Initialize(&target, 10.0f, content->playerTeam,
                                                             false, {}, 0.5f, nullptr, false, true);
            app->Advance(1.0f);
            EXPECT_FLOAT_EQ(target.CurrentHealth(), 90.0f);  // once, and only once
            engine::Destroy(&targetObject);
            app->Step(kStep);
        }
    }
}

// A tower fires only when its board unit asks, and its shot hurts an enemy in reach.
TEST_F(UnitsContentTest, TowersShootAnEnemyInTheirLaneWhenAsked) {
    LoadLanes(2);
    for (std::string_view name : {content_names::ArrowTower, content_names::BeamTower}) {
        SCOPED_TRACE(std::string(name));
        const engine::ObjectTemplate* towerTemplate =
            content->assets.Find<engine::ObjectTemplate>(name);
        ASSERT_NE(towerTemplate, nullptr);
        engine::SceneObject* object =
            engine::Spawn(*towerTemplate, {lanes[1]->transform().position().x + 0.2f, 0.0f, 0.0f},
                          engine::Quaternion::Identity());
        ASSERT_NE(object, nullptr);
        TowerController* tower = object->GetComponent<TowerController>();
        ASSERT_NE(tower, nullptr);
        CombatUnit& grunt = Spawn(Kind(content_names::Grunt), *lanes[1], 6.0f);
        const float full = grunt.Damageable()->StartingHealth();
        app->Advance(1.0f);
        EXPECT_EQ(tower->AssignedLane(), lanes[1]);
        EXPECT_EQ(grunt.Damageable()->CurrentHealth(), full);  // never on its own
        EXPECT_TRUE(tower->AttackNow());
        app->Advance(1.5f);
        EXPECT_LT(grunt.Damageable()->CurrentHealth(), full);
        engine::Destroy(object);
        engine::Destroy(&grunt.sceneObject());
        app->Step(kStep);
    }
}

// The final level's last wave through the spawner: its budget in ordinary enemies made stronger
// by the level, then the boss, who keeps his own health.
TEST_F(UnitsContentTest, TheFinalWaveSpendsItsBudgetAndEndsOnTheBoss) {
    LevelSetting& level = *content->levels.back();
    LoadLanes(3, &level);
    LevelWaveData& waves = *level.levelWaveData;
    spawner->keepOverridenWave = false;
    spawner->SetLevelWaveData(&waves);
    const int last = static_cast<int>(waves.waves.size()) - 1;
    spawner->SpawnWave(last);
    for (int i = 0; i < 4000 && spawner->IsSpawning(); ++i) app->Step(kStep);
    ASSERT_FALSE(spawner->IsSpawning());
    app->Advance(1.0f);  // the last one's entrance

    std::vector<CombatUnit*> spawned;
    app->scenes().activeScene()->FindComponents(spawned, false);
    ASSERT_GE(spawned.size(), 2u);
    const UnitData& boss = *content->bosses.front();
    float power = 0.0f;
    float strongest = 0.0f;
    for (std::size_t i = 0; i < spawned.size(); ++i) {
        const CombatUnit& unit = *spawned[i];
        const std::string& name = unit.sceneObject().name();
        SCOPED_TRACE(name);
        const bool isBoss = name.find(boss.name) != std::string::npos;
        EXPECT_EQ(isBoss, i + 1 == spawned.size());
        EXPECT_FALSE(unit.IsPlayerUnit());
        std::string kind;
        for (const UnitData* enemy : content->enemyUnits)
            if (name.find(enemy->name) != std::string::npos) kind = enemy->name;
        if (isBoss) kind = boss.name;
        ASSERT_FALSE(kind.empty());
        const float ownHealth = content->assets.Find<Stat>(kind + " Health")->CurrentValue();
        EXPECT_FLOAT_EQ(unit.Damageable()->StartingHealth(),
                        isBoss ? ownHealth : ownHealth * level.enemyHealthMultiplier);
        if (!isBoss) {
            power += unit.Power();
            strongest = std::max(strongest, unit.Power());
        }
    }
    const float budget = waves.waves.back().wavePower;
    EXPECT_GE(power, budget);
    EXPECT_LT(power, budget + strongest);
}

// The pattern caster's emitters through real attack turns: the fan of three every turn, the
// ring of eight first on the third; its aimed bolts hurt what it fights.
TEST_F(UnitsContentTest, AHexcasterFansEveryTurnAndRingsEveryThird) {
    LoadLanes(1);
    engine::SceneObject& dummyObject = app->scenes().activeScene()->CreateObject("Dummy");
    dummyObject.transform().SetPosition({0.0f, 7.0f, 0.0f});
    dummyObject.SetLayer(units_layers::kPlayerUnit);
    dummyObject.AddComponent<engine::SphereCollider>().radius = 0.4f;
    Damageable& dummy = dummyObject.AddComponent<Damageable>();
    dummy.startingHealth = 1000.0f;
    dummy.teamData = content->playerTeam;
    CombatUnit& caster = Spawn(Kind(content_names::Hexcaster), *lanes[0], 10.0f);
    int fan = 0, ring = 0;
    std::vector<engine::ScopedConnection> counting;
    for (auto [emitter, count] :
         {std::pair{"Fan Emitter", &fan}, std::pair{"Ring Emitter", &ring}}) {
        engine::Transform* object = caster.transform().Find(emitter);
        ASSERT_NE(object, nullptr) << emitter;
        counting.push_back(
            object->sceneObject().GetComponent<engine::PatternShot>()->onShotFired.Connect(
                [count](engine::SceneObject&, engine::ShotController*) { ++*count; }));
    }
    std::vector<std::pair<int, int>> turns;
    for (int i = 0; i < 4000 && fan < 9; ++i) {
        const int before = fan;
        app->Step(kStep);
        if (fan != before) turns.emplace_back(fan, ring);
    }
    EXPECT_EQ(turns, (std::vector<std::pair<int, int>>{{3, 0}, {6, 0}, {9, 8}}));
    app->Advance(1.0f);  // the last bolts land
    EXPECT_LT(dummy.CurrentHealth(), dummy.StartingHealth());
}

// A Cinderling walks into the blade that fights it and blows up: the blast hurts the blade, the
// embers fly on from where it stood, and the Cinderling dies by its own blast.
TEST_F(UnitsContentTest, ACinderlingBlowsUpOnTheFirstTouch) {
    LoadLanes(1);
    CombatUnit& blade = Spawn(Kind(content_names::Swordsman), *lanes[0], 3.0f);
    // Far enough for the blade to land from its entrance, when it cannot be hurt, first.
    CombatUnit& bomb = Spawn(Kind(content_names::Cinderling), *lanes[0], 15.0f);
    auto* attacker = bomb.sceneObject().GetComponent<UnitAttackerRangedMultimode>();
    ASSERT_NE(attacker, nullptr);
    ASSERT_TRUE(attacker->selfDestructOnTargetCollision);
    engine::Transform* found = bomb.transform().Find("Ember Emitter");
    ASSERT_NE(found, nullptr);
    engine::SceneObject* embers = &found->sceneObject();
    int released = 0;
    engine::ScopedConnection counting =
        embers->GetComponent<engine::PatternShot>()->onShotFired.Connect(
            [&released](engine::SceneObject&, engine::ShotController*) { ++released; });
    const Damageable& ours = *blade.Damageable();
    const Damageable& theirs = *bomb.Damageable();
    for (float t = 0.0f; t < 60.0f && theirs.CurrentHealth() > 0.0f; t += kStep) {
        app->Step(kStep);
    }
    EXPECT_FALSE(attacker->selfDestructOnTargetCollision);
    EXPECT_EQ(theirs.CurrentHealth(), 0.0f);
    // Touch and blast at twice its damage of 10, at least.
    EXPECT_LE(ours.CurrentHealth(), ours.StartingHealth() - 40.0f);
    EXPECT_GT(ours.CurrentHealth(), 0.0f);
    EXPECT_EQ(released, 6);
    EXPECT_EQ(embers->transform().parent(), nullptr);
}

// The wave spawner sends the Adept at its first evolution: the caster gains its volley emitter,
// its attack turns count from 1 for all three, and its body shows the evolved look.
TEST_F(UnitsContentTest, TheAdeptIsAHexcasterWithAThirdEmitter) {
    LoadLanes(1);
    const UnitData& adept = Kind(content_names::HexcasterAdept);
    EXPECT_EQ(adept.combatUnit, Kind(content_names::Hexcaster).combatUnit);
    CombatUnit* unit = spawner->SpawnUnit(&adept, {0.0f, 10.0f, 0.0f}, false,
                                          adept.forcedEnemyevolutionLevel, lanes[0]);
    ASSERT_NE(unit, nullptr);
    auto* attacker = unit->sceneObject().GetComponent<UnitAttackerRangedMultimode>();
    ASSERT_NE(attacker, nullptr);
    ASSERT_EQ(attacker->rangedAttackers.size(), 3u);
    EXPECT_EQ(attacker->rangedAttackers[2].attackerShotController->sceneObject().name(),
              "Volley Emitter");
    EXPECT_EQ(attacker->rangedAttackers[2].shootPerAttackTurn, 2);
    EXPECT_EQ(attacker->RangedAttackersCounter(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(unit->mainBodyRenderer->sprite, content->Sprite(content_names::HexcasterAdept));

    CombatUnit* plain = spawner->SpawnUnit(&Kind(content_names::Hexcaster), {0.0f, 12.0f, 0.0f},
                                           false, 0, lanes[0]);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(
        plain->sceneObject().GetComponent<UnitAttackerRangedMultimode>()->rangedAttackers.size(),
        2u);
}

}  // namespace
