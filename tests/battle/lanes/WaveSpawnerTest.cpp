/*
 * Runs a wave spawner inside a small battle and checks a wave from its budget to its completion
 * report. Tests describe unit kinds and waves first, then load the battle, start a wave and step
 * frames, since units are placed by a routine that advances with the frames. Deaths are forced
 * through Damageable, and the spawner's events tell what it made of them. Later tests open the
 * inventory to have lanes chosen for the coming wave, and the last ones check the wave data's own
 * tools without a battle.
 */
#include "battle/lanes/WaveSpawner.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "battle/views/EnemyFeedback2D.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "tests/battle/BattleTestSupport.hpp"

namespace {

using battle_test::BattleFixture;
using engine::LogLevel;

// A null entry is counted under the name "null" instead of being dereferenced, so a stray one
// shows up in a failed comparison.
std::map<std::string, int> CountByName(const std::vector<const UnitData*>& units) {
    std::map<std::string, int> counts;
    for (const UnitData* unit : units) ++counts[unit ? unit->name : "null"];
    return counts;
}

// Reads the power from each kind's template, so it must not be given null entries or kinds made
// without a template.
float PowerOf(const std::vector<const UnitData*>& units) {
    float total = 0.0f;
    for (const UnitData* unit : units) total += unit->combatUnit->Power();
    return total;
}

// Adds a record of completion reports to the battle fixture. The records stay empty until Listen
// is called, which needs the spawner that LoadBattle provides.
class WaveSpawnerTest : public BattleFixture {
protected:
    // Every (wave index, is last wave) report, with the index the spawner held meanwhile.
    void Listen() {
        // Both lists grow in the same call, so entry i of one belongs to entry i of the other. The
        // index is read inside the handler because the spawner may change it once the listeners
        // return.
        spawner->OnWaveCompleted.Add([this](int index, bool isLast) {
            completed.push_back({index, isLast});
            indexSeen.push_back(spawner->ActiveWaveIndex());
        });
    }
    // Kills through Damageable, the same path as a death in play, so the death and removal
    // handlers run and the wave can complete inside this call.
    void KillAll() {
        for (CombatUnit* unit : Units()) unit->Damageable()->ForceKill();
    }

    std::vector<std::pair<int, bool>> completed;
    std::vector<int> indexSeen;
};

// --- Spawn order ---------------------------------------------------------------------------------

TEST_F(WaveSpawnerTest, TheBudgetIsSpentUntilReachedAndTheLastPickMayOvershoot) {
    UnitData& three = Kind("Three", 3.0f);
    UnitData& four = Kind("Four", 4.0f);
    AddWave(10.0f, {{&three, 1.0f}, {&four, 1.0f}});
    LoadBattle(0);
    // Many seeds, because one might happen to land exactly on the budget and show no overshoot.
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        engine::Random::Seed(seed);
        const std::vector<const UnitData*> units = spawner->GetUnitsForWave(0);
        const float total = PowerOf(units);
        // At least the budget, and some unit's removal drops it below: the last pick crossed.
        EXPECT_GE(total, 10.0f) << seed;
        // The highest total before a last pick is 9, as in 3 + 3 + 3, and the heaviest pick adds
        // 4, so 13 is the most that can come out.
        EXPECT_LT(total, 14.0f) << seed;
        // Asks for some unit and not for the last in the list, so the check does not depend on the
        // order the units are returned in. For 4 + 4 + 4 = 12, taking one away leaves 8.
        const bool crossedByOne = std::any_of(units.begin(), units.end(), [&](const UnitData* u) {
            return total - u->combatUnit->Power() < 10.0f;
        });
        EXPECT_TRUE(crossedByOne) << seed;
    }
}

TEST_F(WaveSpawnerTest, ASeededBudgetGivesTheSameCountsPerKindAndWeightsSteerThem) {
    UnitData& grunt = Kind("Grunt", 1.0f);
    UnitData& brute = Kind("Brute", 1.0f);
    AddWave(100.0f, {{&grunt, 3.0f}, {&brute, 1.0f}});
    LoadBattle(0);
    engine::Random::Seed(9);
    const auto first = CountByName(spawner->GetUnitsForWave(0));
    // Seeded again directly before the second call, as the first one has moved the shared stream
    // on.
    engine::Random::Seed(9);
    const auto again = CountByName(spawner->GetUnitsForWave(0));
    EXPECT_EQ(first, again);
    // Each pick adds exactly 1, so a budget of 100 is met by 100 picks without overshoot.
    EXPECT_EQ(first.at("Grunt") + first.at("Brute"), 100);
    // Three to one, within the spread of 100 draws.
    EXPECT_GT(first.at("Grunt"), 60);
    EXPECT_LT(first.at("Grunt"), 90);
}

