/*
 * Checks that frames in which nothing is made or destroyed also allocate nothing. Four bullets,
 * one of each kind, fly down their own lanes of invincible enemies, while three attackers with a
 * zero cooldown find no target they may shoot. After 30 settling frames a counter watches 20 more
 * and must read zero. The closing checks on live bullets, hits and spawns confirm that the
 * measured frames held this steady state.
 */
#include <gtest/gtest.h>

#include <memory>

#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/StatNoModifier.hpp"
#include "combat/weapons/ItemSingleAttacker.hpp"
#include "combat/weapons/LineTargetAttacker.hpp"
#include "combat/weapons/SingleComplexAttacker.hpp"
#include "tests/combat/weapons/BulletTestSupport.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace {

using engine::Vector3;
using targeting_test::Build;
using targeting_test::TestItem;
using targeting_test::TestItemType;
using targeting_test::TestStat;

class BulletAllocationTest : public bullets_test::BulletFixture {};

// Bullets of every kind in flight, casting through shielded enemies that stop none of them,
// and the three attackers ready every frame with nobody to shoot: frames that make and destroy
// nothing.
TEST_F(BulletAllocationTest, FlightsAndIdleAttackersAllocateNothingPerFrame) {
    // Where allocations cannot be counted, a result of zero would prove nothing, so the test is
    // skipped before any set-up.
    if (!test_support::AllocationCounter::kCanCount) GTEST_SKIP() << "needs the address sanitizer";
    // Twelve rows in four lanes make 48 enemies, from z = 1.5 to z = 18. The lanes' x values match
    // the starts of the four bullets, so each bullet has enemies in its path.
    for (int i = 1; i <= 12; ++i) {
        for (const float x : {0.0f, 3.0f, 6.0f, 9.0f})
            Enemy("Shielded", {x, 0.0f, 1.5f * static_cast<float>(i)})
                .SetInvincible(true, 0.0f, 1.0f);
    }
    // At z = 100 it stands well past the last row at z = 18, so slow bullets aimed at it are still
    // in flight when the live count is taken.
    const DamageableList far{Enemy("Far", {0.0f, 0.0f, 100.0f})};
    const DamageableList near{Enemy("Near", {3.0f, 0.0f, 1.5f})};
    near[0]->SetInvincible(true, 0.0f, 1.0f);
    constexpr float kSlow = 0.5f;

    auto& piercing = Bullet<PiercingBullet>(piercingBullet);
    piercing.Init(kSlow, &players);
    piercing.Shoot(far, {}, 1.0f, 3.0f);
    // Its target cannot be hit: it flies on, casting.
    auto& item = Bullet<ItemWeapon>(itemBullet, {3.0f, 0.0f, 0.0f});
    item.Init(kSlow, &players);
    item.Shoot(near, {3.0f, 0.0f, 0.0f}, 1.0f, nullptr, 1.0f);
    auto& plain = Bullet<ProjectileWeapon>(plainBullet, {6.0f, 0.0f, 0.0f});
    plain.Init(kSlow, &players);
    plain.ShootAlongDirection({0.0f, 0.0f, 1.0f}, 20.0f,
                              {{6.0f, 0.0f, 0.0f}, 1.0f, nullptr, 1.0f, 1.0f});
    auto& ricochet = Bullet<RicochetBullet>(ricochetBullet, {9.0f, 0.0f, 0.0f});
    ricochet.Init(kSlow, &players);
    // The bullet gets its own shared copy of the list, so `far` stays as it is whatever happens to
    // that copy.
    ricochet.Shoot(std::make_shared<DamageableList>(far), {9.0f, 0.0f, 0.0f}, 1.0f, 1.0f);

    // Sensors away from the enemies: one lists the far enemy 2 units from itself, out of the
    // guns' range; one lists nobody.
    DamageableSensorTrigger& distant = Sensor({0.0f, 0.0f, 102.0f}, 3.0f);
    DamageableSensorTrigger& empty = Sensor({50.0f, 0.0f, 0.0f}, 3.0f);
    TestStat none{"No cooldown", 0.0f};
    TestStat one{"One", 1.0f};
    // With a range of 0.5 the far enemy is out of reach for both single attackers: it is 3 units
    // from the one at z = 103 and 100 units from the one at the origin.
    TestStat shortRange{"Short", 0.5f};
    TestItemType type{"Gun"};
    type.targetType = &closest;
    TestItem gun{"Gun", 1, &type};
    app->scenes().activeScene()->CreateObject("Items").AddComponent<ItemsCombatManager>();
    Build("Guns", {0.0f, 0.0f, 103.0f}, [&](engine::SceneObject& root) {
        auto& cooldown = root.AddComponent<StatNoModifier>();
        cooldown.stat = &none;
        auto& range = root.AddComponent<StatNoModifier>();
        range.stat = &shortRange;
        auto& complex = root.AddComponent<SingleComplexAttacker>();
        complex.cooldownStat = engine::Ref<StatModifierBase>(cooldown);
        complex.rangeStat = engine::Ref<StatModifierBase>(range);
        complex.sensor = engine::Ref<DamageableSensorBase>(distant);
        complex.attackTarget = &closest;
        complex.weaponPrefab = &plainBullet;
    });
    engine::SceneObject& itemGun = Build("ItemGun", {}, [&](engine::SceneObject& root) {
        auto& cooldown = root.AddComponent<StatNoModifier>();
        cooldown.stat = &none;
        auto& attacker = root.AddComponent<ItemSingleAttacker>();
        attacker.cooldownStat = engine::Ref<StatModifierBase>(cooldown);
        attacker.rangeStat = &shortRange;
        attacker.weaponPrefab = &itemBullet;
        root.AddComponent<ItemAttackerDataHolder>();
    });
    // The build step above leaves the item attacker without a sensor; this call names the item and
    // the sensor it fights with.
    itemGun.GetComponent<ItemAttackerDataHolder>()->Init(&gun, &distant, nullptr);
    Build("Line", {}, [&](engine::SceneObject& root) {
        auto& cooldown = root.AddComponent<StatNoModifier>();
        cooldown.stat = &none;
        auto& line = root.AddComponent<LineTargetAttacker>();
        line.cooldownStat = engine::Ref<StatModifierBase>(cooldown);
        line.shotCountStat = &one;
        line.sensor = engine::Ref<DamageableSensorBase>(empty);
        line.bulletPrefab = &ricochetBullet;
    });
    Frames(30);  // settled: the item bullet flies on, every cycle has run

    // Created only after the settling frames, so that set-up and first-cycle allocations stay out
    // of the count. Anything added between here and Stop is counted too.
    test_support::AllocationCounter counter;
    Frames(20);
    EXPECT_EQ(counter.Stop(), 0);
    EXPECT_EQ(Live<PiercingBullet>() + Live<ItemWeapon>() + Live<ProjectileWeapon>() +
                  Live<RicochetBullet>(),
              5);  // the item bullet's object carries a RicochetBullet too
    EXPECT_TRUE(hits.empty());
    // The line attacker fires this same prefab, so a second entry would mean that it had found a
    // target.
    EXPECT_EQ(ricochetSpawns.size(), 1u);  // the one shot by hand
}

}  // namespace
