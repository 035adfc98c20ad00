/*
 * Drives a SensorAttacker frame by frame against a sensor whose list the tests edit by hand, and
 * checks when each listed damageable is hit and when its timer is dropped. The fixture puts sensor
 * and attacker on one object. Enter and Leave change the list, Frames lets the attacker act on it,
 * and damageables made by Timed write each hit into the shared log. A list change shows its effect
 * only once a frame has run.
 */
#include "combat/weapons/SensorAttacker.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "tests/combat/weapons/WeaponTestSupport.hpp"

namespace {

using targeting_test::Build;
using targeting_test::TestStat;
using weapons_test::ListSensor;
using Lines = std::vector<std::string>;

class SensorAttackerTest : public weapons_test::WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        // A quarter second is exact in binary, so four frames make exactly one second and the
        // expected times need no tolerance.
        app->SetFrameStep(0.25f);
        engine::SceneObject& object = Build("Blade", {}, [&](engine::SceneObject& root) {
            root.AddComponent<ListSensor>();
            auto& attacker = root.AddComponent<SensorAttacker>();
            attacker.teamData = &players;
            attacker.damagePerHitStat = &damage;
        });
        blade = object.GetComponent<SensorAttacker>();
        sensor = object.GetComponent<ListSensor>();
    }

    // The handler outlives this call, so it captures the name by value. The time goes through a
    // default stream, and expected lines must be formatted the same way to compare equal.
    Damageable& Timed(const std::string& name) {
        Damageable& target = Target(name, {});
        target.OnDamaged.Add([this, name](Damageable*, const DamageType*, const TeamData*, float) {
            std::ostringstream at;
            at << name << " " << engine::Time::time();
            hits.push_back(at.str());
        });
        return target;
    }
    // Appends at the end, so the order of entering is the order of hits within one frame.
    void Enter(Damageable& target) { sensor->listed.emplace_back(&target); }
    void Leave(Damageable& target) { std::erase(sensor->listed, engine::Ref<Damageable>(target)); }

    TestStat damage{"Contact", 5.0f};
    SensorAttacker* blade = nullptr;
    ListSensor* sensor = nullptr;
    Lines hits;
};

TEST_F(SensorAttackerTest, HitsAtOnceThenEverySecondTimingEachDamageableOnItsOwn) {
    Damageable& first = Timed("first");
    Damageable& second = Timed("second");
    const double t0 = engine::Time::time();
    auto at = [t0](const char* name, double offset) {
        std::ostringstream line;
        line << name << " " << t0 + offset;
        return line.str();
    };
    Enter(first);
    // First is hit at 0.25 and next at 1.25. It leaves after 2.0, before its hit at 2.25, and
    // re-enters after 2.5, so the hit at 2.75 shows that leaving dropped the old timer.
    Frames(2);  // 0.25, 0.5
    Enter(second);
    Frames(6);  // up to 2.0
    Leave(first);
    Frames(2);  // 2.25, 2.5
    Enter(first);
    Frames(1);  // 2.75

    // Back in contact, first is hit at once, after second, which stayed listed before it.
    EXPECT_EQ(hits, (Lines{at("first", 0.25), at("second", 0.75), at("first", 1.25),
                           at("second", 1.75), at("second", 2.75), at("first", 2.75)}));
    // Three hits of 5 each.
    EXPECT_EQ(first.CurrentHealth(), 85.0f);
    EXPECT_EQ(second.CurrentHealth(), 85.0f);
}

TEST_F(SensorAttackerTest,
       AtAHundredAndTwentyFramesASecondTheNextHitComesOnTheHundredAndTwentieth) {
    // 1/120 has no exact float value, so summed steps could drift past the one-second mark. The
    // second hit must still land on frame 121, neither earlier nor later.
    app->SetFrameStep(1.0f / 120.0f);
    Damageable& target = Timed("target");
    Enter(target);
    Frames(1);
    EXPECT_EQ(hits.size(), 1u);
    Frames(119);
    EXPECT_EQ(hits.size(), 1u);
    Frames(1);
    EXPECT_EQ(hits.size(), 2u);
}

TEST_F(SensorAttackerTest, ATimedDamageableHoldsOneDeathSubscriptionForAsLongAsItIsTimed) {
    Damageable& target = Target("Target", {});
    const int before = target.OnHealthEnd.Count();
    for (int visit = 0; visit < 3; ++visit) {
        Enter(target);
        Frames(1);
        EXPECT_EQ(target.OnHealthEnd.Count(), before + 1);
        Leave(target);
        Frames(1);
        EXPECT_EQ(target.OnHealthEnd.Count(), before);
    }
    EXPECT_EQ(blade->TimedCount(), 0u);

    // Health running out takes the timer and its subscription, even while still listed.
    Enter(target);
    Frames(1);
    // No frame runs before the checks, so the timer must go within this call.
    target.DoDamage(1000.0f, nullptr, &players, nullptr);
    EXPECT_EQ(blade->TimedCount(), 0u);
    EXPECT_EQ(target.OnHealthEnd.Count(), before);

    // The attacker's going takes back what it holds.
    target.SetStartHealth(100.0f);
    Frames(1);
    EXPECT_EQ(target.OnHealthEnd.Count(), before + 1);
    engine::Destroy(&blade->sceneObject());
    Frames(1);
    EXPECT_EQ(target.OnHealthEnd.Count(), before);
}

TEST_F(SensorAttackerTest, AHitThatEndsHealthForgetsTheDamageableAndHitsTheRestInOrder) {
    Damageable& weak = Timed("weak");
    // Equal to the damage of one hit, so the first hit ends it at exactly 0 while strong still
    // waits its turn in the same frame.
    weak.SetCurrentHealth(5.0f);
    Damageable& strong = Timed("strong");
    Enter(weak);
    Enter(strong);
    Frames(1);
    EXPECT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].rfind("weak", 0), 0u);
    EXPECT_EQ(hits[1].rfind("strong", 0), 0u);
    EXPECT_EQ(weak.CurrentHealth(), 0.0f);
    EXPECT_EQ(blade->TimedCount(), 1u);
    EXPECT_TRUE(Problems().empty());
}

}  // namespace
