#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/arena/EnemyAnimationBase.hpp"
#include "battle/arena/EnemyBehavior.hpp"
#include "battle/arena/EnemyTwoHead.hpp"
#include "battle/arena/EnemyXZMover.hpp"
#include "tests/battle/ArenaTestSupport.hpp"

namespace {

using arena_test::ArenaFixture;
using arena_test::kFrame;
using engine::Vector3;

// Notes the directions its deaths come from.
class DeathProbe : public EnemyAnimationBase {
public:
    std::vector<Vector3> deaths;
    void Idle() override {}
    void Move() override {}
    void Attack() override {}
    void Die(Vector3 fromDir) override { deaths.push_back(fromDir); }
};

class EnemyBehaviorTest : public ArenaFixture {
protected:
    // A forward walker with an attack cycle, dying on a forced kill.
    UnitData& Walker(const std::string& name) {
        return Kind(name, 40.0f, [this](engine::SceneObject& root) {
            root.AddComponent<EnemyXZMover>();
            AddAttacker(root, 1.0f);
        });
    }
    static EnemyBehavior& Behavior(engine::SceneObject& enemy) {
        return *enemy.GetComponent<EnemyBehavior>();
    }
    static Damageable& Health(engine::SceneObject& enemy) {
        return *enemy.GetComponent<Damageable>();
    }
};

// Health x the level's multiplier when the scene starts; at the health end the mover and the
// attacker stop, the enemy shrinks linearly to nothing in 0.25 s, and onDeath comes once, even
// for a kill forced twice.
TEST_F(EnemyBehaviorTest, ItScalesItsHealthAndDiesWithAShrink) {
    level.enemyHealthMultiplier = 1.5f;
    LoadArena();
    engine::SceneObject& enemy = Place(Walker("Walker"), {0, 0, 10});
    int deaths = 0;
    Behavior(enemy).onDeath.Add([&deaths] { ++deaths; });
    Frames(1);
    EXPECT_FLOAT_EQ(Health(enemy).StartingHealth(), 60.0f);
    EXPECT_FLOAT_EQ(Health(enemy).CurrentHealth(), 60.0f);

    Health(enemy).ForceKill();
    Health(enemy).ForceKill();
    EXPECT_FALSE(enemy.GetComponent<EnemyXZMover>()->enabled());
    EXPECT_FALSE(enemy.GetComponent<EnemyAttacker>()->enabled());
    Run(0.125f);
    EXPECT_NEAR(enemy.transform().localScale().x, 0.5f, kFrame * 4.0f);
    EXPECT_EQ(deaths, 0);
    Run(0.125f + kFrame);
    EXPECT_EQ(enemy.transform().localScale(), Vector3::zero());
    EXPECT_EQ(deaths, 1);
    Health(enemy).ForceKill();
    Run(0.5f);
    EXPECT_EQ(deaths, 1);
}

// The health scaling at the start does not bring back an enemy killed in its first frame.
TEST_F(EnemyBehaviorTest, AnEnemyKilledBeforeItStartsStaysDead) {
    level.enemyHealthMultiplier = 1.5f;
    LoadArena();
    engine::SceneObject& enemy = Place(Walker("Walker"), {0, 0, 10});
    Health(enemy).ForceKill();
    Frames(1);
    EXPECT_FLOAT_EQ(Health(enemy).CurrentHealth(), 0.0f);
    EXPECT_TRUE(Behavior(enemy).HasDied());
}

// The shrink's completion belongs to the enemy: one destroyed while it shrinks raises nothing.
TEST_F(EnemyBehaviorTest, AnEnemyDestroyedWhileItShrinksRaisesNoDeath) {
    LoadArena();
    engine::SceneObject& enemy = Place(Walker("Walker"), {0, 0, 10});
    int deaths = 0;
    Behavior(enemy).onDeath.Add([&deaths] { ++deaths; });
    Frames(1);
    Health(enemy).ForceKill();
    Run(0.125f);
    engine::Destroy(&enemy);
    Run(0.5f);
    EXPECT_EQ(deaths, 0);
}

// Die gets the unit direction from the player to the enemy, or zero on top of the player.
TEST_F(EnemyBehaviorTest, TheClipAnimatorDiesAwayFromThePlayer) {
    LoadArena();
    const UnitData& kind =
        Kind("Walker", 40.0f, [](engine::SceneObject& root) { root.AddComponent<DeathProbe>(); });
    struct Case {
        Vector3 at;
        Vector3 expected;
    };
    for (const Case& c : {Case{{0, 0, 5}, {0, 0, 1}}, Case{{-3, 4, 0}, {-0.6f, 0.8f, 0}},
                          Case{{0, 0, 0}, {0, 0, 0}}}) {
        engine::SceneObject& enemy = Place(kind, c.at);
        Frames(1);
        Health(enemy).ForceKill();
        const std::vector<Vector3>& deaths = enemy.GetComponent<DeathProbe>()->deaths;
        ASSERT_EQ(deaths.size(), 1u);
        EXPECT_NEAR((deaths[0] - c.expected).Magnitude(), 0.0f, 1e-6f);
    }
}

class EnemyTwoHeadTest : public EnemyBehaviorTest {
protected:
    EnemyTwoHeadTest() {
        Walker("Left");
        Walker("Right");
        Kind("Splitter", 40.0f, [this](engine::SceneObject& root) {
            root.AddComponent<EnemyXZMover>();
            EnemyTwoHead& split = root.AddComponent<EnemyTwoHead>();
            split.parentEnemy = root.GetComponent<EnemyBehavior>();
            split.childEnemy1 = &kinds[0];
            split.childEnemy2 = &kinds[1];
        });
        AddWave(1.0f, &kinds[2]);
        LoadArena();
        spawner->OnWaveCompleted.Add([this](int index, bool) { completed.push_back(index); });
        spawner->SpawnWave(0);
        while (Units().empty()) Frames(1);
        splitter = &Units().front()->sceneObject();
        Frames(1);
    }
    void AddWave(float power, const UnitData* kind) {
        Wave& wave = waves.waves.emplace_back();
        wave.wavePower = power;
        wave.unitWeights = {{kind, 1.0f}};
        waves.OnValidate();
    }
    // Living units of the scene, in the order they were made.
    std::vector<CombatUnit*> Units() const {
        std::vector<CombatUnit*> live;
        for (CombatUnit* unit : Live<CombatUnit>())
            if (unit->Damageable()->CurrentHealth() > 0.0f) live.push_back(unit);
        return live;
    }

