/*
 * Checks how a target's effect controller scales elemental hits and effects with stat-backed
 * multipliers, which applications it refuses, how effects stack and run out, and when tint events
 * fire. The weapon's controller is checked for the same multiplier lookup and for its bonus over
 * effects already on a target. Tests attach effect components while the target is being spawned,
 * fill the multiplier lists, apply hits or effects and then step frames; a duration of 0.25 s is
 * over after one frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "combat/DamageEffectSlow.hpp"
#include "combat/WeaponDamageEffectController.hpp"
#include "tests/combat/EffectsTestSupport.hpp"

namespace effects_test {
namespace {

class DamageEffectControllerTest : public EffectsFixture {};

TEST_F(DamageEffectControllerTest, ElementalMultiplierIsTheFirstEntryOfTheElement) {
    Target target = SpawnTarget();
    TestStat half("FireHalf", 0.5f);
    TestStat two("FireTwo", 2.0f);
    TestStat three("FireThree", 3.0f);
    // Not a number falls back to a multiplier of 1, and the warning checked at the end names this
    // stat.
    TestStat broken("FireBroken", std::numeric_limits<float>::quiet_NaN());
    struct Case {
        std::vector<ElementalDamageMultiplier> entries;
        const DamageElement* element;
        float expected;
    };
    // The first entry of the element decides alone. With 2 and 3 both listed for fire the answer
    // is 2, neither 3 nor their product 6. An entry without a stat also ends the search: it counts
    // as 1, and the 3 behind it is not reached.
    const std::vector<Case> cases = {
        {{}, &assets.fire, 1.0f},
        {{{&assets.fire, &half}}, &assets.fire, 0.5f},
        {{{&assets.fire, &half}}, &assets.ice, 1.0f},
        {{{&assets.fire, &two}, {&assets.fire, &three}}, &assets.fire, 2.0f},
        {{{&assets.ice, &three}, {&assets.fire, &two}}, &assets.fire, 2.0f},
        {{{&assets.fire, nullptr}, {&assets.fire, &three}}, &assets.fire, 1.0f},
        {{{&assets.fire, &broken}}, &assets.fire, 1.0f},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        target.controller->ElementalDamageStat = cases[i].entries;
        EXPECT_EQ(target.controller->GetElementalMultiplier(cases[i].element), cases[i].expected)
            << "case " << i;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'FireBroken' is not a finite number"));
}

TEST_F(DamageEffectControllerTest, ResistanceOfZeroMakesImmuneAndAHalfHalvesTheLoss) {
    Target target = SpawnTarget();
    TestStat immune("FireImmune", 0.0f);
    TestStat half("IceHalf", 0.5f);
    target.controller->ElementalDamageStat = {{&assets.fire, &immune}, {&assets.ice, &half}};
    std::vector<float> reported;
    int updates = 0;
    target.health->OnDamaged.Add([&](Damageable*, const DamageType*, const TeamData*, float hit) {
        reported.push_back(hit);
    });
    target.health->OnHealthUpdate.Add([&] { ++updates; });

    target.health->DoDamage(30.0f, nullptr, &assets.player, &assets.fire);
    EXPECT_EQ(target.health->CurrentHealth(), 100.0f);
    // A multiplier of 0 stops the hit before any listener hears of it, so immunity shows neither
    // as a hit of 0 nor as a health update.
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(updates, 0);

    target.health->DoDamage(30.0f, nullptr, &assets.player, &assets.ice);
    // Half of 30 is lost, 100 - 15 = 85, while listeners are told the hit before resistance, 30.
    EXPECT_EQ(target.health->CurrentHealth(), 85.0f);
    EXPECT_EQ(reported, std::vector<float>{30.0f});

    // Without an entry for the element the hit lands in full.
    target.controller->ElementalDamageStat.clear();
    target.health->DoDamage(30.0f, nullptr, &assets.player, &assets.fire);
    // The full 30 comes off the remaining 85.
    EXPECT_EQ(target.health->CurrentHealth(), 55.0f);
}

TEST_F(DamageEffectControllerTest, EffectMultiplierTakesTheFirstKindEntryAndItsElement) {
    Target target = SpawnTarget();
    TestStat half("SlowHalf", 0.5f);
    TestStat iceHalf("SlowIceHalf", 0.5f);
    TestStat ignored("SlowAgain", 3.0f);
    TestStat stunFire("StunFire", 0.25f);
    // Each entry holds a kind, a list of multipliers per element, and a stat for the kind as a
    // whole. The second slow entry must stay without effect: its 3 would show in each of the slow
    // results.
    const std::vector<DamageEffectMultiplier> entries = {
        {&assets.slowKind, {{&assets.ice, &iceHalf}}, &half},
        {&assets.slowKind, {}, &ignored},
        {&assets.stunKind, {{&assets.fire, &stunFire}}, nullptr},
    };
    target.controller->DamageEffectStat = entries;
    // Gets the same entries as the target's controller, because both must give the same answer for
    // each type.
    auto& weapon = target.object->AddComponent<WeaponDamageEffectController>();
    weapon.DamageEffectStat = entries;

    struct Case {
        DamageEffectType type;
        float expected;
    };
    // The result is the kind's stat times the element's. Slow with ice gives 0.5 * 0.5 = 0.25;
    // slow with fire finds no element entry and keeps 0.5. Stun has no stat of its own, which
    // counts as 1, so fire gives 1 * 0.25 and ice gives 1. Knockback has no entry at all and stays
    // at 1.
    const std::vector<Case> cases = {
        {assets.Type(assets.slowKind, &assets.ice), 0.25f},
        {assets.Type(assets.slowKind, &assets.fire), 0.5f},
        {assets.Type(assets.slowKind), 0.5f},
        {assets.Type(assets.stunKind, &assets.fire), 0.25f},
        {assets.Type(assets.stunKind, &assets.ice), 1.0f},
        {assets.Type(assets.knockbackKind), 1.0f},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(target.controller->GetEffectMultiplier(&cases[i].type), cases[i].expected)
            << "case " << i;
        EXPECT_EQ(weapon.GetEffectMultiplier(&cases[i].type), cases[i].expected) << "case " << i;
    }
    // True because entries exist; none of these stats is 0.
    EXPECT_TRUE(target.controller->HasImmunityStats());
    target.controller->DamageEffectStat.clear();
    EXPECT_FALSE(target.controller->HasImmunityStats());
}

TEST_F(DamageEffectControllerTest, ResistanceScalesBothValueAndDuration) {
    // Filled in by the callback while the target is spawned, and valid from then on.
    ProbeMover* mover = nullptr;
    Target target = SpawnTarget([&](engine::SceneObject& root) {
        mover = &root.AddComponent<ProbeMover>();
        root.AddComponent<DamageEffectSlow>().effect = &assets.slowKind;
    });
    TestStat half("SlowHalf", 0.5f);
    TestStat iceHalf("SlowIceHalf", 0.5f);
    target.controller->DamageEffectStat = {{&assets.slowKind, {{&assets.ice, &iceHalf}}, &half}};
    const DamageEffectType iceSlow = assets.Type(assets.slowKind, &assets.ice);
    const DamageEffectType fireSlow = assets.Type(assets.slowKind, &assets.fire);

    // A quarter of 0.8 for a quarter of 2 s.
    target.controller->DoDamageEffect({}, &iceSlow, 0.8f, 2.0f, 5, &assets.player);
    // The ice slow arrives as 0.8 * 0.25 = 0.2 and leaves a speed of 1 - 0.2 = 0.8. It lasts 2 *
    // 0.25 = 0.5 s, which is two frames: still slowed after the first, restored after the second.
    EXPECT_FLOAT_EQ(mover->speedMultiplier, 0.8f);
    Frames(1);
    EXPECT_FLOAT_EQ(mover->speedMultiplier, 0.8f);
    Frames(1);
    EXPECT_EQ(mover->speedMultiplier, 1.0f);

    // Half of 0.8 for half of 2 s.
    target.controller->DoDamageEffect({}, &fireSlow, 0.8f, 2.0f, 5, &assets.player);
    // The fire slow has just the kind's 0.5: a value of 0.4 leaves 0.6, and 1 s makes four frames.
    EXPECT_FLOAT_EQ(mover->speedMultiplier, 0.6f);
    Frames(3);
    EXPECT_FLOAT_EQ(mover->speedMultiplier, 0.6f);
    Frames(1);
    EXPECT_EQ(mover->speedMultiplier, 1.0f);
}

TEST_F(DamageEffectControllerTest, StackLimitRefusesAFullStackUntilOneEnds) {
    RecordingEffect* effect = nullptr;
    SpawnTarget([&](engine::SceneObject& root) {
        effect = &root.AddComponent<RecordingEffect>();
        effect->effect = &assets.slowKind;
    });
    const DamageEffectType slow = assets.Type(assets.slowKind);
    int applied = 0;
    int ended = 0;
    // Calls the effect component directly, without the controller, and allows three at once. The
    // two callbacks count the applications that were accepted and those that ran out.
    auto apply = [&](float duration) {
        effect->ApplyEffect(
            {}, &slow, 1.0f, duration, 3, nullptr, [&] { ++applied; }, [&] { ++ended; });
    };
    apply(0.25f);
    apply(1.0f);
    apply(1.0f);
    apply(1.0f);  // refused: three are running
    // The refused fourth call runs no callback, so the count stops at three.
    EXPECT_EQ(applied, 3);
    EXPECT_EQ(effect->EffectStack(), 3);
    // The values of the running applications add up: 1 + 1 + 1.
    EXPECT_EQ(effect->CurrentEffectValue(), 3.0f);

    Frames(1);  // the short one ends
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(effect->EffectStack(), 2);
    // The place freed by the short application can be taken again at once.
    apply(1.0f);
    EXPECT_EQ(applied, 4);
    EXPECT_EQ(effect->EffectStack(), 3);

    Frames(4);
    // One ended earlier and three end here. The refused call has no end either, otherwise this
    // would be five.
    EXPECT_EQ(ended, 4);
    EXPECT_EQ(effect->EffectStack(), 0);
    EXPECT_EQ(effect->CurrentEffectValue(), 0.0f);

    // A maximum stack of 0 refuses everything.
    effect->ApplyEffect({}, &slow, 1.0f, 1.0f, 0, nullptr, [&] { ++applied; }, {});
    EXPECT_EQ(applied, 4);
    EXPECT_EQ(effect->EffectStack(), 0);
}

TEST_F(DamageEffectControllerTest, StackPowerScalesEachFurtherApplication) {
    RecordingEffect* effect = nullptr;
    Target target = SpawnTarget([&](engine::SceneObject& root) {
        effect = &root.AddComponent<RecordingEffect>();
        effect->effect = &assets.slowKind;
        // Each application already running multiplies a new one by this power, in value and in
        // duration. From 4 for 1 s the second becomes 2 for 0.5 s and the third 1 for 0.25 s.
        effect->effectStackPower = 0.5f;
    });
    const DamageEffectType slow = assets.Type(assets.slowKind);
    for (int i = 0; i < 3; ++i)
        target.controller->DoDamageEffect({}, &slow, 4.0f, 1.0f, 3, &assets.player);
    ASSERT_EQ(effect->applied.size(), 3u);
    EXPECT_EQ(effect->applied[0].value, 4.0f);
    EXPECT_EQ(effect->applied[0].duration, 1.0f);
    EXPECT_EQ(effect->applied[1].value, 2.0f);
    EXPECT_EQ(effect->applied[1].duration, 0.5f);
    EXPECT_EQ(effect->applied[2].value, 1.0f);
    EXPECT_EQ(effect->applied[2].duration, 0.25f);
    // The sum of what was really applied: 4 + 2 + 1.
    EXPECT_EQ(effect->CurrentEffectValue(), 7.0f);

    // They end shortest first: 0.25, 0.5 and 1 s.
    std::vector<float> values;
    for (int frame = 0; frame < 4; ++frame) {
        Frames(1);
        values.push_back(effect->CurrentEffectValue());
    }
    // After the first frame the 1 is gone, 7 - 1 = 6. After the second the 2 is gone as well,
    // which leaves 4. Nothing ends in the third, and the fourth ends the first application.
    EXPECT_EQ(values, (std::vector<float>{6.0f, 4.0f, 4.0f, 0.0f}));
    // The controller's own list must empty together with the effect's stack.
    EXPECT_EQ(target.controller->AppliedEffectStack().size(), 0u);
}

TEST_F(DamageEffectControllerTest, RefusedApplicationsRunNoCallback) {
    RecordingEffect* effect = nullptr;
    Target target = SpawnTarget([&](engine::SceneObject& root) {
        effect = &root.AddComponent<RecordingEffect>();
        effect->effect = &assets.slowKind;
    });
    const DamageEffectType slow = assets.Type(assets.slowKind);
    const DamageEffectType stun = assets.Type(assets.stunKind);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    // The target is on the enemy team, so a hitter of that team is refused. The calls below use
    // the player's team, so that each of them is refused for its own reason.
    target.controller->DoDamageEffect({}, &slow, 1.0f, 1.0f, 5, &assets.enemy);   // own team
    target.controller->DoDamageEffect({}, &stun, 1.0f, 1.0f, 5, &assets.player);  // no kind
    target.controller->DoDamageEffect({}, nullptr, 1.0f, 1.0f, 5, &assets.player);
    target.controller->DoDamageEffect({}, &slow, 0.0f, 1.0f, 5, &assets.player);
    target.controller->DoDamageEffect({}, &slow, 1.0f, -1.0f, 5, &assets.player);
    target.controller->DoDamageEffect({}, &slow, nan, 1.0f, 5, &assets.player);
    target.controller->DoDamageEffect({}, &slow, 1.0f, inf, 5, &assets.player);
    TestStat immune("SlowImmune", 0.0f);
    // A multiplier of 0 refuses the effect altogether; it is not applied with a value of 0.
    target.controller->DamageEffectStat = {{&assets.slowKind, {}, &immune}};
    target.controller->DoDamageEffect({}, &slow, 1.0f, 1.0f, 5, &assets.player);
    EXPECT_TRUE(effect->applied.empty());
    EXPECT_TRUE(target.controller->AppliedEffectStack().empty());
    // Eight calls were refused but two warnings logged, so most refusals are silent.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is not a finite number"));

    // A direct application does not compare teams and is not tracked by the hub.
    target.controller->DamageEffectStat.clear();
    // Empty callbacks are accepted here, and so is the missing team.
    effect->ApplyEffect({}, &slow, 1.0f, 1.0f, 5, nullptr, {}, {});
    EXPECT_EQ(effect->applied.size(), 1u);
    EXPECT_TRUE(target.controller->AppliedEffectStack().empty());

    // A dead target takes no effect; so does a target on the hitter's team of none.
    target.health->ForceKill();
    target.controller->DoDamageEffect({}, &slow, 1.0f, 1.0f, 5, &assets.player);
    Target teamless = SpawnTarget(
        [&](engine::SceneObject& root) {
            root.GetComponent<Damageable>()->teamData = nullptr;
            root.AddComponent<RecordingEffect>().effect = &assets.slowKind;
        },
        nullptr);
    // Both sides have no team, which counts as the same team.
    teamless.controller->DoDamageEffect({}, &slow, 1.0f, 1.0f, 5, nullptr);
    EXPECT_TRUE(teamless.object->GetComponent<RecordingEffect>()->applied.empty());
    // A hitter with a team may affect a target without one.
    teamless.controller->DoDamageEffect({}, &slow, 1.0f, 1.0f, 5, &assets.player);
    EXPECT_EQ(teamless.object->GetComponent<RecordingEffect>()->applied.size(), 1u);
    // Still the one direct application from above: the call on the dead target added nothing.
    EXPECT_EQ(effect->applied.size(), 1u);
}

TEST_F(DamageEffectControllerTest, TintStartsWithTheFirstTintedEffectAndEndsWithTheLast) {
    // One component per kind, so that three types can run side by side on the target.
    Target target = SpawnTarget([&](engine::SceneObject& root) {
        root.AddComponent<RecordingEffect>().effect = &assets.slowKind;
        root.AddComponent<RecordingEffect>().effect = &assets.stunKind;
        root.AddComponent<RecordingEffect>().effect = &assets.dotKind;
    });
    std::vector<std::string> events;
    target.controller->OnDamageEffectStart.Add([&](engine::Color tint, float weight) {
        // The red channel is enough to tell the tints apart: 1 for the red type, 0.5 for the grey
        // one.
        events.push_back("start " + std::to_string(tint.r) + " " + std::to_string(weight));
    });
    target.controller->OnDamageEffectEnd.Add([&] { events.push_back("end"); });

    DamageEffectType red = assets.Type(assets.slowKind);
    red.effectOverlayTint = {1.0f, 0.0f, 0.0f, 1.0f};
    red.effectOverlayTextureWeight = 0.25f;
    // Forced but without a tint of its own, so it raises no start event while still holding the
    // tint state.
    DamageEffectType forcedPlain = assets.Type(assets.stunKind);
    forcedPlain.forceEffectTint = true;
    DamageEffectType forcedGrey = assets.Type(assets.dotKind);
    forcedGrey.forceEffectTint = true;
    forcedGrey.effectOverlayTint = {0.5f, 0.5f, 0.5f, 1.0f};

    // The same tinted type twice: one start, and the end only after the second ends.
    target.controller->DoDamageEffect({}, &red, 1.0f, 0.25f, 5, &assets.player);
    target.controller->DoDamageEffect({}, &red, 1.0f, 0.5f, 5, &assets.player);
    EXPECT_EQ(target.controller->AppliedEffectStack().size(), 2u);
    EXPECT_TRUE(target.controller->HasAppliedOverlayTint());
    Frames(1);
    // The first application has ended, but the second of the same type still runs, so no end is
    // reported.
    EXPECT_EQ(events, (std::vector<std::string>{"start 1.000000 0.250000"}));
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"start 1.000000 0.250000", "end"}));
    events.clear();

    // An untinted forced type counts as tinted: a tinted type does not start its tint over it
    // unless it is forced itself.
    target.controller->DoDamageEffect({}, &forcedPlain, 1.0f, 1.0f, 5, &assets.player);
    EXPECT_TRUE(events.empty());
    target.controller->DoDamageEffect({}, &red, 1.0f, 0.5f, 5, &assets.player);
    EXPECT_TRUE(events.empty());
    target.controller->DoDamageEffect({}, &forcedGrey, 1.0f, 0.75f, 5, &assets.player);
    // The grey type is forced and therefore starts its tint over the plain one. The second number
    // is the weight it carries without one being set here.
    EXPECT_EQ(events, (std::vector<std::string>{"start 0.500000 0.500000"}));
    Frames(3);  // red and grey have ended; the forced plain one still runs
    // Two tinted effects ended without an end event, because the forced plain one still counts as
    // tinted.
    EXPECT_EQ(events.size(), 1u);
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"start 0.500000 0.500000", "end"}));
    EXPECT_FALSE(target.controller->HasAppliedOverlayTint());
}

TEST_F(DamageEffectControllerTest, WeaponBonusOverTheDistinctTypesOnTheTarget) {
    Target target = SpawnTarget([&](engine::SceneObject& root) {
        root.AddComponent<RecordingEffect>().effect = &assets.stunKind;
        root.AddComponent<RecordingEffect>().effect = &assets.dotKind;
    });
    TestStat freezeBonus("FreezeBonus", 1.5f);
    TestStat poisonBonus("PoisonBonus", 2.0f);
    auto& weapon = target.object->AddComponent<WeaponDamageEffectController>();
    weapon.DamageEffectStat = {{&assets.stunKind, {}, &freezeBonus},
                               {&assets.dotKind, {}, &poisonBonus}};
    // No controller and a controller without effects both give the neutral 1, in either mode.
    EXPECT_EQ(weapon.GetEffectMultiplier(nullptr, true), 1.0f);
    EXPECT_EQ(weapon.GetEffectMultiplier(target.controller, true), 1.0f);
    EXPECT_EQ(weapon.GetEffectMultiplier(target.controller, false), 1.0f);

    const DamageEffectType freeze = assets.Type(assets.stunKind, &assets.ice);
    const DamageEffectType poison = assets.Type(assets.dotKind);
    target.controller->DoDamageEffect({}, &freeze, 1.0f, 1.0f, 5, &assets.player);
    // Applied twice to show that the bonus goes by distinct type: the stack holds three entries,
    // but the freeze bonus counts once.
    target.controller->DoDamageEffect({}, &freeze, 1.0f, 1.0f, 5, &assets.player);
    target.controller->DoDamageEffect({}, &poison, 1.0f, 1.0f, 5, &assets.player);
    ASSERT_EQ(target.controller->AppliedEffectStack().size(), 3u);
    // With true the bonuses multiply: 1.5 * 2 = 3. Counting the second freeze too would give 4.5.
    // The freeze type's ice element changes nothing, as its entry lists no elements.
    EXPECT_EQ(weapon.GetEffectMultiplier(target.controller, true), 3.0f);
    // With false they are not multiplied: the result is a single bonus, here the larger of 1.5 and
    // 2.
    EXPECT_EQ(weapon.GetEffectMultiplier(target.controller, false), 2.0f);
}

}  // namespace
}  // namespace effects_test