TEST_F(WaveSpawnerTest, WeightsAddingUpToOneWithinToleranceAreKeptOthersAreScaled) {
    UnitData& a = Kind("A", 1.0f);
    UnitData& b = Kind("B", 1.0f);
    Wave wave;
    wave.laneWeights = {1.0f};
    wave.waveNumber = 4;
    wave.unitWeights = {{&a, 2.0f}, {&b, 2.0f}};
    const Wave scaled = LevelWaveData::NormalizeWave(wave);
    // The weights add up to 4, so each becomes 2 / 4.
    EXPECT_EQ(scaled.unitWeights[0].weight, 0.5f);
    EXPECT_EQ(scaled.unitWeights[1].weight, 0.5f);
    // Only the play fields are copied.
    EXPECT_TRUE(scaled.laneWeights.empty());
    EXPECT_EQ(scaled.waveNumber, 0);

    // These add up to 1.02, near enough to 1 to be left alone. Scaling would have turned 0.52 into
    // about 0.51, which the exact comparison below would catch.
    wave.unitWeights = {{&a, 0.52f}, {&b, 0.5f}};
    const Wave kept = LevelWaveData::NormalizeWave(wave);
    EXPECT_EQ(kept.unitWeights[0].weight, 0.52f);
    EXPECT_EQ(kept.unitWeights[1].weight, 0.5f);
    EXPECT_EQ(kept.unitWeights[0].unitData, &a);
}

TEST_F(WaveSpawnerTest, PickRandomEnemyHandlesEmptyAndZeroWeights) {
    UnitData& a = Kind("A", 1.0f);
    UnitData& b = Kind("B", 1.0f);
    // With nothing to pick from the answer is null, so callers have to be ready for it.
    EXPECT_EQ(WaveSpawner::PickRandomEnemy({}), nullptr);
    // All weights 0: the first entry's running sum already reaches the target.
    EXPECT_EQ(WaveSpawner::PickRandomEnemy({{&a, 0.0f}, {&b, 0.0f}}), &a);
    // The first entry adds nothing to the running sum, so the draw has to go on to the second.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(WaveSpawner::PickRandomEnemy({{&a, 0.0f}, {&b, 1.0f}}), &b);
}

TEST_F(WaveSpawnerTest, ForcedUnitsLandAtTheirShareOfTheOrderWithOutOfRangeTimesClamped) {
    UnitData& grunt = Kind("Grunt", 1.0f);
    UnitData& middle = Kind("Middle", 1.0f);
    UnitData& last = Kind("Last", 1.0f);
    UnitData& early = Kind("Early", 1.0f);
    UnitData& late = Kind("Late", 1.0f);
    Wave& wave = AddWave(10.0f, {{&grunt, 1.0f}});
    wave.hasForcedUnits = true;
    // The second value is a place in the order from 0, the start, to 1, the end. Forced units come
    // on top of those the budget buys.
    wave.forcedUnits = {{&middle, 0.5f}, {&last, 1.0f}};
    Wave& clamped = AddWave(4.0f, {{&grunt, 1.0f}});
    clamped.hasForcedUnits = true;
    // Times beyond the range count as 1 and 0, and the entry without a unit is dropped. They are
    // listed out of order on purpose: the late one comes first here but must end up last.
    clamped.forcedUnits = {{&late, 1.5f}, {nullptr, 0.5f}, {&early, -0.5f}};
    LoadBattle(0);

    const std::vector<const UnitData*> units = spawner->GetUnitsForWave(0);
    // Ten units from the budget plus two forced ones: halfway is index 5 and the end is index 11.
    ASSERT_EQ(units.size(), 12u);
    EXPECT_EQ(units[5], &middle);
    EXPECT_EQ(units[11], &last);
    EXPECT_EQ(CountByName(units).at("Grunt"), 10);

    const std::vector<const UnitData*> second = spawner->GetUnitsForWave(1);
    // Four grunts, Early and Late make six, so the null entry has left no gap in the list.
    ASSERT_EQ(second.size(), 6u);
    EXPECT_EQ(second.front(), &early);
    EXPECT_EQ(second[4], &grunt);
    EXPECT_EQ(second[5], &late);
}

TEST_F(WaveSpawnerTest, AKindWithoutATemplateIsLoggedAndSkippedWhenItsTurnComes) {
    UnitData& real = Kind("Real", 1.0f);
    UnitData& ghost = Kind("Ghost", 1.0f, false);
    Wave& wave = AddWave(1.0f, {{&real, 1.0f}});
    wave.hasForcedUnits = true;
    // Time 0 puts the kind without a template first, so the real unit only appears if the spawner
    // carries on after skipping it.
    wave.forcedUnits = {{&ghost, 0.0f}};
    spawner = &LoadBattle(0);
    Listen();
    spawner->SpawnWave(0);
    for (int i = 0; i < 12; ++i) Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "UnitData combatUnit is null for Ghost"));
    EXPECT_EQ(UnitNames(), (std::vector<std::string>{"Real"}));
    KillAll();
    // The skipped unit must not be counted as one still to die, or the wave would wait for it and
    // this report would be absent.
    EXPECT_EQ(completed, (std::vector<std::pair<int, bool>>{{0, true}}));
}

