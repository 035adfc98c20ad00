#include <gtest/gtest.h>

#include <vector>

#include "battle/arena/EnemyAttacker.hpp"
#include "battle/arena/EnemyMeleeAttacker.hpp"
#include "battle/arena/EnemyXZMover.hpp"
#include "battle/units/EnemyMoverBase.hpp"
#include "combat/DamageEffect.hpp"
#include "combat/DamageEffectController.hpp"
#include "combat/DamageEffectStun.hpp"
#include "combat/DamageEffectType.hpp"
#include "combat/EffectsFx.hpp"
#include "engine/core/Time.hpp"
#include "tests/battle/ArenaTestSupport.hpp"

namespace {

using arena_test::ArenaFixture;
using arena_test::kFrame;

// A mover that stands still; the test says when the enemy is in reach.
class StandingMover : public EnemyMoverBase {};

class EnemyAttackerTest : public ArenaFixture {
protected:
    // A melee enemy at z 5 with a 1 s cooldown.
    engine::SceneObject& MeleeEnemy(bool withMover = true) {
        const UnitData& kind = Kind("Walker", 50.0f, [this, withMover](engine::SceneObject& root) {
            if (withMover) root.AddComponent<StandingMover>();
            EnemyAttacker& attacker = AddAttacker(root, 1.0f);
            attacker.winClip.clip = &winClip;
            root.AddComponent<EnemyMeleeAttacker>().attackClip.clip = &attackClip;
        });
        engine::SceneObject& enemy = Place(kind, {0.0f, 0.0f, 5.0f});
        Attacker(enemy).OnReadyToAttack.Add([this] { attacks.push_back(engine::Time::time()); });
        return enemy;
    }
    static EnemyAttacker& Attacker(engine::SceneObject& enemy) {
        return *enemy.GetComponent<EnemyAttacker>();
    }
    static StandingMover& Mover(engine::SceneObject& enemy) {
        return *enemy.GetComponent<StandingMover>();
    }
    static engine::AnimationStatePlayer& Clips(engine::SceneObject& enemy) {
        return *enemy.GetComponentInChildren<engine::AnimationStatePlayer>();
    }

