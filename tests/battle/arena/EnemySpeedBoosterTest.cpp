#include <gtest/gtest.h>

#include <vector>

#include "battle/arena/EnemySpeedBooster.hpp"
#include "battle/arena/EnemyXZMover.hpp"
#include "tests/battle/ArenaTestSupport.hpp"

namespace {

using arena_test::ArenaFixture;

// A booster whose chance roll the test sets, counting the rolls.
class SetRollBooster : public EnemySpeedBooster {
public:
    static inline float roll = 0.0f;
    static inline int rolls = 0;

protected:
    float Roll() const override {
        ++rolls;
        return roll;
    }
};

struct RollCase {
    float chance;
    float roll;
    bool fires;
};

class EnemySpeedBoosterTest : public ArenaFixture {
protected:
    EnemySpeedBoosterTest() {
        SetRollBooster::rolls = 0;
        LoadArena();
    }

    // A forward walker from z 10 whose booster triggers at z 8 with a 0.5 s boost of 2.
    // With setRoll, the roll is SetRollBooster::roll; else the shared random source's.
    // Null without a mover.
    EnemyXZMover* Walker(float chance, bool setRoll = true, bool withMover = true) {
        const UnitData& kind =
            Kind("Runner", 50.0f, [chance, setRoll, withMover](engine::SceneObject& root) {
                if (withMover) root.AddComponent<EnemyXZMover>().speedBoostMultiplier = 3.0f;
                EnemySpeedBooster& booster = setRoll ? root.AddComponent<SetRollBooster>()
                                                     : root.AddComponent<EnemySpeedBooster>();
                booster.speedBoostMultiplier = 2.0f;
                booster.speedBoostPossibility = chance;
                booster.speedBoostTriggerDistanceZMin = 8.0f;
                booster.speedBoostTriggerDistanceZMax = 8.0f;
                booster.speedBoostDurationMin = 0.5f;
                booster.speedBoostDurationMax = 0.5f;
            });
        engine::SceneObject& enemy = Place(kind, {0.0f, 0.0f, 10.0f});
        return enemy.GetComponent<EnemyXZMover>();
    }
    // Frames until the walker's next step (1.5 / 64) takes its z down to 8.
    void UntilTrigger(const EnemyXZMover& mover) {
        while (mover.transform().position().z - 1.5f * arena_test::kFrame > 8.0f) Frames(1);
    }
};

class EnemySpeedBoosterRollTest : public EnemySpeedBoosterTest,
                                  public testing::WithParamInterface<RollCase> {};

// The roll in [0, 100] fires when it is not above the chance: a chance of 0 still fires on a
// roll of exactly 0, a chance of 100 on any roll. The boost starts with the trigger, ends 0.5 s
// later, and the booster never rolls again.
TEST_P(EnemySpeedBoosterRollTest, ItRollsOnceAtTheTriggerAndBoostsForItsDuration) {
    const RollCase& c = GetParam();
    SetRollBooster::roll = c.roll;
    EnemyXZMover& mover = *Walker(c.chance);
    Frames(1);
    // The booster resets the boost when the scene starts.
    EXPECT_FLOAT_EQ(mover.speedBoostMultiplier, 1.0f);
    UntilTrigger(mover);
    EXPECT_EQ(SetRollBooster::rolls, 0);
    Frames(1);
    EXPECT_EQ(SetRollBooster::rolls, 1);
    EXPECT_FLOAT_EQ(mover.speedBoostMultiplier, c.fires ? 2.0f : 1.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(mover.speedBoostMultiplier, 1.0f);
    Run(3.0f);
    EXPECT_EQ(SetRollBooster::rolls, 1);
}

INSTANTIATE_TEST_SUITE_P(Rolls, EnemySpeedBoosterRollTest,
                         testing::Values(RollCase{0.0f, 0.0f, true}, RollCase{0.0f, 0.01f, false},
                                         RollCase{100.0f, 100.0f, true},
                                         RollCase{50.0f, 50.0f, true},
                                         RollCase{50.0f, 50.5f, false}));

// With the shared random source, a chance of 100 always fires and a chance of 0 (short of a
// draw of exactly 0) never does.
TEST_F(EnemySpeedBoosterTest, TheRealRollFiresAlwaysAtAHundredAndNotAtZero) {
    std::vector<EnemyXZMover*> sure, never;
    for (int i = 0; i < 8; ++i) sure.push_back(Walker(100.0f, false));
    for (int i = 0; i < 8; ++i) never.push_back(Walker(0.0f, false));
    UntilTrigger(*sure.front());
    Frames(1);
    for (EnemyXZMover* mover : sure) EXPECT_FLOAT_EQ(mover->speedBoostMultiplier, 2.0f);
    for (EnemyXZMover* mover : never) EXPECT_FLOAT_EQ(mover->speedBoostMultiplier, 1.0f);
}

// The reset is bound to the booster: an enemy destroyed while boosted leaves nothing behind to
// run; a booster without a mover does nothing at all.
TEST_F(EnemySpeedBoosterTest, AGoneEnemyDropsItsResetAndNoMoverDoesNothing) {
    SetRollBooster::roll = 0.0f;
    EnemyXZMover& mover = *Walker(100.0f);
    Walker(100.0f, true, false);
    Frames(1);
    UntilTrigger(mover);
    Frames(1);
    ASSERT_FLOAT_EQ(mover.speedBoostMultiplier, 2.0f);
    engine::Destroy(&mover.sceneObject());
    Run(1.0f);
    EXPECT_EQ(SetRollBooster::rolls, 1);
    EXPECT_TRUE(Problems().empty());
}

}  // namespace
