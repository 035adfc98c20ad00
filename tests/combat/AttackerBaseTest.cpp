/*
 * Steps a battle scene on a fixed clock and checks when an attacker becomes ready, when its attack
 * executes, and how cooldown values, disabling, destruction and a stopped clock affect both. The
 * attacker under test fires by itself while armed. The fixture builds it with a chosen cooldown
 * setup and subscribes to its two events, which append name, event and time to one shared log.
 * Tests compare that log or poll the ready flag.
 */
#include "combat/AttackerBase.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "combat/StatNoModifier.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "framework/stats/Stat.hpp"
#include "tests/combat/CombatSceneFixture.hpp"
#include "tests/combat/TargetingTestSupport.hpp"

namespace {

using combat_test::CombatSceneFixture;
using combat_test::kStep;
using targeting_test::Build;
using targeting_test::TestStat;
using Lines = std::vector<std::string>;

// Attacks as soon as it is ready while armed, as the simple item attackers do.
class ArmedAttacker : public AttackerBase {
public:
    // Switched off, the ready flag stays up for a test to poll. While armed, the attack follows in
    // the same update and takes the flag down again before the frame returns.
    bool armed = true;
    void OnUpdate() override {
        // The base update comes first because it raises the flag; an attack then falls in the
        // frame in which the flag appears.
        AttackerBase::OnUpdate();
        if (armed && IsAttackTime()) Attack();
    }
};

// Logged and expected times both pass through this formatting, so they can be compared as text.
std::string At(double seconds) {
    std::ostringstream out;
    out << seconds;
    return out.str();
}

class AttackerBaseTest : public CombatSceneFixture {
protected:
    void SetUp() override { LoadBattle(); }

    enum class Cooldown { FromStat, NoModifier, ModifierWithoutStat };

    ArmedAttacker& Attacker(const std::string& name, Cooldown cooldown = Cooldown::FromStat) {
        engine::SceneObject& object = Build(name, {}, [&](engine::SceneObject& root) {
            auto& attacker = root.AddComponent<ArmedAttacker>();
            attacker.attackDelay = 0.5f;
            // Leaves the attacker's cooldown reference unset. ModifierWithoutStat goes one step
            // further and sets the reference, but to a modifier whose own stat is missing.
            if (cooldown == Cooldown::NoModifier) return;
            auto& modifier = root.AddComponent<StatNoModifier>();
            if (cooldown == Cooldown::FromStat) modifier.stat = &cooldownStat;
            attacker.cooldownStat = engine::Ref<StatModifierBase>(modifier);
        });
        auto& attacker = *object.GetComponent<ArmedAttacker>();
        // The name is captured by value, since the handlers outlive this call and its parameter.
        attacker.OnAttackReady.Add([this, name] { Note(name + " ready"); });
        attacker.OnAttacked.Add([this, name] { Note(name + " attacked"); });
        return attacker;
    }
    void Note(const std::string& what) { events.push_back(what + " " + At(engine::Time::time())); }
    void Frame() { app->Step(kStep); }