// Picks that add no power can never reach the budget of 5, so only the limit on picks ends the
// loop.
TEST_F(WaveSpawnerTest, AWaveOfUnitsWithoutPowerStopsAfterTheMaximumOfPicks) {
    UnitData& weightless = Kind("Weightless", 0.0f);
    AddWave(5.0f, {{&weightless, 1.0f}});
    LoadBattle(0);
    EXPECT_EQ(spawner->GetUnitsForWave(0).size(), 10001u);
    std::vector<std::string> warnings;
    // Gathers the warnings alone, so the comparison below also proves that the limit is reported
    // once and not for each pick.
    for (const engine::LogEntry& entry : log.Entries())
        if (entry.level == LogLevel::Warning) warnings.push_back(entry.message);
    EXPECT_EQ(warnings,
              (std::vector<std::string>{"max iterations reach inside for loop with totalPower 0"}));
}

// --- A wave's run --------------------------------------------------------------------------------

TEST_F(WaveSpawnerTest, UnitsComeOneFrameAfterTheStartThenAtTheLevelsGrowingGaps) {
    // Start and end ranges have equal bounds, which takes chance out of the delays and lets the
    // exact frames be predicted.
    level.enemySpawnDelayRangeStart = {1.0f, 1.0f};
    level.enemySpawnDelayRangeEnd = {2.0f, 2.0f};
    UnitData& grunt = Kind("Grunt", 1.0f);
    AddWave(4.0f, {{&grunt, 1.0f}});
    LoadBattle(0, [](WaveSpawner& s) { s.delayBetweenUnitType = 0.5f; });
    spawner->SpawnWave(0);
    std::vector<int> spawnFrames;
    for (int frame = 1; frame <= 20; ++frame) {
        // Counts before and after the step, so a spawn is noted under the frame that made it.
        // Nothing dies in this test, so the count can only grow.
        const std::size_t before = Units().size();
        Frame();
        if (Units().size() > before) spawnFrames.push_back(frame);
    }
    // Gaps: 0.5 after the first (a new kind), then 1 + (2 - 1) * sqrt(1/4) and sqrt(2/4).
    EXPECT_EQ(spawnFrames, (std::vector<int>{1, 4, 11, 18}));
    EXPECT_FALSE(spawner->IsSpawning());
}

TEST_F(WaveSpawnerTest, ASingleEnemyLandsAtTheZoneCentreAndSeveralAtRandomPoints) {
    UnitData& grunt = Kind("Grunt", 1.0f);
    AddWave(1.0f, {{&grunt, 1.0f}});
    AddWave(3.0f, {{&grunt, 1.0f}});
    LoadBattle(0, [](WaveSpawner& s) {
        // The cast is unchecked and relies on the fixture giving the spawner a box zone. The box
        // reaches 2 to each side of its centre, which the bounds at the end of the test use.
        static_cast<SpawnZoneRect*>(s.spawnZone.Get())->size = {4.0f, 4.0f, 0.0f};
    });
    spawner->SpawnWave(0);
    Frame();
    ASSERT_EQ(Units().size(), 1u);
    EXPECT_EQ(Units()[0]->transform().position(), (engine::Vector3{0.0f, 30.0f, 0.0f}));
    KillAll();
    spawner->SpawnWave(1);
    // Twelve frames are three seconds, enough for all three units of this wave to be placed.
    for (int i = 0; i < 12; ++i) Frame();
    ASSERT_EQ(Units().size(), 3u);
    for (CombatUnit* unit : Units()) {
        const engine::Vector3 at = unit->transform().position();
        // A random point could in principle hit the centre, but three units all missing it shows
        // that the zone was asked for random points.
        EXPECT_NE(at, (engine::Vector3{0.0f, 30.0f, 0.0f}));
        EXPECT_LE(std::abs(at.x), 2.0f);
        EXPECT_LE(std::abs(at.y - 30.0f), 2.0f);
    }
}

