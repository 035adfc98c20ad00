/*
 * Runs one settled battle scene and requires that a stretch of its frames makes no heap
 * allocation. Twenty units are struck from a listed sensor while a second attacker, given the same
 * list, finds nobody within its range. The scene first runs uncounted, then the counter spans only
 * the measured frames, and the final checks prove that the work really went on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "combat/StatNoModifier.hpp"
#include "combat/views/FloatingHealthbar.hpp"
#include "combat/views/SmokeAnimator.hpp"
#include "combat/weapons/AreaAttacker.hpp"
#include "combat/weapons/SensorAttacker.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Image.hpp"
#include "tests/combat/weapons/WeaponTestSupport.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace {

using targeting_test::Build;
using targeting_test::TestStat;
using weapons_test::ListSensor;

class WeaponAllocationTest : public weapons_test::WeaponFixture {};

// Contact hits every frame on units with bars and smoke, and an area attacker, ready every
// frame, that keeps looking for someone in range: frames that make and destroy nothing.
TEST_F(WeaponAllocationTest, ContactHitsAndRangeChecksAllocateNothingPerFrame) {
    // Without a working counter a result of zero would prove nothing, so the test is skipped
    // rather than passed.
    if (!test_support::AllocationCounter::kCanCount) GTEST_SKIP() << "needs the address sanitizer";
    app->SetFrameStep(0.25f);
    TestStat contact{"Contact", 0.01f};
    TestStat range{"Range", 1.0f};
    TestStat cooldown{"Cooldown", 0.0f};
    std::vector<Damageable*> units;
    // The units stand at x = 10 to 29, so even the nearest is far outside the mortar's range of 1.
    for (int i = 0; i < 20; ++i) {
        engine::SceneObject& unit = Build(
            "Unit", {10.0f + static_cast<float>(i), 0.0f, 0.0f}, [&](engine::SceneObject& root) {
                auto& health = root.AddComponent<Damageable>();
                health.teamData = &enemies;
                health.startingHealth = 1000.0f;
                engine::SceneObject& canvas = root.CreateChild("Bar");
                auto& bar = root.AddComponent<FloatingHealthbar>();
                bar.damageable = engine::Ref<Damageable>(health);
                bar.canvas = engine::Ref<engine::SceneObject>(canvas);
                bar.healthFillImage =
                    engine::Ref<engine::Image>(canvas.AddComponent<engine::Image>());
                auto& smoke = root.AddComponent<SmokeAnimator>();
                // The units lose far less than 1 % of their health in the whole run, so the
                // threshold sits at full health.
                smoke.smokeTriggerAtPercentHealth = 1.0f;
                smoke.smokeParticleSystem = engine::Ref<engine::ParticleSystem>(
                    root.CreateChild("Smoke").AddComponent<engine::ParticleSystem>());
            });
        units.push_back(unit.GetComponent<Damageable>());
    }
    Build("Blade", {}, [&](engine::SceneObject& root) {
        auto& sensor = root.AddComponent<ListSensor>();
        for (Damageable* unit : units) sensor.listed.emplace_back(unit);
        auto& blade = root.AddComponent<SensorAttacker>();
        blade.teamData = &players;
        blade.damagePerHitStat = &contact;
        // Equal to the frame step, so the wait between hits on one unit is a single frame.
        blade.cooldownPerDamageable = 0.25f;
    });
    Build("Mortar", {}, [&](engine::SceneObject& root) {
        auto& sensor = root.AddComponent<ListSensor>();
        for (Damageable* unit : units) sensor.listed.emplace_back(unit);
        auto& modifier = root.AddComponent<StatNoModifier>();
        modifier.stat = &cooldown;
        auto& mortar = root.AddComponent<AreaAttacker>();
        mortar.cooldownStat = engine::Ref<StatModifierBase>(modifier);
        mortar.sensor = engine::Ref<DamageableSensorBase>(sensor);
        mortar.rangeStat = &range;
        mortar.attackTarget = &closest;
        mortar.weaponPrefab = &weapons_test::kShell;
    });
    Frames(20);  // settled: every unit timed, hit, smoking

    test_support::AllocationCounter counter;
    Frames(20);
    // Stopped before the checks below, because Shells() builds a vector of its own.
    EXPECT_EQ(counter.Stop(), 0);
    // Forty frames at 0.01 a hit take about 0.4; a loss above 0.3 needs more than the 20 warm-up
    // frames could deal, so hits also landed while counting.
    EXPECT_LT(units.back()->CurrentHealth(), 1000.0f - 0.3f);
    EXPECT_EQ(Shells(), 0);
}

}  // namespace
