/*
 * Checks whom an area effect reaches and what it does to each of them, then how a zone burns the
 * units that walk into it. The area tests place units or plain bodies around a centre, call Apply
 * directly and read the outcome from the fixture's hits list, the effect stacks on the unit and
 * its mover. The zone tests reuse the same units and lanes but let trigger contacts do the work.
 * Time moves through Frames at 1/16 s a frame, so 4 frames make 0.25 s and 16 make one second.
 */
#include "battle/attacks/AoeDamageEffect.hpp"

#include <gtest/gtest.h>

#include <string>

#include "battle/lanes/EffectZone.hpp"
#include "battle/lanes/PvELane.hpp"
#include "battle/units/CombatUnit.hpp"
#include "battle/units/UnitMover2D.hpp"
#include "combat/DamageEffect.hpp"
#include "combat/DamageEffectDamageOverTime.hpp"
#include "combat/DamageEffectKnockback.hpp"
#include "combat/DamageEffectStun.hpp"
#include "combat/DamageEffectType.hpp"
#include "engine/core/Scene.hpp"
#include "tests/battle/ProjectileTestSupport.hpp"

namespace {

using projectile_test::kOtherLayer;
using projectile_test::kUnitLayer;
using projectile_test::ProjectileFixture;

// Holds one area with every effect left switched on, for the tests to change. A test that only
// cares about who is hit turns off the effects that would move or mark its targets.
class AoeDamageEffectTest : public ProjectileFixture {
protected:
    AoeDamageEffectTest() {
        // The area and the unit meet through the same DamageEffect object: stunType points at
        // stunKind, and so does the stun component that Unit adds. The freeze therefore shows up
        // as a stack on DamageEffectStun, and the burn on DamageEffectDamageOverTime.
        stunType.effect = &stunKind;
        burnType.effect = &burnKind;
        area.radius = 1.5f;
        area.targetMask = engine::LayerMask::Of(kUnitLayer);
        area.freezeDamageEffect = &stunType;
        area.burnDamageEffect = &burnType;
        area.speedMultiplier = 2.0f;
        area.speedDuration = 1.0f;
        area.invincibilityDuration = 3.0f;
        area.invincibilityScaleMultiplier = 1.0f;
    }

    // A lane unit with a still mover (so knockbacks move it) and the status-effect kinds.
    Damageable& Unit(const std::string& name, engine::Vector3 at, const TeamData* team,
                     PvELane* lane = nullptr, int layer = kUnitLayer) {
        Damageable& d = Body(name, at, team, 100.0f, layer);
        engine::SceneObject& object = d.sceneObject();
        // Inactive while its parts are added, so that the effect kinds, the disabled mover and the
        // lane are all in place when the object is switched on.
        object.SetActive(false);
        object.AddComponent<UnitMover2D>().SetEnabled(false);
        object.AddComponent<DamageEffectKnockback>().effect = &knockKind;
        object.AddComponent<DamageEffectStun>().effect = &stunKind;
        object.AddComponent<DamageEffectDamageOverTime>().effect = &burnKind;
        auto& unit = object.AddComponent<CombatUnit>();
        // Set for enemies too. Friend or foe in these tests follows from the TeamData given to
        // Body, not from this flag.
        unit.isPlayerUnit = true;
        unit.SetAssignedLane(lane);
        object.SetActive(true);
        return d;
    }
    PvELane& Lane(const std::string& name, bool horizontal) {
        auto& lane = app->scenes().activeScene()->CreateObject(name).AddComponent<PvELane>();
        lane.isHorizontalLane = horizontal;
        return lane;
    }
    template <class T>
    static T& Part(Damageable& d) {
        // Dereferenced without a check, so T must be on the object, as it is for what Unit builds.
        return *d.GetComponent<T>();
    }

