/*
 * Checks lanes, their manager and lane lasers in a small scene built by code. Load registers the
 * scene, loads it and steps one frame; after that manager and lanes point into it, so a test calls
 * it first. The tests then ask the manager for lanes, highlights or lasers and read the effect
 * back from the scene objects. Random draws come from a shared generator with a fixed seed, so the
 * choices repeat from run to run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/lanes/LaneLaserController.hpp"
#include "battle/lanes/PvELane.hpp"
#include "battle/lanes/PvELaneManager.hpp"
#include "battle/lanes/SpawnZoneCircle.hpp"
#include "battle/lanes/SpawnZoneRect.hpp"
#include "battle/units/CombatUnit.hpp"
#include "battle/units/UnitSensor2D.hpp"
#include "combat/Damageable.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/math/Gradient.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"

namespace {

using engine::LogLevel;
using engine::Vector3;

// A sensor whose lock the test sets.
class LockedSensor : public UnitSensor2D {
public:
    // Writes the lock directly and raises no event, so an unlock counted by a test comes from the
    // code it calls afterwards.
    void Lock(Damageable* target) { _lockedTarget = target; }
};

// A scene with `count` lanes 10 apart along x under one manager; each lane has point zones,
// a warning view, a holder of scale 2 and a shadow image.
class LaneFieldTest : public ::testing::Test {
protected:
    // The fixed seed makes the draws repeatable, and 0.05 s per frame turns the tests' waits of
    // 0.2 s into four frames.
    LaneFieldTest() {
        engine::Random::Seed(1234u);
        app->SetFrameStep(0.05f);
    }

    void Load(int count, bool refreshTargets = false) {
        // The builder runs later, when the scene is loaded, so count and refreshTargets are
        // captured by value. It appends to lanes; a second Load in one test would leave the
        // earlier pointers in front.
        app->scenes().Register("Field", [this, count, refreshTargets](engine::Scene& scene) {
            PvELaneManager& made = scene.CreateObject("Manager").AddComponent<PvELaneManager>();
            made.refreshLockedTargetOnLaneSwitch = refreshTargets;
            for (int i = 0; i < count; ++i) {
                engine::SceneObject& object = scene.CreateObject("Lane" + std::to_string(i));
                object.transform().SetPosition({10.0f * static_cast<float>(i), 0.0f, 0.0f});
                PvELane& lane = object.AddComponent<PvELane>();
                lane.spawnZoneEnemy = &object.CreateChild("Enemy").AddComponent<SpawnZoneRect>();
                lane.spawnZonePlayer =
                    &object.CreateChild("Player").AddComponent<SpawnZoneCircle>();
                engine::SceneObject& view = object.CreateChild("Warning");
                lane.EnemyWarningView = view;
                engine::SceneObject& holder = view.CreateChild("Holder");
                // A scale other than 1 shows that the indicator multiplies the holder's own scale
                // and does not overwrite it.
                holder.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
                lane.EnemyWarningHolder = holder;
                engine::Image& icon = holder.CreateChild("Icon").AddComponent<engine::Image>();
                icon.sprite = &defaultIcon;
                lane.EnemyWarningIcon = icon;
                lane.shadowImage = holder.CreateChild("Shadow").AddComponent<engine::Image>();
                // Both lists are filled in the same order, so lanes[i] is also the lane with index
                // i for the manager.
                made.lanes.emplace_back(lane);
                lanes.push_back(&lane);
            }
            manager = &made;
        });
        // The step completes the load; manager and lanes are valid only after it.
        app->scenes().LoadSceneAsync("Field");
        app->Step(0.05f);
    }

    CombatUnit& Unit(const std::string& name) {
        engine::SceneObject& object = app->scenes().activeScene()->CreateObject(name);
        return object.AddComponent<CombatUnit>();
    }

    // How often each lane comes out of n weighted draws.
    std::vector<int> Draws(const std::vector<float>* weights, int n = 300) {
        // Needs a scene with at least one lane: the index of the drawn lane is used directly as a
        // position in counts.
        std::vector<int> counts(lanes.size(), 0);
        for (int i = 0; i < n; ++i)
            ++counts[static_cast<std::size_t>(manager->IndexOf(manager->GetLaneWeighted(weights)))];
        return counts;
    }

    // Declared before app, so it is built first and destroyed last and can take messages during
    // the application's whole life.
    engine::CapturingLogSink log;
    std::unique_ptr<engine::Application> app = std::make_unique<engine::Application>();
    PvELaneManager* manager = nullptr;
    std::vector<PvELane*> lanes;
    const engine::Sprite defaultIcon{"Warning"};
};

TEST_F(LaneFieldTest, LaneUnitListsTakeEachUnitOnceAndIgnoreNull) {
    Load(1);
    PvELane& lane = *lanes[0];
    CombatUnit& a = Unit("A");
    CombatUnit& b = Unit("B");
    lane.AddUnit(&a);
    lane.AddUnit(&a);
    lane.AddUnit(nullptr);
    lane.AddUnit(&b);
    ASSERT_EQ(lane.Units().size(), 2u);
    EXPECT_EQ(lane.Units()[0], &a);
    EXPECT_EQ(lane.Units()[1], &b);
    // A was added twice but is listed once, so one removal takes it out and the second finds
    // nothing to do. B moves to the front.
    lane.RemoveUnit(&a);
    lane.RemoveUnit(&a);
    lane.RemoveUnit(nullptr);
    ASSERT_EQ(lane.Units().size(), 1u);
    EXPECT_EQ(lane.Units()[0], &b);
}

TEST_F(LaneFieldTest, ZonesAndWidthsAreSeenFromEachSide) {
    Load(1);
    PvELane& lane = *lanes[0];
    auto* box = static_cast<SpawnZoneRect*>(lane.GetSpawnZone(false));
    // The width is the box's extent across the lane: x = 3 at first, y = 5 once the lane is
    // horizontal.
    box->size = {3.0f, 5.0f, 1.0f};
    EXPECT_EQ(lane.GetSpawnZone(true), lane.spawnZonePlayer.Get());
    EXPECT_EQ(lane.LaneWidth(false), 3.0f);
    lane.isHorizontalLane = true;
    EXPECT_EQ(lane.LaneWidth(false), 5.0f);
    // The player side is a circle: the lane's own width.
    lane.laneWidth = 2.5f;
    EXPECT_EQ(lane.LaneWidth(true), 2.5f);
}

TEST_F(LaneFieldTest, IndicatorsScaleFromThreeQuartersAndShowOnlyAboveZero) {
    Load(1);
    PvELane& lane = *lanes[0];
    engine::Image* shadow = lane.shadowImage.Get();
    // Cleared when the scene started.
    EXPECT_FALSE(lane.EnemyWarningView->active());

    const engine::Sprite boss{"Boss"};
    // The value is raised to at least 0.75 and then multiplies the holder's scale of 2: 0.3 gives
    // 0.75 x 2 = 1.5, and 0.9 further down gives 1.8.
    lane.SetEnemyIndicator(0.3f, &boss);
    EXPECT_TRUE(lane.EnemyWarningView->active());
    EXPECT_EQ(lane.EnemyWarningHolder->transform().localScale(), (Vector3{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(lane.EnemyWarningIcon->sprite, &boss);
    app->Advance(0.2f);
    EXPECT_FLOAT_EQ(shadow->color.a, 0.75f);

    // Null brings back the icon the lane had at first, so the boss sprite of the previous call
    // does not linger.
    lane.SetEnemyIndicator(0.9f, nullptr);
    EXPECT_EQ(lane.EnemyWarningIcon->sprite, &defaultIcon);
    EXPECT_EQ(lane.EnemyWarningHolder->transform().localScale(), (Vector3{1.8f, 1.8f, 1.8f}));
    app->Step(0.05f);
    // A new fade replaces the running one.
    lane.SetEnemyIndicator(0.0f, nullptr);
    EXPECT_FALSE(lane.EnemyWarningView->active());
    app->Advance(0.2f);
    EXPECT_FLOAT_EQ(shadow->color.a, 0.75f);
}

TEST_F(LaneFieldTest, HighlightsShowEachLanesShareOfTheWeights) {
    Load(3);
    auto scaleOf = [this](int i) {
        return lanes[static_cast<std::size_t>(i)]->EnemyWarningHolder->transform().localScale().x;
    };
    auto shown = [this](int i) {
        return lanes[static_cast<std::size_t>(i)]->EnemyWarningView->active();
    };
    // The shares are 3/4 and 1/4. The first equals the lower limit of 0.75 and the second is
    // raised to it, so both holders end at 0.75 x 2 = 1.5.
    const std::vector<float> weights{3.0f, 1.0f};
    manager->HightlightLanes(&weights);
    EXPECT_FLOAT_EQ(scaleOf(0), 1.5f);
    EXPECT_FLOAT_EQ(scaleOf(1), 1.5f);
    EXPECT_TRUE(shown(0) && shown(1));
    // Beyond the list: cleared.
    EXPECT_FALSE(shown(2));

    const std::vector<float> zeros{0.0f, 0.0f, 0.0f};
    manager->HightlightLanes(&zeros);
    EXPECT_FALSE(shown(0) || shown(1) || shown(2));

    // The lanes are highlighted again first, so that the null list has something to clear.
    manager->HightlightLanes(&weights);
    manager->HightlightLanes(nullptr);
    EXPECT_FALSE(shown(0) || shown(1));
}

TEST_F(LaneFieldTest, WeightedLanesFollowTheRoulette) {
    Load(3);
    const std::vector<float> last{0.0f, 0.0f, 1.0f};
    EXPECT_EQ(Draws(&last), (std::vector<int>{0, 0, 300}));
    // 300 draws over two equal lanes give about 150 each, so a limit of 100 leaves room for
    // chance. Lane 2 has no entry and must not come out at all.
    const std::vector<float> twoOfThree{1.0f, 1.0f};
    const std::vector<int> two = Draws(&twoOfThree);
    EXPECT_EQ(two[2], 0);
    EXPECT_GT(two[0], 100);
    EXPECT_GT(two[1], 100);
    // No weights, weights adding up to nothing, or a draw landing beyond the last lane: any lane.
    const std::vector<float> zeros{0.0f, 0.0f, 0.0f};
    // The 5 stands at an index without a lane but still counts in the total, so a draw passes all
    // three lanes and falls back to a free choice.
    const std::vector<float> beyond{0.0f, 0.0f, 0.0f, 5.0f};
    // The cast gives the braced list a single element type. Three lanes share 300 draws, about 100
    // each, so the limit of 60 allows for chance.
    for (const std::vector<float>* weights :
         {static_cast<const std::vector<float>*>(nullptr), &zeros, &beyond})
        for (int count : Draws(weights)) EXPECT_GT(count, 60);
}

TEST_F(LaneFieldTest, ADrawOfExactlyTheTotalPicksTheLastWeightedLane) {
    Load(3);
    // This seed's first unit draw is exactly 1: r equals the total.
    engine::Random::Seed(2168589u);
    // The total is 2 and so is r. The running sum reaches 2 at lane 1, so the comparison must
    // include equality; no other draw may come between the seeding and this call.
    const std::vector<float> weights{1.0f, 1.0f, 0.0f};
    EXPECT_EQ(manager->GetLaneWeighted(&weights), lanes[1]);
}

TEST_F(LaneFieldTest, LaneQuestionsWithoutLanesAreLoggedAndAnswerNull) {
    Load(0);
    const std::vector<float> weights{1.0f};
    EXPECT_EQ(manager->GetLaneWeighted(&weights), nullptr);
    EXPECT_EQ(manager->GetClosestLane({}), nullptr);
    EXPECT_EQ(manager->GetLaneFromIndexes({0}, &weights), nullptr);
    manager->HightlightLanes(&weights);
    // Each of the four calls above logs one error. GetLowestDifficultyLane answers null without
    // logging, so the count stays at 4.
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No lanes available in PvELaneManager."));
    EXPECT_EQ(manager->GetLowestDifficultyLane(&weights, nullptr, true), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
}

TEST_F(LaneFieldTest, TheClosestLaneKeepsTheEarlierOneOnATie) {
    Load(3);
    // The lanes stand at x = 0, 10 and 20. 5 is equally far from the first two, while 15.1 is 4.9
    // from the last and 5.1 from the middle one.
    EXPECT_EQ(manager->GetClosestLane({5.0f, 3.0f, 0.0f}), lanes[0]);
    EXPECT_EQ(manager->GetClosestLane({15.1f, 0.0f, 0.0f}), lanes[2]);
    EXPECT_EQ(manager->GetClosestLane({-40.0f, 0.0f, 0.0f}), lanes[0]);
}

TEST_F(LaneFieldTest, TheSafestLaneIsTheLeastCrowdedWeightedUntravelledOne) {
    Load(3);
    CombatUnit& a = Unit("A");
    CombatUnit& b = Unit("B");
    // The lanes now hold 2, 1 and 0 units. A is in two of them at once, as each lane keeps its own
    // list.
    lanes[0]->AddUnit(&a);
    lanes[0]->AddUnit(&b);
    lanes[1]->AddUnit(&a);
    const std::vector<float> weights{1.0f, 1.0f, 0.0f};
    EXPECT_EQ(manager->GetLowestDifficultyLane(&weights, nullptr, false), lanes[1]);
    // A lane of weight 0 counts with includeAllLanes; so does a lane without an entry.
    EXPECT_EQ(manager->GetLowestDifficultyLane(&weights, nullptr, true), lanes[2]);
    const std::vector<float> short1{1.0f};
    // Without includeAllLanes only lane 0 has a weight, so it wins in spite of its 2 units.
    EXPECT_EQ(manager->GetLowestDifficultyLane(&short1, nullptr, false), lanes[0]);
    EXPECT_EQ(manager->GetLowestDifficultyLane(&short1, nullptr, true), lanes[2]);
    // Equal counts: the lower index.
    lanes[1]->RemoveUnit(&a);
    EXPECT_EQ(manager->GetLowestDifficultyLane(&weights, nullptr, true), lanes[1]);
    // Travelled lanes are left out before the counts are compared, so the fullest lane wins here;
    // with all of them travelled the answer is null.
    const std::vector<engine::Ref<PvELane>> travelled{lanes[1], lanes[2]};
    EXPECT_EQ(manager->GetLowestDifficultyLane(&weights, &travelled, true), lanes[0]);
    const std::vector<engine::Ref<PvELane>> all{lanes[0], lanes[1], lanes[2]};
    EXPECT_EQ(manager->GetLowestDifficultyLane(&weights, &all, true), nullptr);
}

TEST_F(LaneFieldTest, ASwitchCrossesTheLanesBetweenTowardTheTarget) {
    Load(4);
    auto indexes = [this](const std::vector<engine::Ref<PvELane>>& crossed) {
        std::vector<int> result;
        for (const auto& lane : crossed) result.push_back(manager->IndexOf(lane.Get()));
        return result;
    };
    // The start lane is left out and the target is included, in the order of travel: from 3 to 0
    // gives 2, 1, 0.
    EXPECT_EQ(indexes(manager->GetSequentialLanes(lanes[3], lanes[0])),
              (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(indexes(manager->GetSequentialLanes(lanes[1], lanes[3])), (std::vector<int>{2, 3}));
    EXPECT_TRUE(manager->GetSequentialLanes(lanes[2], lanes[2]).empty());
    // A lane not in the list counts as lane 0.
    EXPECT_EQ(indexes(manager->GetSequentialLanes(nullptr, lanes[2])), (std::vector<int>{1, 2}));
}

TEST_F(LaneFieldTest, RefreshingALaneResetsItsUnitsTargetsOnlyWhenSetUpSo) {
    Load(1, true);
    CombatUnit& unit = Unit("A");
    LockedSensor& sensor = unit.sceneObject().AddComponent<LockedSensor>();
    Damageable& target = app->scenes().activeScene()->CreateObject("T").AddComponent<Damageable>();
    int unlocked = 0;
    sensor.OnTargetUnlocked.Add([&] { ++unlocked; });
    lanes[0]->AddUnit(&unit);
    // A unit without a sensor is in the list too, and the refresh has to pass over it.
    lanes[0]->AddUnit(&Unit("Sensorless"));
    sensor.Lock(&target);
    lanes[0]->RefreshLaneUnitTargets();
    EXPECT_EQ(unlocked, 1);
    // The lane has taken the setting over from the manager and now decides by its own copy. The
    // lock is set again below, so the flag alone explains the unchanged count.
    lanes[0]->refreshLockedTargetOnLaneSwitch = false;
    sensor.Lock(&target);
    lanes[0]->RefreshLaneUnitTargets();
    EXPECT_EQ(unlocked, 1);
}

// A laser with a beam and a line renderer, made a trigger when created.
class LaneLaserTest : public LaneFieldTest {
protected:
    void SetUp() override {
        Load(1);
        engine::SceneObject& object = app->scenes().activeScene()->CreateObject("Laser");
        // The object stays inactive while it is put together, so the laser starts only when its
        // collider, beam, line and colours are all in place.
        object.SetActive(false);
        object.AddComponent<engine::Rigidbody>();
        box = &object.AddComponent<engine::BoxCollider>();
        laser = &object.AddComponent<LaneLaserController>();
        laser->laserView = object.CreateChild("Beam");
        line = &object.CreateChild("Line").AddComponent<engine::LineRenderer>();
        laser->laserLineRenderer = line;
        laser->rayColorDamage =
            engine::Gradient({{engine::Color::green(), 0.0f}, {engine::Color::red(), 1.0f}}, {});
        object.SetActive(true);
        manager->laneLasers.emplace_back(*laser);
        // Lasers 1 and 2 have neither beam nor line, so switching them must also work without
        // these parts.
        for (int i = 0; i < 2; ++i) {
            engine::SceneObject& other = app->scenes().activeScene()->CreateObject("Other");
            manager->laneLasers.emplace_back(other.AddComponent<LaneLaserController>());
        }
    }
    LaneLaserController& Laser(int i) {
        return *manager->laneLasers[static_cast<std::size_t>(i)].Get();
    }

    engine::BoxCollider* box = nullptr;
    LaneLaserController* laser = nullptr;
    engine::LineRenderer* line = nullptr;
};

TEST_F(LaneLaserTest, ALaserStartsOffAsATriggerAndColoursItsBeamByTheMultiplier) {
    EXPECT_TRUE(box->isTrigger);
    EXPECT_FALSE(laser->IsOn());
    EXPECT_FALSE(laser->laserView->active());
    laser->SetLaser(true, 0.35f);
    EXPECT_TRUE(laser->laserView->active());
    // The multiplier's place between 0.2 and 0.5 selects the colour: 0.15 / 0.3 = 0.5, halfway
    // from green to red. Values beyond the range, such as 9, stop at its end.
    const engine::Color middle = laser->rayColorDamage.Evaluate((0.35f - 0.2f) / (0.5f - 0.2f));
    EXPECT_NEAR(middle.r, 0.5f, 1e-5f);
    EXPECT_EQ(line->startColor(), middle);
    EXPECT_EQ(line->endColor(), middle);
    laser->SetLaser(true, 9.0f);
    EXPECT_EQ(line->startColor(), engine::Color::red());
    // Multiplier 0 keeps the colours.
    laser->SetLaser(true, 0.0f);
    EXPECT_EQ(line->startColor(), engine::Color::red());
    // With equal limits the range is 0 wide and there is nothing to divide by; the colour is then
    // the gradient's start.
    laser->minDamageMulti = laser->maxDamageMulti = 0.3f;
    laser->SetLaser(true, 0.4f);
    EXPECT_EQ(line->startColor(), engine::Color::green());
}

TEST_F(LaneLaserTest, AWavesLaserListSwitchesItsLasersOnWithADrawnMultiplier) {
    laser->SetLaser(true, 0.3f);
    // Laser 1 appears twice, both multipliers of laser 2 are 0.4 so that the draw does not matter,
    // and index 7 has no laser and is passed over. Laser 0 is on but not listed, so it must go
    // off.
    const std::vector<LaneLaser> lasers{{1, {0.25f}}, {1, {}}, {2, {0.4f, 0.4f}}, {7, {1.0f}}};
    manager->SetLaneLasers(&lasers);
    EXPECT_FALSE(Laser(0).IsOn());
    // A later entry for the same laser wins; an empty list gives 0.
    EXPECT_TRUE(Laser(1).IsOn());
    EXPECT_EQ(Laser(1).damageMultiplier, 0.0f);
    EXPECT_TRUE(Laser(2).IsOn());
    EXPECT_EQ(Laser(2).damageMultiplier, 0.4f);

    manager->SetLaneLasers(static_cast<const std::vector<LaneLaser>*>(nullptr));
    EXPECT_FALSE(Laser(1).IsOn() || Laser(2).IsOn());
    // The form with plain indexes also switches off what it does not name and ignores 5, which has
    // no laser. It gives no multiplier, so laser 0 ends at 0 after its earlier 0.3.
    manager->SetLaneLasers(std::vector<int>{0, 2, 5});
    EXPECT_TRUE(Laser(0).IsOn());
    EXPECT_FALSE(Laser(1).IsOn());
    EXPECT_TRUE(Laser(2).IsOn());
    EXPECT_EQ(Laser(0).damageMultiplier, 0.0f);
}

}  // namespace
