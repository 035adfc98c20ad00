/*
 * Checks what happens to running effects when their target dies, is deactivated or is destroyed,
 * or when the effect component alone is removed. Each test starts an effect, interrupts it, then
 * runs frames well past its normal end to see which completions still arrive. Death and
 * deactivation let the completion run and undo the effect, while destruction drops it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "combat/DamageEffectKnockback.hpp"
#include "combat/DamageEffectSlow.hpp"
#include "engine/core/Scene.hpp"
#include "tests/combat/EffectsTestSupport.hpp"

namespace effects_test {
namespace {

class DamageEffectLifetimeTest : public EffectsFixture {};

TEST_F(DamageEffectLifetimeTest, DeathEndsVisualsAndDisablesEffectsWhileCompletionsStillRun) {
    engine::Ref<engine::SceneObject> made;
    const engine::ObjectTemplate visual{"Frost", [&](engine::SceneObject& root) { made = &root; }};
    engine::SceneObject* holder = nullptr;
    ProbeMover* mover = nullptr;
    Target target = SpawnTarget([&](engine::SceneObject& root) {
        mover = &root.AddComponent<ProbeMover>();
        auto& slow = root.AddComponent<DamageEffectSlow>();
        slow.effect = &assets.slowKind;
        holder = &root.CreateChild("Holder");
        slow.effectVFXHolder = &holder->transform();
    });
    auto* slow = target.object->GetComponent<DamageEffectSlow>();
    DamageEffectType chill = assets.Type(assets.slowKind);
    chill.effectVFX = &visual;
    int ends = 0;
    target.controller->OnDamageEffectEnd.Add([&] { ++ends; });

    target.controller->DoDamageEffect({}, &chill, 0.5f, 1.0f, 1, &assets.player);
    ASSERT_TRUE(made);
    // 500 damage is far above the target's health, so it dies while the slow still has its full
    // second to go.
    target.health->DoDamage(500.0f, nullptr, &assets.player, nullptr);
    EXPECT_FALSE(slow->enabled());
    EXPECT_FALSE(holder->active());
    // The visual object and its list entry end separately: the object is gone after the next
    // frame, the entry goes with the completion at 1 s.
    EXPECT_EQ(slow->effectVFXs.size(), 1u);  // kept until its completion
    Frames(1);
    EXPECT_FALSE(made);

    Frames(3);
    EXPECT_EQ(slow->EffectStack(), 0);
    EXPECT_TRUE(slow->effectVFXs.empty());
    EXPECT_EQ(slow->CurrentEffectValue(), 0.0f);
    // The dead target gets its speed back as well, since the completion undoes the slow even on a
    // disabled component.
    EXPECT_EQ(mover->speedMultiplier, 1.0f);
    EXPECT_TRUE(target.controller->AppliedEffectStack().empty());
    EXPECT_EQ(ends, 1);
}

TEST_F(DamageEffectLifetimeTest, CompletionsRunForInactiveTargetsButNotForDestroyedOnes) {
    const DamageEffectType slow = assets.Type(assets.slowKind);
    std::vector<int> ends;
    // The first round deactivates the target, the second destroys it, which gives the expected 1
    // and 0.
    for (int destroy = 0; destroy < 2; ++destroy) {
        Target target = SpawnTarget([&](engine::SceneObject& root) {
            root.AddComponent<ProbeMover>();
            root.AddComponent<DamageEffectSlow>().effect = &assets.slowKind;
        });
        int ended = 0;
        target.object->GetComponent<DamageEffectSlow>()->ApplyEffect(
            {}, &slow, 0.5f, 0.5f, 1, nullptr, {}, [&ended] { ++ended; });
        if (destroy)
            engine::Destroy(target.object);
        else
            target.object->SetActive(false);
        // One second is twice the effect's length. It also ensures that no callback is pending
        // when ended, captured by reference, goes out of scope.
        Frames(4);
        ends.push_back(ended);
    }
    EXPECT_EQ(ends, (std::vector<int>{1, 0}));
}

TEST_F(DamageEffectLifetimeTest, KnockbackDestroyedMidPushNeverReleasesTheLock) {
    app->SetFrameStep(kFine);
    Target target = SpawnTarget([&](engine::SceneObject& root) {
        root.AddComponent<ProbeMover>();
        root.AddComponent<LockingSensor>();
        root.AddComponent<DamageEffectKnockback>().effect = &assets.knockbackKind;
    });
    auto* sensor = target.object->GetComponent<LockingSensor>();
    sensor->Lock(*target.health);
    int unlocks = 0;
    sensor->OnTargetUnlocked.Add([&] { ++unlocks; });
    auto* knockback = target.object->GetComponent<DamageEffectKnockback>();
    int ended = 0;
    const DamageEffectType push = assets.Type(assets.knockbackKind);
    knockback->ApplyEffect({-1.0f, 0.0f, 0.0f}, &push, 2.0f, 1.0f, 1, nullptr, {},
                           [&] { ++ended; });
    // Five fine frames are about 0.08 s, well before the push settles at 0.25 s.
    Frames(5);
    // Removes just the knockback component; the sensor lives on, so its lock can still be
    // inspected.
    engine::Destroy(knockback);
    // Forty more frames add 0.625 s, far beyond the moment when an undisturbed push would have
    // released the lock.
    Frames(40);
    EXPECT_EQ(unlocks, 0);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(sensor->locked());
}

}  // namespace
}  // namespace effects_test