TEST_F(WaveSpawnerTest, TheWaveCompletesOnceOnlyWhenSpawningIsOverAndNoUnitIsLeft) {
    UnitData& grunt = Kind("Grunt", 1.0f);
    AddWave(3.0f, {{&grunt, 1.0f}});
    AddWave(1.0f, {{&grunt, 1.0f}});
    LoadBattle(0);
    Listen();
    std::vector<CombatUnit*> removed;
    std::vector<float> progressSeen;
    spawner->OnWaveUnitRemoved.Add([&](CombatUnit* unit) {
        removed.push_back(unit);
        // Read inside the handler, to show that the defeated power is updated before the listeners
        // are told.
        progressSeen.push_back(spawner->ActiveWavePowerDefeatedNormalized());
    });

    spawner->SpawnWave(0);
    Frame();
    ASSERT_EQ(Units().size(), 1u);
    CombatUnit* first = Units()[0];
    // The only unit alive dies while more are to come: no completion.
    first->Damageable()->ForceKill();
    // A second kill of a unit already dead must not give a second removal notice, or its power
    // would be counted twice.
    first->Damageable()->ForceKill();
    EXPECT_EQ(removed, (std::vector<CombatUnit*>{first}));
    EXPECT_TRUE(completed.empty());
    for (int i = 0; i < 12; ++i) Frame();
    EXPECT_FALSE(spawner->IsSpawning());
    // Held in a list of its own, because Units() no longer contains a unit once it has died and
    // the indexes would shift between the two kills.
    const std::vector<CombatUnit*> rest = Units();
    ASSERT_EQ(rest.size(), 2u);
    rest[0]->Damageable()->ForceKill();
    // Spawning is over but one unit still lives, so both conditions are needed and this one is not
    // yet met.
    EXPECT_TRUE(completed.empty());
    rest[1]->Damageable()->ForceKill();
    EXPECT_EQ(completed, (std::vector<std::pair<int, bool>>{{0, false}}));
    // Each removal notice already counts the unit's power.
    EXPECT_EQ(progressSeen, (std::vector<float>{1.0f / 3.0f, 2.0f / 3.0f, 1.0f}));
    // Listeners see the completed wave's index; it moves on afterwards.
    EXPECT_EQ(indexSeen, (std::vector<int>{0}));
    EXPECT_EQ(spawner->ActiveWaveIndex(), 1);
}

TEST_F(WaveSpawnerTest, UnitsThatDieBeforeTheRoutineNoticesStillCompleteTheWave) {
    UnitData& grunt = Kind("Grunt", 1.0f);
    AddWave(1.0f, {{&grunt, 1.0f}});
    LoadBattle(0);
    Listen();
    spawner->SpawnWave(0);
    Frame();
    // Dies between the frame that placed it and the routine's next look.
    Units()[0]->Damageable()->ForceKill();
    // With no unit left alive the wave is still open, because the routine has not yet found that
    // it has nothing more to spawn. It does so in the next frame and has to complete the wave
    // itself, as no further death will.
    EXPECT_TRUE(completed.empty());
    Frame();
    EXPECT_EQ(completed, (std::vector<std::pair<int, bool>>{{0, true}}));
    Frame();
    // One more frame shows that the death and the routine do not both report the same wave.
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(WaveSpawnerTest, EmptyWavesAndWavesWithoutTemplatesCompleteOnTheNextFrame) {
    UnitData& ghost = Kind("Ghost", 1.0f, false);
    AddWave(0.0f, {});
    AddWave(5.0f, {{&ghost, 1.0f}});
    LoadBattle(0);
    Listen();
    spawner->SpawnWave(0);
    // Even a wave with nothing to spawn does not complete inside SpawnWave, so a caller gets
    // control back before the listeners run.
    EXPECT_TRUE(completed.empty());
    Frame();
    EXPECT_EQ(completed, (std::vector<std::pair<int, bool>>{{0, false}}));

    spawner->SpawnWave(1);
    Frame();
    EXPECT_EQ(completed, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}}));
    // There are only two waves, so finishing the last one leaves the index one past the end.
    EXPECT_EQ(spawner->ActiveWaveIndex(), 2);
    // The log counts waves from 1, so index 1 appears as wave 2.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "wave 2 has power but no unit with a template"));
    EXPECT_TRUE(Units().empty());
}

TEST_F(WaveSpawnerTest, ProgressPointsAreReachedOnePerDeathAtTheirShareOfTheWavesPower) {
    UnitData& half = Kind("Half", 5.0f);
    AddWave(10.0f, {{&half, 1.0f}});
    // Three points split the wave's power into four equal parts, hence the thresholds of 0.25, 0.5
    // and 0.75.
    waves.waveProgressor.waveBasedPoints = {3};
    LoadBattle(0);
    std::vector<std::vector<int>> reached;
    spawner->OnProgressorPointReached.Add([&](int wave, int point, int inLevel) {
        reached.push_back({wave, point, inLevel});
    });
    spawner->SpawnWave(0);
    EXPECT_EQ(spawner->ProgressorPoints(), (std::vector<float>{0.25f, 0.5f, 0.75f}));
    for (int i = 0; i < 12; ++i) Frame();
    ASSERT_EQ(Units().size(), 2u);
    Units()[0]->Damageable()->ForceKill();
    EXPECT_EQ(spawner->ActiveWavePowerDefeatedNormalized(), 0.5f);
    // One death takes progress from 0 to 0.5 and so meets the first two thresholds, yet only the
    // first is reported. The second has to wait for the next death. The last number is the point's
    // count within the level, starting at 1, while the point itself is numbered from 0.
    EXPECT_EQ(reached, (std::vector<std::vector<int>>{{0, 0, 1}}));
    Units()[0]->Damageable()->ForceKill();
    EXPECT_EQ(reached, (std::vector<std::vector<int>>{{0, 0, 1}, {0, 1, 2}}));
}