    engine::SceneObject* splitter = nullptr;
    std::vector<int> completed;
};

// childEnemy2 at +0.5 x, then childEnemy1 at -0.5 x, counted in the wave; the wave is reported
// completed only when both are dead, not while the splitter shrinks.
TEST_F(EnemyTwoHeadTest, TheSplitMakesTwoWaveUnitsAndTheWaveWaitsForThem) {
    const Vector3 p = splitter->transform().position();
    Health(*splitter).ForceKill();
    EXPECT_EQ(spawner->ActiveUnitCount(), 0);
    EXPECT_EQ(spawner->PendingOffspring(), 1);
    Run(0.125f);
    EXPECT_TRUE(completed.empty());
    Run(0.125f + kFrame);

    const std::vector<CombatUnit*> children = Units();
    ASSERT_EQ(children.size(), 2u);
    // The walkers may have taken their first step along -z since.
    auto offset = [&p](const CombatUnit* unit) {
        const Vector3 d = unit->transform().position() - p;
        EXPECT_LE(-d.z, 1.5f * kFrame);
        return Vector3{d.x, d.y, 0.0f};
    };
    EXPECT_EQ(children[0]->sceneObject().name(), "Right");
    EXPECT_EQ(offset(children[0]), (Vector3{0.5f, 0, 0}));
    EXPECT_EQ(children[1]->sceneObject().name(), "Left");
    EXPECT_EQ(offset(children[1]), (Vector3{-0.5f, 0, 0}));
    EXPECT_EQ(spawner->ActiveUnitCount(), 2);
    EXPECT_EQ(spawner->PendingOffspring(), 0);
    EXPECT_TRUE(completed.empty());

    children[0]->Damageable()->ForceKill();
    Frames(1);
    EXPECT_TRUE(completed.empty());
    children[1]->Damageable()->ForceKill();
    EXPECT_EQ(completed, std::vector<int>{0});
}

// A splitter destroyed before its onDeath sends no offspring, and the wave completes then.
TEST_F(EnemyTwoHeadTest, ASplitterDestroyedWhileItShrinksSendsNoneAndFreesTheWave) {
    Health(*splitter).ForceKill();
    Run(0.125f);
    EXPECT_TRUE(completed.empty());
    engine::Destroy(splitter);
    Frames(1);
    EXPECT_EQ(completed, std::vector<int>{0});
    Run(0.5f);
    EXPECT_TRUE(Units().empty());
    EXPECT_EQ(spawner->ActiveUnitCount(), 0);
    EXPECT_EQ(completed, std::vector<int>{0});
}

}  // namespace