    TestStat cooldownStat{"Cooldown", 2.0f};
    Lines events;
};

TEST_F(AttackerBaseTest, ReadyEveryCooldownAndEachAttackExecutesAfterItsDelay) {
    const double spawned = engine::Time::time();
    Attacker("bow");
    while (events.empty()) Frame();
    const double first = engine::Time::time();
    // The random phase puts the first ready flag within one cooldown of the start.
    EXPECT_GT(first, spawned);
    // The extra step is there because a flag is raised on a frame, which can come up to one step
    // after the phase runs out.
    EXPECT_LE(first, spawned + 2.0 + kStep);
    // Five seconds cover the flags at +2 and +4 and the execution at +4.5, but not the next flag
    // at +6.
    app->Advance(5.0f);

    EXPECT_EQ(events, (Lines{"bow ready " + At(first), "bow attacked " + At(first + 0.5),
                             "bow ready " + At(first + 2.0), "bow attacked " + At(first + 2.5),
                             "bow ready " + At(first + 4.0), "bow attacked " + At(first + 4.5)}));
}

TEST_F(AttackerBaseTest, TheNextReadyFlagCountsFromThePreviousFlagNotFromTheAttack) {
    ArmedAttacker& bow = Attacker("bow");
    bow.armed = false;
    while (!bow.IsAttackTime()) Frame();
    const double ready = engine::Time::time();
    app->Advance(0.75f);
    EXPECT_TRUE(bow.IsAttackTime());  // it waits for its targets as long as it takes
    bow.armed = true;
    Frame();
    EXPECT_FALSE(bow.IsAttackTime());
    // The ready event carries the time of the attack, not of the flag: nothing was logged while
    // the bow waited. Its execution is still half a second away, so no second entry exists yet.
    EXPECT_EQ(events, (Lines{"bow ready " + At(ready + 1.0)}));

    bow.armed = false;
    while (!bow.IsAttackTime()) Frame();
    // The attack came at ready + 1, so counting from it would give ready + 3.
    EXPECT_EQ(engine::Time::time(), ready + 2.0);
}

TEST_F(AttackerBaseTest, AttackersOfOneCooldownStartAtDifferentPhases) {
    // Fine frames, so that nearby phases do not fall into one frame.
    app->SetFrameStep(1.0f / 128.0f);
    ArmedAttacker& first = Attacker("first");
    ArmedAttacker& second = Attacker("second");
    first.armed = second.armed = false;
    Frame();
    const float a = first.NormalizedProgress();
    const float b = second.NormalizedProgress();
    EXPECT_NE(a, b);
    for (float progress : {a, b}) {
        EXPECT_GE(progress, 0.0f);
        EXPECT_LT(progress, 1.0f);
    }
    // Zero means not seen yet; the first flag time of each attacker is kept.
    double readyFirst = 0.0, readySecond = 0.0;
    while (readyFirst == 0.0 || readySecond == 0.0) {
        app->StepFrames(1);
        if (first.IsAttackTime() && readyFirst == 0.0) readyFirst = engine::Time::time();
        if (second.IsAttackTime() && readySecond == 0.0) readySecond = engine::Time::time();
    }
    EXPECT_NE(readyFirst, readySecond);
}

TEST_F(AttackerBaseTest, WithoutACooldownAnAttackerIsReadyEveryFrame) {
    struct Row {
        const char* name;
        Cooldown cooldown;
        float statValue;
    };
    const Row rows[] = {
        {"no cooldown stat", Cooldown::NoModifier, 2.0f},
        {"a modifier without a stat", Cooldown::ModifierWithoutStat, 2.0f},
        {"a cooldown of 0", Cooldown::FromStat, 0.0f},
        {"a negative cooldown", Cooldown::FromStat, -1.0f},
        {"a cooldown that is not a number", Cooldown::FromStat, std::nanf("")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        cooldownStat.currentValue = row.statValue;
        ArmedAttacker& attacker = Attacker("gun", row.cooldown);
        // Without a delay the execution lands in the same frame as the ready event, which makes
        // two events per frame.
        attacker.attackDelay = 0.0f;
        Frame();
        // Drops the first frame's events, so that the count covers exactly the four frames that
        // follow.
        events.clear();
        app->StepFrames(4);
        EXPECT_EQ(events.size(), 8u);  // ready and attacked in each of the four frames
        EXPECT_EQ(attacker.NormalizedProgress(), 1.0f);
        // The editor's rate stays a finite number.
        attacker.OnValidate();
        EXPECT_EQ(attacker.attackRate, 2.0f);
        // Every row reuses one log, so the old attacker must be gone before the next one is
        // counted.
        engine::Destroy(&attacker.sceneObject());
        Frame();
    }
}

TEST_F(AttackerBaseTest, TheEditorRateFollowsTheCooldown) {
    cooldownStat.currentValue = 4.0f;
    ArmedAttacker& attacker = Attacker("bow");
    EXPECT_EQ(attacker.GetCooldown(), 4.0f);
    attacker.OnValidate();
    // The rate is one over the cooldown: 1 / 4 = 0.25.
    EXPECT_EQ(attacker.attackRate, 0.25f);
}

TEST_F(AttackerBaseTest, APendingExecutionRunsForADisabledAttackerButNeverForADestroyedOne) {
    ArmedAttacker& disabled = Attacker("disabled");
    ArmedAttacker& destroyed = Attacker("destroyed");
    double disabledAt = 0.0, destroyedAt = 0.0;
    // Both handlers act between the ready event and the execution due 0.5 s later, while that
    // execution is pending.
    disabled.OnAttackReady.Add([&] {
        disabledAt = engine::Time::time();
        disabled.SetEnabled(false);
    });
    destroyed.OnAttackReady.Add([&] {
        destroyedAt = engine::Time::time();
        engine::Destroy(&destroyed.sceneObject());
    });
    // Long enough for any phase: ready after 2.25 s at the latest, executed by 2.75 s.
    app->Advance(3.0f);

    Lines ofDisabled, ofDestroyed;
    // The random phases decide whose events come first, so the log is split by name prefix before
    // comparing.
    for (const std::string& event : events)
        (event.rfind("disabled", 0) == 0 ? ofDisabled : ofDestroyed).push_back(event);
    // A single ready entry also shows that the disabled attacker starts no further cycle.
    EXPECT_EQ(ofDisabled, (Lines{"disabled ready " + At(disabledAt),
                                 "disabled attacked " + At(disabledAt + 0.5)}));
    EXPECT_EQ(ofDestroyed, (Lines{"destroyed ready " + At(destroyedAt)}));
}

TEST_F(AttackerBaseTest, AStoppedClockHoldsTheCycleAndThePendingExecution) {
    ArmedAttacker& bow = Attacker("bow");
    while (events.empty()) Frame();
    engine::Time::SetTimeScale(0.0f);
    app->Advance(5.0f);
    EXPECT_EQ(events.size(), 1u);
    engine::Time::SetTimeScale(1.0f);
    // Exactly the attack delay: the held execution lands now, while the next flag is still 1.5 s
    // away.
    app->Advance(0.5f);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_FALSE(bow.IsAttackTime());
}

}  // namespace