TEST_F(WaveSpawnerTest, ForcedClearsReportTheRightWaveAndEmptyTheLanes) {
    UnitData& grunt = Kind("Grunt", 1.0f);
    for (int i = 0; i < 3; ++i) AddWave(2.0f, {{&grunt, 1.0f}});
    LoadBattle(2);
    Listen();
    // Sets the spawner to a wave reached earlier, as loading saved progress would, without playing
    // the waves before it.
    Bus().Fire(CombatSignals::InGameProgressFound{2});
    EXPECT_EQ(spawner->ActiveWaveIndex(), 2);

    spawner->SpawnWave(2);
    // One frame places the first of two units, so the clear below interrupts a wave that is still
    // spawning.
    Frame();
    ASSERT_EQ(Units().size(), 1u);
    PvELane* lane = Units()[0]->AssignedLane();
    ASSERT_NE(lane, nullptr);
    ASSERT_EQ(lane->Units().size(), 1u);
    spawner->ForceClearWave();
    // Out of its lane at once, gone at the end of the frame.
    EXPECT_TRUE(lane->Units().empty());
    EXPECT_EQ(completed, (std::vector<std::pair<int, bool>>{{2, true}}));
    // The index stays on the cleared wave, whereas a wave finished by its units' deaths moves it
    // on by one.
    EXPECT_EQ(spawner->ActiveWaveIndex(), 2);
    Frame();
    EXPECT_TRUE(Units().empty());

    spawner->SpawnWave(2);
    Frame();
    // Reports the wave before the active one as completed, here 2 - 1 = 1, and makes it the active
    // wave.
    spawner->ForceClearWaveAndRevert();
    EXPECT_EQ(completed.back(), (std::pair<int, bool>{1, false}));
    EXPECT_EQ(spawner->ActiveWaveIndex(), 1);
    for (PvELane* each : laneList) EXPECT_TRUE(each->Units().empty());

    // Wave 0 has none before it, so reverting stops at 0 instead of going negative.
    Bus().Fire(CombatSignals::InGameProgressFound{0});
    spawner->ForceClearWaveAndRevert();
    EXPECT_EQ(completed.back(), (std::pair<int, bool>{0, false}));
    EXPECT_EQ(spawner->ActiveWaveIndex(), 0);
    // Cleared units report nothing more.
    for (int i = 0; i < 12; ++i) Frame();
    // Three clears gave three reports. The interrupted waves still had units to place, so this
    // also shows that their routines were stopped.
    EXPECT_EQ(completed.size(), 3u);
}

TEST_F(WaveSpawnerTest, ADeadUnitLeavesItsLaneAndUnitsSpawnedBetweenWavesCompleteNothing) {
    UnitData& grunt = Kind("Grunt", 1.0f);
    AddWave(1.0f, {{&grunt, 1.0f}});
    AddWave(1.0f, {{&grunt, 1.0f}});
    LoadBattle(1);
    Listen();
    spawner->SpawnWave(0);
    Frame();
    CombatUnit* unit = Units()[0];
    EXPECT_EQ(laneList[0]->Units().size(), 1u);
    unit->Damageable()->ForceKill();
    EXPECT_TRUE(laneList[0]->Units().empty());
    // The unit died before the routine looked again, so the completion only arrives with this
    // frame.
    Frame();
    ASSERT_EQ(completed.size(), 1u);

    // Placed directly and not by a running wave. Its death leaves no unit alive, which would look
    // like a finished wave if the spawner did not check that one is running.
    CombatUnit* straggler = spawner->SpawnUnit(&grunt, engine::Vector3{}, false, 0, nullptr);
    ASSERT_NE(straggler, nullptr);
    straggler->Damageable()->ForceKill();
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_EQ(spawner->ActiveWaveIndex(), 1);
}

