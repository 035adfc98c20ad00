/*
 * Runs combat units through a battle scene stepped by hand and checks lane switching, lane laser
 * damage, forced evolution and the spawner's count of an enemy's life. The lane tests take a ready
 * unit from LaneUnit, call SwitchLane, advance time and read lane membership through LanesHolding.
 * A flown switch has two ends: a timer finishes the lane bookkeeping, and the landing a little
 * later gives back the sensor, the mover and vulnerability. Several tests therefore look at the
 * unit between these two moments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/UnitEvolutionController.hpp"
#include "combat/EffectsFx.hpp"
#include "tests/battle/UnitTestSupport.hpp"

namespace {

using unit_test::kFine;
using unit_test::UnitFixture;

// A stat whose default and current value start out equal, so a change made by an evolution step
// shows directly in CurrentValue().
class TestStat : public Stat {
public:
    TestStat(std::string statName, float value) {
        name = std::move(statName);
        defaultValue = value;
        currentValue = value;
    }
};

class CombatUnitTest : public UnitFixture {
protected:
    // A friendly unit on lane 0 at (0, -20), landed and vulnerable.
    Unit LaneUnit(std::function<void(Unit&)> configure) {
        // configure runs after canSwitchLane is set, so a test can switch it off again. It is
        // captured by value because the callback belongs to the kind, and an empty function, as in
        // LaneUnit({}), is skipped.
        UnitData& kind = Kind("Flyer", 100.0f, &player, [configure](Unit& u) {
            u.unit->canSwitchLane = true;
            if (configure) configure(u);
        });
        Unit made = Spawn(kind, {0.0f, -20.0f, 0.0f});
        // Membership and assignment are separate records: the lane's own list of units, and the
        // lane noted on the unit. Both have to be set for the unit to count as standing there.
        lanes[0]->AddUnit(made.unit);
        made.unit->SetAssignedLane(lanes[0]);
        // The state below is forced only after one frame, so that what the unit sets up in its
        // first step cannot overwrite it.
        app->Step(kFine);
        made.health->SetInvincible(false, -1.0f, 1.0f);
        made.sensor->SetEnabled(true);
        made.mover->SetEnabled(true);
        return made;
    }

    // Returns the indices of the lanes that contain the unit, in ascending order. Comparing the
    // whole list proves both that the unit is in the expected lane and that it is in no other; an
    // empty list means it is between lanes.
    std::vector<int> LanesHolding(const CombatUnit* unit) const {
        std::vector<int> found;
        for (int i = 0; i < static_cast<int>(lanes.size()); ++i)
            if (lanes[static_cast<std::size_t>(i)]->Contains(unit)) found.push_back(i);
        return found;
    }
};

TEST_F(CombatUnitTest, ASequentialFlightPaysEachLaneAndJoinsOnlyTheLastLaneOnce) {
    LoadBattle(4);
    Unit flyer = LaneUnit([](Unit& u) { u.unit->sequentialLaneSwitch = true; });
    flyer.unit->SwitchLane(lanes[3]);
    EXPECT_TRUE(flyer.unit->IsChangingLane());
    EXPECT_FALSE(flyer.sensor->enabled());
    EXPECT_FALSE(flyer.health->CanBeDamaged());
    EXPECT_EQ(flyer.sprite->GetFloat(CombatUnit::GlitchFade), 1.0f);

    std::vector<float> healthSeen;
    bool everBetween = false;
    // 192 frames of 1/64 s are exactly the 3 s of the switch's timer, one second for each lane
    // crossed.
    for (int frame = 0; frame < 64 * 3; ++frame) {
        app->Step(kFine);
        const std::vector<int> holding = LanesHolding(flyer.unit);
        // Membership is sampled after every frame, because a short stay in lane 1 or 2 would leave
        // no trace at the end of the flight.
        if (holding == std::vector<int>{1} || holding == std::vector<int>{2}) everBetween = true;
        const float health = flyer.health->CurrentHealth();
        if (healthSeen.empty() || healthSeen.back() != health) healthSeen.push_back(health);
    }
    EXPECT_FALSE(everBetween);
    // The four values are 100, 80, 64 and 51.2. Each of the three crossings takes a fifth of what
    // is left, so the result is 100 * 0.8 * 0.8 * 0.8 and not 100 - 60. As 100 is still seen after
    // a frame, the first payment is not made inside SwitchLane.
    EXPECT_EQ(healthSeen.size(), 4u);
    EXPECT_FLOAT_EQ(flyer.health->CurrentHealth(), 51.2f);
    // The switch's timer (3 s) has finished the lane bookkeeping; the last flight is still up.
    EXPECT_EQ(flyer.unit->AssignedLane(), lanes[3]);
    EXPECT_EQ(LanesHolding(flyer.unit), std::vector<int>{3});
    EXPECT_FALSE(flyer.unit->IsChangingLane());
    EXPECT_FALSE(flyer.sensor->enabled());
    EXPECT_FALSE(flyer.mover->enabled());

    app->Advance(0.5f);  // landed: drop, squash and placing
    EXPECT_TRUE(flyer.sensor->enabled());
    EXPECT_TRUE(flyer.mover->enabled());
    EXPECT_TRUE(flyer.health->CanBeDamaged());
    EXPECT_EQ(flyer.sprite->GetFloat(CombatUnit::GlitchFade), 0.0f);
    // The lanes used here lie 10 apart on x, starting at 0, so lane 3 is at 30.
    EXPECT_FLOAT_EQ(flyer.object->transform().position().x, 30.0f);
    // The lanes flown over are not recorded as travelled: the list holds the start and the
    // destination only.
    ASSERT_EQ(flyer.unit->TraveledLanes().size(), 2u);
    EXPECT_EQ(flyer.unit->TraveledLanes()[0].Get(), lanes[0]);
    EXPECT_EQ(flyer.unit->TraveledLanes()[1].Get(), lanes[3]);
    EXPECT_EQ(LanesHolding(flyer.unit), std::vector<int>{3});
}

TEST_F(CombatUnitTest, ALaterSwitchIsNotReleasedByTheLandingOfAnEarlierOne) {
    LoadBattle(3);
    Unit flyer = LaneUnit({});
    flyer.unit->SwitchLane(lanes[1]);
    // 1.0625 s falls between the timer at 1 s and the landing about 0.36 s after it, which is the
    // gap this test needs.
    app->Advance(1.0625f);  // the timer has finished the first switch; still in the air
    EXPECT_EQ(flyer.unit->AssignedLane(), lanes[1]);
    EXPECT_FALSE(flyer.sensor->enabled());
    // This switch starts while the first flight still has about 0.3 s to go. That landing must not
    // enable the sensor or end the new switch, so half a second later the unit is expected in no
    // lane and still changing.
    flyer.unit->SwitchLane(lanes[2]);
    app->Advance(0.5f);  // the first flight's landing has come and gone
    EXPECT_FALSE(flyer.sensor->enabled());
    EXPECT_TRUE(flyer.unit->IsChangingLane());
    EXPECT_EQ(LanesHolding(flyer.unit), std::vector<int>{});
    app->Advance(1.5f);
    EXPECT_TRUE(flyer.sensor->enabled());
    EXPECT_EQ(flyer.unit->AssignedLane(), lanes[2]);
    EXPECT_EQ(LanesHolding(flyer.unit), std::vector<int>{2});
}

TEST_F(CombatUnitTest, ASwitchToTheOwnLaneStillFliesAndFinishesThere) {
    LoadBattle(2);
    Unit flyer = LaneUnit({});
    // Start and target are the same, yet the unit leaves lane 0, pays one penalty (100 to 80) and
    // joins the lane again. The travelled list keeps its single entry instead of gaining a
    // duplicate.
    flyer.unit->SwitchLane(lanes[0]);
    EXPECT_EQ(LanesHolding(flyer.unit), std::vector<int>{});
    app->Advance(2.0f);
    EXPECT_FLOAT_EQ(flyer.health->CurrentHealth(), 80.0f);
    EXPECT_EQ(LanesHolding(flyer.unit), std::vector<int>{0});
    EXPECT_EQ(flyer.unit->TraveledLanes().size(), 1u);
    EXPECT_TRUE(flyer.sensor->enabled());
}

// A flight whose placing animation never completes (cancelled by a win pose, a freeze or an
// attack swing) is still released when it comes down, and a late placing changes nothing.
struct LandingCase {
    // Whether the unit crosses lane by lane or flies straight to the target.
    bool sequential;
    int targetLane;
    // Flights of 1 s each, one per lane crossed when sequential.
    int flights;
};

class FlightLanding : public CombatUnitTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(FlightLanding, AFlightIsReleasedWhenItComesDownWhateverItsPlacingDoes) {
    const LandingCase& c = GetParam();
    LoadBattle(4);
    Unit flyer = LaneUnit([&c](Unit& u) { u.unit->sequentialLaneSwitch = c.sequential; });
    // The body now keeps the end of the placing animation in heldPlacing instead of reporting it,
    // so a release seen in the loop cannot have come from that report.
    flyer.body->holdPlacing = true;
    PvELane* target = lanes[static_cast<std::size_t>(c.targetLane)];
    flyer.unit->SwitchLane(target);

    // Frames (of 1/64 s) at which the last flight came down and at which the unit was freed.
    const auto placings = [&] {
        // One "Placing" call is recorded per flight, so the count reaches c.flights in the frame
        // in which the last flight comes down.
        return std::count(flyer.body->calls.begin(), flyer.body->calls.end(), "Placing");
    };
    int landedFrame = -1;
    int releasedFrame = -1;
    // 320 frames leave room for the longest case, which lands in frame 215. A value of -1 means
    // "not seen yet", and testing for it keeps the first frame of each event.
    for (int frame = 1; frame <= 64 * 5; ++frame) {
        app->Step(kFine);
        if (landedFrame < 0 && placings() == c.flights) landedFrame = frame;
        if (releasedFrame < 0 && flyer.sensor->enabled()) releasedFrame = frame;
    }
    // The last flight starts 1 s after the one before; it flies 1 s, drops 0.3 s and squashes
    // 0.05 s.
    EXPECT_EQ(landedFrame, 64 * c.flights + 23);
    // The 0.35 s of drop and squash are 22.4 frames and so end in the 23rd: one flight lands in
    // frame 87, three in frame 215. The release is due in that same frame although the placing is
    // still held.
    EXPECT_EQ(releasedFrame, landedFrame);
    EXPECT_TRUE(flyer.mover->enabled());
    EXPECT_TRUE(flyer.health->CanBeDamaged());
    EXPECT_EQ(flyer.sprite->GetFloat(CombatUnit::GlitchFade), 0.0f);
    EXPECT_FALSE(flyer.unit->IsChangingLane());
    EXPECT_EQ(flyer.unit->AssignedLane(), target);
    EXPECT_EQ(LanesHolding(flyer.unit), std::vector<int>{c.targetLane});

    // The placing that ends long after: the switch was finished once and stays so; the lock
    // the unit has taken since is kept.
    Unit foe = LaneUnit({});
    // The foe is announced to the sensor directly, so the lock does not depend on a detection
    // happening in time.
    flyer.sensor->Announce(std::make_shared<DamageableList>(DamageableList{foe.health}));
    // An empty callback must not be called, so the test stops here if no placing was held.
    ASSERT_TRUE(flyer.body->heldPlacing);
    flyer.body->heldPlacing();
    EXPECT_EQ(flyer.sensor->LockedTarget(), foe.health);
    EXPECT_EQ(LanesHolding(flyer.unit), std::vector<int>{c.targetLane});
    EXPECT_TRUE(flyer.sensor->enabled());
}

// Lane 3 appears twice to separate distance from flights: flown straight it is one flight, lane by
// lane it is three.
INSTANTIATE_TEST_SUITE_P(Switches, FlightLanding,
                         ::testing::Values(LandingCase{false, 1, 1}, LandingCase{false, 3, 1},
                                           LandingCase{true, 3, 3}));

TEST_F(CombatUnitTest, AWalkIsFreeButLasersHitTheWalker) {
    LoadBattle(2);
    Unit walker = LaneUnit([](Unit& u) { u.unit->laneChangeByWalking = true; });
    EXPECT_FALSE(walker.unit->LaneLaserDamagable());
    walker.unit->SwitchLane(lanes[1]);
    // A walking unit can be hit by lane lasers from the request until it arrives; standing in its
    // lane, before and after, it cannot.
    EXPECT_TRUE(walker.unit->LaneLaserDamagable());
    app->Advance(0.5f);
    // The argument is the share of health to take: 0.5 turns 100 into 50. With 0 the unit's own
    // share of a fifth applies, and it is taken from the current health, so the next hit costs 10
    // and not 20.
    walker.unit->OnLaneLaserHit(0.5f);
    EXPECT_FLOAT_EQ(walker.health->CurrentHealth(), 50.0f);
    walker.unit->OnLaneLaserHit(0.0f);  // the unit's own share
    EXPECT_FLOAT_EQ(walker.health->CurrentHealth(), 40.0f);
    app->Advance(0.5625f);
    EXPECT_FALSE(walker.unit->LaneLaserDamagable());
    EXPECT_EQ(LanesHolding(walker.unit), std::vector<int>{1});
    EXPECT_TRUE(walker.sensor->enabled());
    EXPECT_FLOAT_EQ(walker.object->transform().position().x, 10.0f);
    EXPECT_FLOAT_EQ(walker.health->CurrentHealth(), 40.0f);
}

TEST_F(CombatUnitTest, LasersSpareUnitsWithoutPenaltyAndStarInvincibleOnes) {
    LoadBattle(1);
    Unit free = LaneUnit([](Unit& u) { u.unit->laneSwitchHealthPenalty = 0.0f; });
    // A penalty of 0 spares the unit even when the laser brings a share of its own.
    free.unit->OnLaneLaserHit(0.5f);
    EXPECT_FLOAT_EQ(free.health->CurrentHealth(), 100.0f);
    Unit star = LaneUnit([](Unit& u) { u.object->AddComponent<EffectsFx>(); });
    star.health->SetInvincible(true, 5.0f, 1.0f);
    // Unchanged health proves the rule only if the unit really is in the star state, so that is
    // asserted first.
    ASSERT_TRUE(star.health->IsStarInvincible);
    star.unit->OnLaneLaserHit(0.5f);
    EXPECT_FLOAT_EQ(star.health->CurrentHealth(), 100.0f);
    EXPECT_EQ(star.sprite->GetFloat(CombatUnit::GlitchFade), 0.0f);
}

TEST_F(CombatUnitTest, SwitchRequestsOutsideTheRulesAreIgnored) {
    LoadBattle(2);
    Unit grounded = LaneUnit([](Unit& u) { u.unit->canSwitchLane = false; });
    grounded.unit->SwitchLane(lanes[1]);
    Unit nowhere = LaneUnit({});
    nowhere.unit->SwitchLane(nullptr);
    // A refused request must leave no trace: the unit is still in lane 0, its sensor is on and no
    // switch has begun.
    for (const Unit* u : {&grounded, &nowhere}) {
        EXPECT_FALSE(u->unit->IsChangingLane());
        EXPECT_EQ(LanesHolding(u->unit), std::vector<int>{0});
        EXPECT_TRUE(u->sensor->enabled());
    }
}

TEST_F(CombatUnitTest, ForcedEvolutionAppliesStepsUpToTheIndexAndTheSpriteOfTheLast) {
    LoadBattle(0);
    TestStat speed("Speed", 1.0f);
    TestStat range("Range", 1.0f);
    engine::Sprite first{};
    engine::Sprite second{};
    UnitData& kind = Kind("Grunt", 40.0f, &enemy, [&](Unit& u) {
        auto& evolution = u.object->AddComponent<UnitEvolutionController>();
        evolution.evolutionConfigs.resize(2);
        evolution.evolutionConfigs[0].statDatas = {{&speed, 2.0f}};
        evolution.evolutionConfigs[0].enemyUnitSpriteOverride = &first;
        evolution.evolutionConfigs[1].statDatas = {{&range, 3.0f}};
        evolution.evolutionConfigs[1].enemyUnitSpriteOverride = &second;
    });
    Unit grunt = Spawn(kind, {});
    // Index 0 leaves the sprite null. Index 2 applies both configs, and the sprite that remains is
    // that of the second one.
    grunt.unit->ForceEvolveUnit(0);
    EXPECT_EQ(grunt.sprite->sprite, nullptr);
    grunt.unit->ForceEvolveUnit(2);
    EXPECT_EQ(speed.CurrentValue(), 2.0f);
    EXPECT_EQ(range.CurrentValue(), 3.0f);
    EXPECT_EQ(grunt.sprite->sprite, &second);

    auto* evolution = grunt.object->GetComponent<UnitEvolutionController>();
    // The steps changed the stat objects themselves, so both are put back to 1 before the next
    // mode is tried.
    speed.SetValue(1.0f, false);
    range.SetValue(1.0f, false);
    // With the flag off, the step at the index is applied without the ones before it. Index 5 has
    // no config and changes nothing; index 1 is the second config, so range becomes 3 while speed
    // stays at 1.
    evolution->keepUnlockedEvolutions = false;
    evolution->ForceEvolveUnit(5, nullptr);  // beyond the steps: no step of its own
    EXPECT_EQ(speed.CurrentValue(), 1.0f);
    EXPECT_EQ(range.CurrentValue(), 1.0f);
    evolution->ForceEvolveUnit(1, nullptr);
    EXPECT_EQ(speed.CurrentValue(), 1.0f);
    EXPECT_EQ(range.CurrentValue(), 3.0f);
}

TEST_F(CombatUnitTest, AnEvolutionControllerWithoutConfigsLogsAndKeepsTheUnit) {
    LoadBattle(0);
    engine::Sprite body{};
    UnitData& kind = Kind("Grunt", 40.0f, &enemy, [&](Unit& u) {
        u.object->AddComponent<UnitEvolutionController>();
        u.sprite->sprite = &body;
    });
    Unit grunt = Spawn(kind, {});
    // Cleared after spawning, so the one warning expected below can only come from
    // ForceEvolveUnit.
    log.Clear();
    grunt.unit->ForceEvolveUnit(3);
    EXPECT_EQ(grunt.sprite->sprite, &body);
    ASSERT_EQ(log.Lines(engine::LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.Lines(engine::LogLevel::Warning)[0].find("without evolution configs"),
              std::string::npos);
}

TEST_F(CombatUnitTest, AnEnemysLifeFromSpawnToDeathIsCountedByTheSpawner) {
    LoadBattle(2);
    UnitData& kind = Kind("Grunt", 40.0f, &enemy);
    Wave& wave = waves.waves.emplace_back();
    wave.wavePower = 2.0f;
    wave.unitWeights = {{&kind, 1.0f}};
    waves.OnValidate();
    spawner->keepOverridenWave = false;
    spawner->fadeInEnemies = false;
    spawner->SetLevelWaveData(&waves);
    std::vector<std::pair<int, bool>> completed;
    std::vector<CombatUnit*> removed, deaths;
    spawner->OnWaveCompleted.Add(
        [&](int index, bool last) { completed.emplace_back(index, last); });
    spawner->OnWaveUnitRemoved.Add([&](CombatUnit* unit) { removed.push_back(unit); });

    spawner->SpawnWave(0);
    // Clearing lastMade lets the loop stop at the unit this wave makes. The search is limited to 8
    // frames, and the assertion after it ends the test if no unit appeared.
    lastMade = {};
    for (int frame = 0; frame < 8 && !lastMade.unit; ++frame) app->Step(kFine);
    Unit grunt = lastMade;
    ASSERT_NE(grunt.unit, nullptr);
    grunt.unit->OnUnitDeath.Add([&](CombatUnit* unit) { deaths.push_back(unit); });
    const int lane = manager->IndexOf(grunt.unit->AssignedLane());
    ASSERT_GE(lane, 0);
    EXPECT_EQ(LanesHolding(grunt.unit), std::vector<int>{lane});
    app->Step(kFine);  // its start step: frozen and dropping in
    EXPECT_FALSE(grunt.health->CanBeDamaged());
    EXPECT_FALSE(grunt.sensor->enabled());
    app->Advance(0.625f);
    EXPECT_TRUE(grunt.health->CanBeDamaged());
    EXPECT_FLOAT_EQ(Y(grunt), 20.0f);
    EXPECT_TRUE(grunt.sensor->enabled());
    EXPECT_TRUE(completed.empty());

    // 25 of 40 health leaves the unit alive, so the death reported next must come from ForceKill.
    grunt.health->DoDamage(25.0f, nullptr, &player, nullptr);
    EXPECT_TRUE(deaths.empty());
    grunt.unit->ForceKill();
    EXPECT_EQ(deaths, std::vector<CombatUnit*>{grunt.unit});
    EXPECT_EQ(removed, std::vector<CombatUnit*>{grunt.unit});
    // The wave had this single unit and is the only wave, so one death both completes wave 0 and
    // marks it as the last.
    EXPECT_EQ(completed, (std::vector<std::pair<int, bool>>{{0, true}}));
    EXPECT_EQ(spawner->ActiveUnitCount(), 0);
    EXPECT_EQ(LanesHolding(grunt.unit), std::vector<int>{});
    EXPECT_FLOAT_EQ(spawner->ActiveWavePowerDefeatedNormalized(), 1.0f);
}

}  // namespace