    DamageEffect knockKind = combat_test::Named<DamageEffect>("Knockback");
    DamageEffect stunKind = combat_test::Named<DamageEffect>("Stun");
    DamageEffect burnKind = combat_test::Named<DamageEffect>("Burn");
    DamageEffectType stunType = combat_test::Named<DamageEffectType>("Freeze");
    DamageEffectType burnType = combat_test::Named<DamageEffectType>("Burn");
    AoeDamageEffect area;
};

TEST_F(AoeDamageEffectTest, EnemiesAreHurtPushedFrozenAndBurnedWhileAlliesAreShieldedAndSpedUp) {
    Damageable& enemy = Unit("Enemy", {0.5f, 0.0f, 0.0f}, &enemies);
    Damageable& ally = Unit("Ally", {-0.5f, 0.0f, 0.0f}, &players);
    Frames(1);  // the effect kinds find the mover when they start
    area.Apply({0.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, &players, 5.0f, nullptr, false, true,
               nullptr);
    EXPECT_EQ(hits, (std::vector<Hit>{{"Enemy", 5.0f}}));
    EXPECT_EQ(Part<DamageEffectKnockback>(enemy).EffectStack(), 1);
    EXPECT_EQ(Part<DamageEffectStun>(enemy).EffectStack(), 1);
    EXPECT_EQ(Part<DamageEffectDamageOverTime>(enemy).EffectStack(), 1);
    EXPECT_FALSE(ally.CanBeDamaged());
    EXPECT_EQ(Part<UnitMover2D>(ally).speedBoostMultiplier, 2.0f);
    EXPECT_EQ(Part<DamageEffectStun>(ally).EffectStack(), 0);

    // An invincible ally fails the damageable test: no second boost.
    Part<UnitMover2D>(ally).speedBoostMultiplier = 3.0f;
    // The 3 set by hand is a marker: a second boost would turn it into 4 and the pending reset
    // into 1. Knockback is off in this copy, so the enemy is not pushed again and the one-unit
    // move checked below stays exact.
    AoeDamageEffect boost = area;
    boost.applyKnockback = boost.applyFreeze = boost.applyBurn = false;
    boost.speedMultiplier = 4.0f;
    boost.Apply({0.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, &players, 5.0f, nullptr, false, true,
                nullptr);
    EXPECT_EQ(Part<UnitMover2D>(ally).speedBoostMultiplier, 3.0f);

    Frames(4);  // the knockback's 0.25 s: one unit away from `from`
    EXPECT_NEAR(enemy.transform().position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(enemy.transform().position().y, 0.0f, 1e-4f);
    // 4 + 11 frames are 15/16 s, one frame short of the boost's 1 s, so the marker must still
    // stand.
    Frames(11);
    EXPECT_EQ(Part<UnitMover2D>(ally).speedBoostMultiplier, 3.0f);
    Frames(1);  // speedDuration after the first boost, whatever changed it meanwhile
    EXPECT_EQ(Part<UnitMover2D>(ally).speedBoostMultiplier, 1.0f);
}

TEST_F(AoeDamageEffectTest, OnlyTheFirstTenCollidersInRangeAreSeen) {
    // The farthest body is at x 1.1, well inside a radius of 3, so distance cannot be what leaves
    // the last two out.
    area.radius = 3.0f;
    for (int i = 0; i < 12; ++i)
        Body("Enemy" + std::to_string(i), {0.1f * static_cast<float>(i), 0.0f, 0.0f}, &enemies);
    area.Apply({}, {}, &players, 1.0f, nullptr, false, true, nullptr);
    ASSERT_EQ(hits.size(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(hits[static_cast<std::size_t>(i)].who, "Enemy" + std::to_string(i));
}

TEST_F(AoeDamageEffectTest, LaneFilterSkipsUnitsOfOtherLanesButNotDamageablesOffTheLanes) {
    PvELane& left = Lane("Left", false);
    PvELane& right = Lane("Right", false);
    Unit("OnLeft", {0.0f, 0.5f, 0.0f}, &enemies, &left);
    Unit("OnRight", {0.0f, -0.5f, 0.0f}, &enemies, &right);
    // A unit without a lane counts as being on another lane and is skipped when a lane is given,
    // while Base, which has no CombatUnit, passes. A null lane turns the filter off.
    Unit("NoLane", {0.5f, 0.0f, 0.0f}, &enemies, nullptr);
    Body("Base", {-0.5f, 0.0f, 0.0f}, &enemies);
    // At the very centre, so that only the target mask can keep it out.
    Body("OtherLayer", {0.0f, 0.0f, 0.0f}, &enemies, 100.0f, kOtherLayer);
    area.applyKnockback = area.applyFreeze = area.applyBurn = false;
    area.Apply({}, {}, &players, 2.0f, &left, false, true, nullptr);
    EXPECT_EQ(hits, (std::vector<Hit>{{"OnLeft", 2.0f}, {"Base", 2.0f}}));
    hits.clear();
    area.Apply({}, {}, &players, 2.0f, nullptr, false, true, nullptr);
    EXPECT_EQ(hits, (std::vector<Hit>{
                        {"OnLeft", 2.0f}, {"OnRight", 2.0f}, {"NoLane", 2.0f}, {"Base", 2.0f}}));
}

TEST_F(AoeDamageEffectTest, ForcedTargetIsTheOnlyOneAffected) {
    // In range, hostile and made first, so it would be hit if the forced target did not shut it
    // out.
    Body("First", {0.0f, 0.5f, 0.0f}, &enemies);
    Damageable& second = Body("Second", {0.0f, -0.5f, 0.0f}, &enemies);
    area.Apply({}, {}, &players, 2.0f, nullptr, false, true, &second);
    EXPECT_EQ(hits, (std::vector<Hit>{{"Second", 2.0f}}));
}

TEST_F(AoeDamageEffectTest, LaneKnockbackPushesAlongTheLaneAwayFromTheShootersSide) {
    struct Case {
        bool horizontal;
        bool isPlayer;
        engine::Vector3 settled;
    };
    const Case cases[] = {
        {false, true, {0.0f, 6.0f, 0.0f}},   // player shot: up a vertical lane
        {false, false, {0.0f, 4.0f, 0.0f}},  // enemy shot: down it
        {true, true, {1.0f, 5.0f, 0.0f}},    // along x on a horizontal lane
        {true, false, {-1.0f, 5.0f, 0.0f}},
    };
    area.applyFreeze = area.applyBurn = false;
    int index = 0;
    for (const Case& c : cases) {
        PvELane& lane = Lane("Lane" + std::to_string(index), c.horizontal);
        // The same team in all four cases, so that the unit is a valid target each time and only
        // isPlayer can flip the direction.
        const TeamData* shooter = &players;
        Damageable& unit =
            Unit("Unit" + std::to_string(index++), {0.0f, 5.0f, 0.0f}, &enemies, &lane);
        Frames(1);
        // `from` is ignored: the push follows the lane.
        area.Apply({0.0f, 5.0f, 0.0f}, {3.0f, 3.0f, 0.0f}, shooter, 1.0f, &lane, true, c.isPlayer,
                   nullptr);
        Frames(4);
        const engine::Vector3 at = unit.transform().position();
        // The index was already raised when the unit was named, so a failure in the first case
        // prints 1.
        EXPECT_NEAR(at.x, c.settled.x, 1e-4f) << index;
        EXPECT_NEAR(at.y, c.settled.y, 1e-4f) << index;
        // After the push the unit is one unit from the centre, still inside the 1.5 radius, so it
        // has to go before the next case uses the same spot.
        engine::Destroy(&unit.sceneObject());
        Frames(1);
    }
}

TEST_F(AoeDamageEffectTest, SpeedResetOfAUnitDestroyedMeanwhileIsSkipped) {
    Damageable& ally = Unit("Ally", {0.0f, 0.0f, 0.0f}, &players);
    area.Apply({}, {}, &players, 1.0f, nullptr, false, true, nullptr);
    EXPECT_EQ(Part<UnitMover2D>(ally).speedBoostMultiplier, 2.0f);
    // Destroyed at once, with the reset still due after 1 s; the 20 frames that follow are 1.25 s
    // and run past that moment.
    engine::Destroy(&ally.sceneObject());
    // The sanitizer build catches a reset written into the destroyed mover.
    Frames(20);
    EXPECT_EQ(app->scenes().activeScene()->FindObject("Ally"), nullptr);
}

class EffectZoneTest : public AoeDamageEffectTest {
protected:
    EffectZone& Zone(PvELane* lane) {
        engine::SceneObject& object = app->scenes().activeScene()->CreateObject("Zone");
        auto& zone = object.AddComponent<EffectZone>();
        zone.duration = 2.0f;
        zone.targetMask = engine::LayerMask::Of(kUnitLayer);
        zone.damageEffectType = &burnType;
        MakeTrigger(zone, 1.0f);
        zone.Initialize(lane);
        return zone;
    }
    static int Burns(Damageable& d) { return Part<DamageEffectDamageOverTime>(d).EffectStack(); }
};

TEST_F(EffectZoneTest, UnitsEnteringAreBurnedOnceForTheTimeTheZoneHasLeft) {
    PvELane& lane = Lane("Lane", false);
    PvELane& other = Lane("Other", false);
    // All four wait at x 5, outside the zone, until half its time is gone, and are then moved in
    // together.
    Damageable& walker = Unit("Walker", {5.0f, 0.0f, 0.0f}, &enemies, &lane);
    Damageable& ally = Unit("Ally", {5.0f, 3.0f, 0.0f}, &players, &lane);
    Damageable& stranger = Unit("Stranger", {5.0f, 6.0f, 0.0f}, &enemies, &other);
    Damageable& flyer = Unit("Flyer", {5.0f, 9.0f, 0.0f}, &enemies, &lane, kOtherLayer);
    EffectZone& zone = Zone(&lane);
    Frames(16);
    EXPECT_FLOAT_EQ(zone.timeLeft, 1.0f);
    for (Damageable* d : {&walker, &ally, &stranger, &flyer})
        d->transform().SetPosition({0.0f, 0.0f, 0.0f});
    Frames(1);
    // No team test: the layer and the lane decide.
    EXPECT_EQ(Burns(walker), 1);
    EXPECT_EQ(Burns(ally), 1);
    EXPECT_EQ(Burns(stranger), 0);
    EXPECT_EQ(Burns(flyer), 0);
    // Out and in again: still affected once.
    walker.transform().SetPosition({5.0f, 0.0f, 0.0f});
    Frames(1);
    walker.transform().SetPosition({0.0f, 0.0f, 0.0f});
    // 16 + 1 + 1 + 13 frames are 31 of the zone's 32, so it is still there; the next frame
    // completes its 2 s.
    Frames(13);
    EXPECT_EQ(Burns(walker), 1);
    // The walker and the ally. The walker's second entry adds nothing, and the units turned away
    // by lane or layer are not recorded.
    EXPECT_EQ(zone.enteredTargets.size(), 2u);
    EXPECT_NE(app->scenes().activeScene()->FindObject("Zone"), nullptr);
    Frames(1);
    // A one-second burn, not the zone's duration; the zone's 2 s are over too.
    EXPECT_EQ(Burns(walker), 0);
    EXPECT_EQ(app->scenes().activeScene()->FindObject("Zone"), nullptr);
}

}  // namespace
