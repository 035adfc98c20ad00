/*
 * Checks how PlayerCombat ties a player's Damageable to a talent stat, an enemy sensor and two
 * battle signals. The fixture loads a battle, then builds a sensor at the origin and an enemy
 * within its reach. Each test adds its own player through Player() and steps the app once so that
 * the talent can take effect. Death and revival are driven by firing signals on the scene's bus,
 * and the results are read back from the player's health and from the shared sensor.
 */
#include "combat/PlayerCombat.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/Damageable.hpp"
#include "combat/DamageableSensorTrigger.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "framework/stats/Stat.hpp"
#include "tests/combat/CombatSceneFixture.hpp"
#include "tests/combat/TargetingTestSupport.hpp"

namespace {

using combat_test::CombatSceneFixture;
using combat_test::kStep;
using combat_test::Named;
using targeting_test::Build;
using targeting_test::BusOf;
using targeting_test::Names;
using targeting_test::TestStat;

class PlayerCombatTest : public CombatSceneFixture {
protected:
    void SetUp() override {
        LoadBattle();
        engine::SceneObject& sensorObject = Build("Sensor", {}, [&](engine::SceneObject& root) {
            auto& trigger = root.AddComponent<engine::SphereCollider>();
            // The grunt stands 1 unit away with a radius of 0.5, so it lies wholly inside this
            // sphere.
            trigger.radius = 5.0f;
            trigger.isTrigger = true;
            root.AddComponent<engine::Rigidbody>();
            auto& s = root.AddComponent<DamageableSensorTrigger>();
            s.tag = "Enemy";
            s.targetTeams = {&enemies};
        });
        // Has to be set before Player() runs, which wraps this pointer in a Ref for the new
        // player.
        sensor = sensorObject.GetComponent<DamageableSensorTrigger>();
        Build("Grunt", {1.0f, 0.0f, 0.0f}, [&](engine::SceneObject& root) {
            root.SetTag("Enemy");
            root.AddComponent<engine::SphereCollider>().radius = 0.5f;
            root.AddComponent<Damageable>().teamData = &enemies;
        });
    }
    PlayerCombat& Player(const Stat* talent, bool withSensor = true) {
        engine::SceneObject& object = Build("Player", {}, [&](engine::SceneObject& root) {
            root.AddComponent<Damageable>().teamData = &players;
            auto& player = root.AddComponent<PlayerCombat>();
            // Assigned while the object is still being built, so the stat is in place before the
            // component is injected.
            player.talentHp = talent;
            if (withSensor) player.sensor = engine::Ref<DamageableSensorTrigger>(sensor);
        });
        return *object.GetComponent<PlayerCombat>();
    }
    engine::SignalBus& Bus() { return BusOf(*app->scenes().activeScene()); }

    const TeamData players = Named<TeamData>("Players");
    const TeamData enemies = Named<TeamData>("Enemies");
    DamageableSensorTrigger* sensor = nullptr;
    TestStat talent{"Talent health", 25.0f};
};

TEST_F(PlayerCombatTest, TheTalentBonusRaisesBothHealthsWhenTheBattleStarts) {
    PlayerCombat& player = Player(&talent);
    ASSERT_NE(player.Damageable(), nullptr);
    // Building the player does not apply the talent yet: the maximum is 100 here and 100 + 25 =
    // 125 after the first step.
    EXPECT_EQ(player.Damageable()->StartingHealth(), 100.0f);
    app->Step(kStep);
    EXPECT_EQ(player.Damageable()->StartingHealth(), 125.0f);
    EXPECT_EQ(player.Damageable()->CurrentHealth(), 125.0f);

    PlayerCombat& untalented = Player(nullptr);
    app->Step(kStep);
    EXPECT_EQ(untalented.Damageable()->CurrentHealth(), 100.0f);
}

TEST_F(PlayerCombatTest, DeathStopsTheSensorAndAReviveHealsFullyAndRestartsIt) {
    PlayerCombat& player = Player(&talent);
    app->Step(kStep);
    ASSERT_EQ(Names(sensor->GetDamageables()), (std::vector<std::string>{"Grunt"}));
    Damageable& health = *player.Damageable();
    // More than the 125 health, so the revive below has the whole bar to restore and reports a
    // heal of 125.
    health.DoDamage(500.0f, nullptr, &enemies, nullptr);

    Bus().Fire(CombatSignals::PlayerDied{});
    EXPECT_FALSE(sensor->enabled());
    // A stopped sensor answers with null, not with an empty list, so the pointer has to be checked
    // before use.
    EXPECT_EQ(sensor->GetUpdatedDistances({}), nullptr);
    EXPECT_TRUE(sensor->GetDamageables().empty());

    std::vector<float> heals;
    health.OnHealed.Add([&](Damageable*, float amount) { heals.push_back(amount); });
    Bus().Fire(CombatSignals::ActivateReviveStarted{});
    EXPECT_EQ(heals, (std::vector<float>{125.0f}));
    EXPECT_EQ(health.CurrentHealth(), 125.0f);
    EXPECT_TRUE(sensor->enabled());
    // Gives the restarted sensor a frame to find the grunt again; its list was emptied by the
    // death.
    app->Step(kStep);
    EXPECT_EQ(Names(sensor->GetDamageables()), (std::vector<std::string>{"Grunt"}));
}

TEST_F(PlayerCombatTest, ADisabledPlayerHearsNeitherSignalAndAMissingSensorIsSkipped) {
    // The fixture's sensor still exists in the scene, but this player holds no reference to it.
    PlayerCombat& player = Player(&talent, false);
    app->Step(kStep);
    Bus().Fire(CombatSignals::PlayerDied{});
    player.Damageable()->SetCurrentHealth(10.0f);
    Bus().Fire(CombatSignals::ActivateReviveStarted{});
    EXPECT_EQ(player.Damageable()->CurrentHealth(), 125.0f);

    player.SetEnabled(false);
    // A revive that was heard would lift this 10 to 125, so an unchanged 10 shows that the signal
    // was missed.
    player.Damageable()->SetCurrentHealth(10.0f);
    Bus().Fire(CombatSignals::ActivateReviveStarted{});
    EXPECT_EQ(player.Damageable()->CurrentHealth(), 10.0f);
    EXPECT_TRUE(sensor->enabled());
}

}  // namespace