    engine::AnimationClip winClip{"Win", 1.0f, false};
    engine::AnimationClip attackClip{"Swing", 0.5f, false};
    std::vector<float> attacks;
};

struct MultiplierCase {
    bool overrideEnemySettings;
    // Entries of the level economy; the active wave is the first.
    int entries;
    float expected;
};

class EnemyAttackMultiplierTest : public EnemyAttackerTest,
                                  public testing::WithParamInterface<MultiplierCase> {};

// The level's multiplier, plus the active wave economy's when it overrides the enemy settings.
TEST_P(EnemyAttackMultiplierTest, TheLevelsMultiplierPlusTheOverridingWaveEconomys) {
    const MultiplierCase& c = GetParam();
    LevelEconomy economy;
    for (int i = 0; i < c.entries; ++i) {
        WaveEconomy& wave = economy.waveEconomies.emplace_back();
        wave.overrideEnemySettings = c.overrideEnemySettings;
        wave.enemyAttackMultiplier = 0.3f;
    }
    level.levelEconomy = &economy;
    level.enemyAttackMultiplier = 1.2f;
    LoadArena();
    engine::SceneObject& enemy = MeleeEnemy();
    Frames(1);
    EXPECT_FLOAT_EQ(Attacker(enemy).AttackMultiplier(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Economies, EnemyAttackMultiplierTest,
                         testing::Values(MultiplierCase{true, 1, 1.5f},
                                         MultiplierCase{false, 1, 1.2f},
                                         MultiplierCase{true, 0, 1.2f}));

// 10 x 1.5 = 15: the 5 of armour goes first, the rest comes off the health; the swing plays.
TEST_F(EnemyAttackerTest, AMeleeHitTakesTheMultipliedAmountArmourFirst) {
    LevelEconomy economy;
    WaveEconomy& wave = economy.waveEconomies.emplace_back();
    wave.overrideEnemySettings = true;
    wave.enemyAttackMultiplier = 0.3f;
    level.levelEconomy = &economy;
    level.enemyAttackMultiplier = 1.2f;
    LoadArena();
    engine::SceneObject& enemy = MeleeEnemy();
    Frames(1);
    base->SetCurrentArmorHealth(5.0f);
    Mover(enemy).SetWithinPlayerProximity(true);
    while (attacks.empty()) Frames(1);

    ASSERT_EQ(attacks.size(), 1u);
    EXPECT_FLOAT_EQ(base->CurrentArmorHealth(), 0.0f);
    EXPECT_FLOAT_EQ(base->CurrentHealth(), 90.0f);
    EXPECT_TRUE(Clips(enemy).IsPlaying(&attackClip));
}

// Out of reach the cooldown runs but nothing attacks; the cooldown that came meanwhile attacks
// at once when the enemy is in reach, and then one attack comes per cooldown.
TEST_F(EnemyAttackerTest, ItAttacksOnlyInReachOncePerCooldown) {
    LoadArena();
    engine::SceneObject& enemy = MeleeEnemy();
    Run(3.0f);
    EXPECT_TRUE(attacks.empty());

    Mover(enemy).SetWithinPlayerProximity(true);
    Frames(1);
    EXPECT_EQ(attacks.size(), 1u);
    Run(3.0f);
    ASSERT_EQ(attacks.size(), 4u);
    EXPECT_FLOAT_EQ(attacks[2] - attacks[1], 1.0f);
    EXPECT_FLOAT_EQ(attacks[3] - attacks[2], 1.0f);
    EXPECT_FLOAT_EQ(base->CurrentHealth(), 60.0f);
}

// While the mover's speed multiplier is 0 (a stun) the cooldown holds: the next attack comes the
// stun's length later than it would have.
TEST_F(EnemyAttackerTest, AStunHoldsTheCooldown) {
    LoadArena();
    engine::SceneObject& enemy = MeleeEnemy();
    Mover(enemy).SetWithinPlayerProximity(true);
    while (attacks.empty()) Frames(1);
    const float first = attacks[0];

    Mover(enemy).LowerSpeed(1.0f);
    Run(2.0f);
    EXPECT_EQ(attacks.size(), 1u);
    Mover(enemy).RestoreSpeed(1.0f);
    Run(1.5f);

    ASSERT_EQ(attacks.size(), 2u);
    EXPECT_FLOAT_EQ(attacks[1] - first, 3.0f);
}

// The real stun on a forward walker standing in reach: neither the walk clip nor the cooldown
// runs while it lasts, it takes the enemy out of reach, and when it ends the mover reports the
// reach again, so the attack that was due comes.
TEST_F(EnemyAttackerTest, ARealStunHoldsTheEnemyAndItsMoverBringsItBackInReach) {
    DamageEffect stunKind{"Stun", nullptr, "Stun"};
    DamageEffectType stun;
    stun.name = "Stun";
    stun.effect = &stunKind;
    engine::AnimationClip walk{"Walk", 1.0f, true};
    LoadArena();
    const UnitData& kind = Kind("Walker", 50.0f, [&](engine::SceneObject& root) {
        root.AddComponent<EnemyXZMover>().moveClip.clip = &walk;
        AddAttacker(root, 1.0f);
        root.AddComponent<EnemyMeleeAttacker>();
        root.AddComponent<DamageEffectController>();
        root.AddComponent<EffectsFx>();
        root.AddComponent<DamageEffectStun>().effect = &stunKind;
    });
    engine::SceneObject& enemy = Place(kind, {0.0f, 0.0f, 0.5f});
    Attacker(enemy).OnReadyToAttack.Add([this] { attacks.push_back(engine::Time::time()); });
    while (attacks.empty()) Frames(1);
    const float first = attacks[0];

    enemy.GetComponent<DamageEffectController>()->DoDamageEffect({}, &stun, 1.0f, 2.0f, 1,
                                                                 &players);
    EXPECT_FALSE(Attacker(enemy).IsInProximity());
    const float clipTime = Clips(enemy).GetState(&walk)->time();
    Run(1.5f);
    EXPECT_EQ(attacks.size(), 1u);
    EXPECT_FLOAT_EQ(Clips(enemy).GetState(&walk)->time(), clipTime);
    Run(1.0f);
    EXPECT_TRUE(Attacker(enemy).IsInProximity());
    while (attacks.size() < 2) Frames(1);
    EXPECT_NEAR(attacks[1] - first, 3.0f, 2.0f * kFrame);
    EXPECT_TRUE(Clips(enemy).IsPlaying(&walk));
}

// The player turning invincible ends the attacks with one win clip; the mover's next report of
// reach starts them again, and a second invincibility plays no second win clip.
TEST_F(EnemyAttackerTest, TheWinClipPlaysOnceAndAttacksWaitForTheNextReach) {
    LoadArena();
    engine::SceneObject& enemy = MeleeEnemy();
    Mover(enemy).SetWithinPlayerProximity(true);
    base->SetInvincible(true, -1.0f, 1.0f);
    Frames(1);
    EXPECT_TRUE(Clips(enemy).IsPlaying(&winClip));
    EXPECT_TRUE(Attacker(enemy).EnemyWon());
    EXPECT_FALSE(Attacker(enemy).IsInProximity());

    base->SetInvincible(false, -1.0f, 1.0f);
    Run(2.0f);
    EXPECT_TRUE(attacks.empty());

    Clips(enemy).Stop(&winClip);
    Mover(enemy).SetWithinPlayerProximity(false);
    Mover(enemy).SetWithinPlayerProximity(true);
    Frames(1);
    EXPECT_EQ(attacks.size(), 1u);

    base->SetInvincible(true, -1.0f, 1.0f);
    Run(2.0f);
    EXPECT_EQ(attacks.size(), 1u);
    EXPECT_FALSE(Clips(enemy).IsPlaying(&winClip));
}

// An attacker on an object without a mover is never told it is in reach: it warns once, runs its
// cooldown without a stun test and never attacks.
TEST_F(EnemyAttackerTest, WithoutAMoverItNeverAttacks) {
    LoadArena();
    MeleeEnemy(false);
    Run(3.0f);
    EXPECT_TRUE(attacks.empty());
    EXPECT_FLOAT_EQ(base->CurrentHealth(), 100.0f);
    EXPECT_EQ(Problems(),
              (std::vector<std::string>{"EnemyAttacker: no mover on 'Walker'; it never attacks."}));
}

}  // namespace