TEST_F(WaveSpawnerTest, AUnitOutlivingItsSpawnerDiesWithoutReportingToIt) {
    UnitData& grunt = Kind("Grunt", 1.0f);
    AddWave(2.0f, {{&grunt, 1.0f}});
    LoadBattle(0);
    CombatUnit* unit = spawner->SpawnUnit(&grunt, engine::Vector3{}, false, 0, nullptr);
    ASSERT_NE(unit, nullptr);
    std::vector<CombatUnit*> deaths;
    // The test's own handler shows that the death is still announced after the spawner is gone, so
    // silence cannot pass for success.
    unit->OnUnitDeath.Add([&](CombatUnit* dead) { deaths.push_back(dead); });
    // Taken before the spawner is destroyed, because it can no longer be asked for its object
    // afterwards.
    engine::SceneObject& services = spawner->sceneObject();
    engine::Destroy(spawner);
    // Destruction takes effect with the frame, so the spawner is looked up only after it.
    Frame();
    ASSERT_EQ(services.GetComponent<WaveSpawner>(), nullptr);

    // The spawner's memory is gone: its handler must not run.
    unit->Damageable()->ForceKill();
    EXPECT_EQ(deaths, (std::vector<CombatUnit*>{unit}));
}

TEST_F(WaveSpawnerTest, NewEnemiesFadeInThroughTheirFeedback) {
    CombatUnitTemplate& faded = templates.emplace_back();
    faded.name = "Faded";
    faded.power = 1.0f;
    // Built by hand instead of through Kind, because the fade needs a child that carries both a
    // sprite renderer and the feedback component.
    faded.build = [](engine::SceneObject& root) {
        root.AddComponent<Damageable>();
        root.AddComponent<CombatUnit>().power = 1.0f;
        engine::SceneObject& body = root.CreateChild("Body");
        body.AddComponent<engine::SpriteRenderer>();
        body.AddComponent<EnemyFeedback2D>();
    };
    UnitData& kind = kinds.emplace_back();
    kind.name = "Faded";
    kind.combatUnit = &faded;
    AddWave(1.0f, {{&kind, 1.0f}});
    // Two frames long, so the first frame shows half the opacity, 0.25 / 0.5, and the second shows
    // all of it.
    LoadBattle(0, [](WaveSpawner& s) { s.fadeInEnemiesDuration = 0.5f; });
    spawner->SpawnWave(0);
    Frame();
    auto* body = Units()[0]->GetComponentInChildren<engine::SpriteRenderer>();
    // Made in the frame's routine step; its tween has run a quarter second since, linearly.
    EXPECT_EQ(body->propertyBlock().GetColor("_Color"), (engine::Color{1.0f, 1.0f, 1.0f, 0.5f}));
    Frame();
    EXPECT_EQ(body->propertyBlock().GetColor("_Color"), (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
}

// --- Lanes of the coming wave --------------------------------------------------------------------

class WaveLaneSetUpTest : public WaveSpawnerTest {
protected:
    // Opens the board and waits for the lane set-up.
    void OpenInventory() {
        // The signal only starts the set-up, which needs frames to run, so the chosen lanes must
        // not be read before this helper returns.
        Bus().Fire<CombatSignals::OpenInventory>();
        for (int i = 0; i < 3; ++i) Frame();
    }
};

TEST_F(WaveLaneSetUpTest, TheWavesLaneWeightsPickTheActiveLanes) {
    UnitData& grunt = Kind("Grunt", 1.0f);
    struct Row {
        const char* name;
        bool randomLanePick;
        int randomLaneCount;
        std::vector<float> randomLaneWeights;
        std::vector<float> laneWeights;
        std::vector<float> expected;  // -1: one of the random weights, 0: inactive
    };
    // The first row gives two weights for three lanes, and the lane left over gets 0.5. The last
    // row asks for more lanes than there are, so all three are taken; with a single candidate
    // weight its result is certain and can be compared exactly.
    const std::vector<Row> rows = {
        {"weights 1, 0 on three lanes", false, 1, {}, {1.0f, 0.0f}, {1.0f, 0.0f, 0.5f}},
        {"no weights", false, 1, {}, {}, {0.5f, 0.5f, 0.5f}},
        {"random 2 of 3 without candidates", true, 2, {}, {}, {-0.5f, -0.5f, -0.5f}},
        {"random 2 of 3 with candidates", true, 2, {0.25f, 2.0f}, {}, {-1.0f, -1.0f, -1.0f}},
        {"random 5 of 3", true, 5, {0.25f}, {}, {0.25f, 0.25f, 0.25f}},
    };
    for (const Row& row : rows) {
        Wave& wave = AddWave(1.0f, {{&grunt, 1.0f}});
        wave.randomLanePick = row.randomLanePick;
        wave.randomLaneCount = row.randomLaneCount;
        wave.randomLaneWeights = row.randomLaneWeights;
        wave.laneWeights = row.laneWeights;
    }
    LoadBattle(3);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        // Waves were added in row order, so the row number is also the index of the wave to make
        // the coming one.
        Bus().Fire(CombatSignals::InGameProgressFound{static_cast<int>(r)});
        OpenInventory();
        const std::vector<float>& weights = spawner->ActiveLaneWeights();
        ASSERT_EQ(weights.size(), 3u) << row.name;
        // Only the sign of the first value matters: a negative one marks a row whose lanes are
        // picked by chance, for which just the number of lanes and their weights can be checked.
        if (row.expected[0] >= 0.0f) {
            EXPECT_EQ(weights, row.expected) << row.name;
            continue;
        }
        // Random pick: randomLaneCount lanes active, each with a candidate weight.
        int active = 0;
        for (float weight : weights) {
            if (weight == 0.0f) continue;
            ++active;
            if (row.randomLaneWeights.empty())
                EXPECT_EQ(weight, 0.5f) << row.name;
            else
                EXPECT_TRUE(weight == 0.25f || weight == 2.0f) << row.name;
        }
        EXPECT_EQ(active, row.randomLaneCount) << row.name;
        // Both rows that get this far ask for two lanes, so the number is written out.
        EXPECT_EQ(spawner->ActiveWaveLaneIndexes().size(), 2u) << row.name;
    }
}

TEST_F(WaveLaneSetUpTest, EnemiesFollowTheLaneWeightsAndAllZeroWeightsSpreadThemEverywhere) {
    UnitData& grunt = Kind("Grunt", 1.0f);
    Wave& only = AddWave(40.0f, {{&grunt, 1.0f}});
    only.randomLanePick = false;
    // Only the last lane has any weight, so a single unit elsewhere would show that the weights
    // were ignored.
    only.laneWeights = {0.0f, 0.0f, 1.0f};
    Wave& zero = AddWave(60.0f, {{&grunt, 1.0f}});
    zero.randomLaneCount = 1;
    zero.randomLaneWeights = {0.0f};
    // Without delays one unit appears per frame, so 45 frames are enough for 40 units and 65 for
    // 60.
    level.enemySpawnDelayRangeStart = {0.0f, 0.0f};
    level.enemySpawnDelayRangeEnd = {0.0f, 0.0f};
    LoadBattle(3, [](WaveSpawner& s) { s.delayBetweenUnitType = 0.0f; });

    OpenInventory();
    spawner->SpawnWave(0);
    for (int i = 0; i < 45; ++i) Frame();
    ASSERT_EQ(Units().size(), 40u);
    for (CombatUnit* unit : Units()) EXPECT_EQ(LaneIndexOf(unit), 2);
    // Ends the first wave and moves the active index to 1, so the next set-up reads the second
    // wave's weights.
    KillAll();

    OpenInventory();
    EXPECT_EQ(spawner->ActiveLaneWeights(), (std::vector<float>{0.0f, 0.0f, 0.0f}));
    spawner->SpawnWave(1);
    for (int i = 0; i < 65; ++i) Frame();
    ASSERT_EQ(Units().size(), 60u);
    int perLane[3] = {0, 0, 0};
    for (CombatUnit* unit : Units()) ++perLane[LaneIndexOf(unit)];
    // An even spread gives about 20 units per lane, so more than 5 is a loose bound that still
    // fails if one lane is left out.
    for (int count : perLane) EXPECT_GT(count, 5);
    EXPECT_EQ(perLane[0] + perLane[1] + perLane[2], 60);
}

TEST_F(WaveLaneSetUpTest, TheBossTakesItsLaneWithItsSpriteAndEveryUnitOfItsKindFollows) {
    UnitData& grunt = Kind("Grunt", 1.0f);
    UnitData& boss = Kind("Boss", 1.0f);
    const engine::Sprite skull{"Skull"};
    const engine::Sprite warning{"Warning"};
    boss.unitLaneIndicator = &skull;
    // The boss is also an ordinary pick here, besides being forced, so the wave holds several of
    // its kind.
    Wave& wave = AddWave(30.0f, {{&grunt, 1.0f}, {&boss, 1.0f}});
    wave.randomLanePick = false;
    wave.laneWeights = {1.0f, 1.0f, 1.0f};
    wave.hasForcedUnits = true;
    wave.forcedUnits = {{&boss, 1.0f}};
    level.enemySpawnDelayRangeStart = {0.0f, 0.0f};
    level.enemySpawnDelayRangeEnd = {0.0f, 0.0f};
    std::vector<engine::Image*> icons;
    std::vector<engine::SceneObject*> holders;
    LoadBattle(3, [&](WaveSpawner& s) {
        s.delayBetweenUnitType = 0.0f;
        // Icons and holders are gathered in lane order, so their positions match the index that
        // IndexOf gives for the boss lane.
        for (const engine::Ref<PvELane>& ref : s.LaneManager->lanes) {
            PvELane* lane = ref.Get();
            engine::SceneObject& holder = lane->sceneObject().CreateChild("Holder");
            // A scale other than 1 shows that the indicator size is relative to the authored one:
            // the smallest size, three quarters, comes out as 1.5.
            holder.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
            lane->EnemyWarningHolder = holder;
            engine::Image& icon = holder.CreateChild("Icon").AddComponent<engine::Image>();
            icon.sprite = &warning;
            lane->EnemyWarningIcon = icon;
            icons.push_back(&icon);
            holders.push_back(&holder);
        }
    });
    OpenInventory();
    PvELane* bossLane = spawner->ActiveBossLane();
    ASSERT_NE(bossLane, nullptr);
    const int bossIndex = manager->IndexOf(bossLane);
    for (int i = 0; i < 3; ++i) {
        const bool isBoss = i == bossIndex;
        EXPECT_EQ(icons[static_cast<std::size_t>(i)]->sprite, isBoss ? &skull : &warning);
        // A third of the weight shows at the smallest size; the boss lane at full size.
        EXPECT_EQ(holders[static_cast<std::size_t>(i)]->transform().localScale(),
                  (isBoss ? engine::Vector3{2.0f, 2.0f, 2.0f} : engine::Vector3{1.5f, 1.5f, 1.5f}));
    }
    // Confirming the board clears the indicators and the boss sprite.
    Bus().Fire(CombatSignals::InventoryModificationCompleted{});
    EXPECT_EQ(icons[static_cast<std::size_t>(bossIndex)]->sprite, &warning);

    // The indicators are cleared by now, but the lane choice must still hold for the wave itself.
    spawner->SpawnWave(0);
    for (int i = 0; i < 40; ++i) Frame();
    int bosses = 0;
    for (CombatUnit* unit : Units()) {
        if (unit->sceneObject().name() != "Boss") continue;
        ++bosses;
        EXPECT_EQ(unit->AssignedLane(), bossLane);
    }
    // More than the single forced boss, so the ordinary picks of that kind were checked against
    // the lane too.
    EXPECT_GT(bosses, 1);
}

TEST_F(WaveLaneSetUpTest, ALaneSetUpLeavingNoLaneKeepsThePreviousWeights) {
    UnitData& grunt = Kind("Grunt", 1.0f);
    Wave& first = AddWave(1.0f, {{&grunt, 1.0f}});
    first.randomLanePick = false;
    first.laneWeights = {2.0f, 1.0f};
    Wave& none = AddWave(1.0f, {{&grunt, 1.0f}});
    none.randomLanePick = false;
    // A negative weight counts as no weight, just like 0, so neither lane is active.
    none.laneWeights = {0.0f, -1.0f};
    LoadBattle(2);
    OpenInventory();
    Bus().Fire(CombatSignals::InGameProgressFound{1});
    OpenInventory();
    EXPECT_TRUE(spawner->ActiveWaveLaneIndexes().empty());
    // These are the first wave's weights: a set-up that finds no lane empties the list of lane
    // indexes but does not overwrite the weights.
    EXPECT_EQ(spawner->ActiveLaneWeights(), (std::vector<float>{2.0f, 1.0f}));
}

// --- Authoring tools -----------------------------------------------------------------------------

TEST(LevelWaveDataTest, ProgressPointsSpreadWithTheRemainderOnTheLastWaves) {
    LevelWaveData data;
    data.waves.resize(4);
    data.ResetProgressor();
    // The default of 15 points gives 15 / 4 = 3 to each wave, and the remaining 3 go one each to
    // the last three waves.
    EXPECT_EQ(data.waveProgressor.waveBasedPoints, (std::vector<int>{3, 4, 4, 4}));
    data.waveProgressor.progressionPoints = 2;
    data.ResetProgressor();
    // With fewer points than waves the share is 0, and the remainder of 2 falls to the last two.
    EXPECT_EQ(data.waveProgressor.waveBasedPoints, (std::vector<int>{0, 0, 1, 1}));
    data.waves.clear();
    // Without waves there is nothing to divide by, and the old list must be emptied, not kept.
    data.ResetProgressor();
    EXPECT_TRUE(data.waveProgressor.waveBasedPoints.empty());
}

TEST(LevelWaveDataTest, ValidationNumbersWavesAndNormalisingKeepsOnlyPlayFields) {
    LevelWaveData data;
    data.waves.resize(3);
    data.waves[1].laneWeights = {1.0f};
    data.waves[1].wavePower = 7.0f;
    data.OnValidate();
    // Numbers start at 1, so the wave at index 2 is number 3.
    EXPECT_EQ(data.waves[2].waveNumber, 3);
    // Runs after the numbering on purpose: the last check can only show the number being dropped
    // if it was set before.
    data.NormalizeWaves();
    EXPECT_EQ(data.waves[1].wavePower, 7.0f);
    EXPECT_TRUE(data.waves[1].laneWeights.empty());
    EXPECT_EQ(data.waves[2].waveNumber, 0);
}

}  // namespace
