/*
 * Runs damage over time, instant kill, knockback, slow and stun on spawned targets and checks the
 * hits, motion, visuals and stack counts they leave. A test gives SpawnTarget a callback that adds
 * the components, starts the effect through the controller's DoDamageEffect or the component's own
 * ApplyEffect, then advances whole frames and compares. Frames last 0.25 s, except in the
 * knockback tests, which switch to a finer step. Event handlers write into fixture members such as
 * hits, unlockedAtFrame and calls, so a test that reuses them for several targets resets them in
 * between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/DamageEffectDamageOverTime.hpp"
#include "combat/DamageEffectInstaKill.hpp"
#include "combat/DamageEffectKnockback.hpp"
#include "combat/DamageEffectSlow.hpp"
#include "combat/DamageEffectStun.hpp"
#include "combat/EffectsFx.hpp"
#include "combat/SpriteVFXController.hpp"
#include "engine/anim/AnimationStatePlayer.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "tests/combat/EffectsTestSupport.hpp"

namespace effects_test {
namespace {

class DamageEffectKindsTest : public EffectsFixture {
protected:
    // Seconds since `start`, for each hit the target took, and its health after it.
    struct Hit {
        float at;
        float amount;
        float health;
        // Compares floats exactly. That works because the expected times, amounts and healths,
        // such as 0.5 and 97.5, have exact binary forms.
        bool operator==(const Hit&) const = default;
    };
    // Subscribes a handler that appends to hits and keeps a reference to the target, which must
    // therefore outlive its last hit. Health is read inside the handler, so the expected values
    // rely on OnDamaged firing after the health has been lowered.
    void RecordHits(Damageable& target, double start) {
        target.OnDamaged.Add([this, start, &target](Damageable*, const DamageType*,
                                                    const TeamData* from, float amount) {
            EXPECT_EQ(from, &assets.player);
            hits.push_back({static_cast<float>(engine::Time::timePrecise() - start), amount,
                            target.CurrentHealth()});
        });
    }

    // A damage-over-time kind dealing in the player's name, with its sprite fade on a child.
    DamageEffectDamageOverTime* AddDamageOverTime(engine::SceneObject& root) {
        auto& dot = root.AddComponent<DamageEffectDamageOverTime>();
        dot.effect = &assets.dotKind;
        dot.playerTeamData = &assets.player;
        root.AddComponent<EffectsFx>();
        root.CreateChild("Sprite").AddComponent<engine::SpriteRenderer>();
        return &dot;
    }

    // Grows over the whole test, whichever target was hit; clear it before recording a second
    // target.
    std::vector<Hit> hits;
};

// Needs a SpriteRenderer on the object or below it, since the lookup result is used without a null
// test.
float Fade(const engine::SceneObject& root, const char* property) {
    return root.GetComponentInChildren<engine::SpriteRenderer>()->GetFloat(property);
}

TEST_F(DamageEffectKindsTest, DamageOverTimeTicksInTheMiddleOfEachInterval) {
    Target target = SpawnTarget([&](engine::SceneObject& root) { AddDamageOverTime(root); });
    const DamageEffectType poison = assets.Type(assets.dotKind);
    const double start = engine::Time::timePrecise();
    RecordHits(*target.health, start);

    // The strength is damage per second: 10 for 2 s makes 20, dealt as four ticks of 5, one for
    // each half second.
    target.controller->DoDamageEffect({}, &poison, 10.0f, 2.0f, 1, &assets.player);
    // The fade is already set when the call returns, before a frame has run.
    EXPECT_EQ(Fade(*target.object, "_PoisonFade"), 1.0f);
    // Twelve frames are 3 s, a second more than the effect needs, so a surplus tick would show up
    // in hits.
    Frames(12);
    // After the first frame's end: 0.25, 0.75, 1.25 and 1.75 s later.
    const std::vector<Hit> expected = {
        {0.5f, 5.0f, 95.0f}, {1.0f, 5.0f, 90.0f}, {1.5f, 5.0f, 85.0f}, {2.0f, 5.0f, 80.0f}};
    EXPECT_EQ(hits, expected);
    EXPECT_EQ(Fade(*target.object, "_PoisonFade"), 0.0f);
    EXPECT_EQ(target.object->GetComponent<DamageEffectDamageOverTime>()->EffectStack(), 0);
}

TEST_F(DamageEffectKindsTest, DamageOverTimeTicksThroughTheElementalResistance) {
    Target target = SpawnTarget([&](engine::SceneObject& root) { AddDamageOverTime(root); });
    TestStat half("FireHalf", 0.5f);
    // Fire damage is multiplied by 0.5 for this target; the effect type below carries the same
    // element, which is what links the two.
    target.controller->ElementalDamageStat = {{&assets.fire, &half}};
    const DamageEffectType burn = assets.Type(assets.dotKind, &assets.fire);
    RecordHits(*target.health, engine::Time::timePrecise());

    target.controller->DoDamageEffect({}, &burn, 10.0f, 2.0f, 1, &assets.player);
    Frames(12);
    // The reported amount stays at 5 while health drops by 2.5, because the event passes the
    // damage before resistance: 100, 97.5, 95 and so on.
    const std::vector<Hit> expected = {
        {0.5f, 5.0f, 97.5f}, {1.0f, 5.0f, 95.0f}, {1.5f, 5.0f, 92.5f}, {2.0f, 5.0f, 90.0f}};
    EXPECT_EQ(hits, expected);
}

TEST_F(DamageEffectKindsTest, DamageOverTimeStopsAtDeathAndHidesItsHolderWhenItHasOne) {
    for (bool withHolder : {true, false}) {
        SCOPED_TRACE(withHolder ? "with holder" : "without holder");
        // Without this, the second round would still hold the two hits of the first.
        hits.clear();
        engine::SceneObject* holder = nullptr;
        Target target = SpawnTarget([&](engine::SceneObject& root) {
            // Ten health is used up by two ticks of 5, so death falls at 1.0 s, halfway through
            // the four ticks.
            root.GetComponent<Damageable>()->startingHealth = 10.0f;
            DamageEffectDamageOverTime* dot = AddDamageOverTime(root);
            if (withHolder) {
                holder = &root.CreateChild("Holder");
                dot->effectVFXHolder = &holder->transform();
            }
        });
        const DamageEffectType poison = assets.Type(assets.dotKind);
        RecordHits(*target.health, engine::Time::timePrecise());
        int deaths = 0;
        target.health->OnHealthEnd.Add([&](Damageable*, const TeamData*, float) { ++deaths; });

        target.controller->DoDamageEffect({}, &poison, 10.0f, 2.0f, 1, &assets.player);
        Frames(12);
        // The ticks due at 1.5 and 2.0 s must leave no entry, although the frames run on to 3 s.
        const std::vector<Hit> expected = {{0.5f, 5.0f, 5.0f}, {1.0f, 5.0f, 0.0f}};
        EXPECT_EQ(hits, expected);
        EXPECT_EQ(deaths, 1);
        auto* dot = target.object->GetComponent<DamageEffectDamageOverTime>();
        // Death disables the component, yet the checks below expect its stack count and the
        // controller's list to be emptied all the same.
        EXPECT_FALSE(dot->enabled());
        // The pending completion still ran after the death.
        EXPECT_EQ(dot->EffectStack(), 0);
        EXPECT_TRUE(target.controller->AppliedEffectStack().empty());
        if (withHolder) {
            EXPECT_FALSE(holder->active());
        }
    }
}

TEST_F(DamageEffectKindsTest, SpriteMaterialsStandInForTheVisualObject) {
    engine::Material normal("Normal");
    engine::Material glowing("Glowing");
    int visualsMade = 0;
    // Counts how often the template is built; with sprite materials in use the count has to stay
    // at zero.
    const engine::ObjectTemplate visual{"PoisonCloud",
                                        [&](engine::SceneObject&) { ++visualsMade; }};
    Target target = SpawnTarget([&](engine::SceneObject& root) {
        DamageEffectDamageOverTime* dot = AddDamageOverTime(root);
        dot->effectVFXHolder = &root.CreateChild("Holder").transform();
        auto& sprites = root.AddComponent<SpriteVFXController>();
        sprites.defaultMaterial = &normal;
        sprites.vfxMaterial = &glowing;
        sprites.useSpriteVFX = true;
        sprites.spriteRenderers = {root.GetComponentInChildren<engine::SpriteRenderer>(true)};
    });
    auto* renderer = target.object->GetComponentInChildren<engine::SpriteRenderer>();
    // The default material is in place right after spawning, before an effect has run.
    EXPECT_EQ(renderer->sharedMaterial, &normal);
    DamageEffectType poison = assets.Type(assets.dotKind);
    poison.effectVFX = &visual;
    RecordHits(*target.health, engine::Time::timePrecise());

    // Two applications overlap: the first lasts 1 s, the second 2 s. Both ask for the glowing
    // material, and whichever ends first puts the normal one back.
    target.controller->DoDamageEffect({}, &poison, 10.0f, 1.0f, 2, &assets.player);
    target.controller->DoDamageEffect({}, &poison, 10.0f, 2.0f, 2, &assets.player);
    EXPECT_EQ(renderer->sharedMaterial, &glowing);
    Frames(4);  // the first ends: back to the normal material while the second still ticks
    EXPECT_EQ(renderer->sharedMaterial, &normal);
    // Taken as a baseline, because up to here both applications were ticking. From now on just the
    // second one does, at 1.5 and 2.0 s, hence the two extra hits.
    const std::size_t ticksSoFar = hits.size();
    Frames(4);
    EXPECT_EQ(hits.size(), ticksSoFar + 2);
    EXPECT_EQ(visualsMade, 0);
    EXPECT_TRUE(target.object->GetComponent<DamageEffectDamageOverTime>()->effectVFXs.empty());
}

TEST_F(DamageEffectKindsTest, VisualObjectFollowsItsHolderAndGoesWithItsApplication) {
    // The reference turns empty once the object is destroyed, so testing it later shows whether
    // the visual is gone.
    engine::Ref<engine::SceneObject> made;
    const engine::ObjectTemplate visual{"IceShards",
                                        [&](engine::SceneObject& root) { made = &root; }};
    engine::SceneObject* holder = nullptr;
    Target target = SpawnTarget(
        [&](engine::SceneObject& root) {
            root.AddComponent<ProbeMover>();
            auto& slow = root.AddComponent<DamageEffectSlow>();
            slow.effect = &assets.slowKind;
            holder = &root.CreateChild("Holder");
            // With the target at (1, 1, 0), this offset puts the holder at (1, 3, 0) in the world,
            // where the visual is expected.
            holder->transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
            holder->transform().SetLocalScale({3.0f, 3.0f, 3.0f});
            slow.effectVFXHolder = &holder->transform();
        },
        nullptr, {1.0f, 1.0f, 0.0f});
    DamageEffectType chill = assets.Type(assets.slowKind);
    chill.effectVFX = &visual;

    target.controller->DoDamageEffect({}, &chill, 0.5f, 1.0f, 1, &assets.player);
    ASSERT_TRUE(made);
    // The visual is a root object and not a child of the holder, so it inherits neither movement
    // nor scale; both have to be copied to it.
    EXPECT_EQ(made->transform().parent(), nullptr);
    EXPECT_EQ(made->transform().position(), (engine::Vector3{1.0f, 3.0f, 0.0f}));
    EXPECT_EQ(made->transform().localScale(), (engine::Vector3{3.0f, 3.0f, 3.0f}));
    auto* slow = target.object->GetComponent<DamageEffectSlow>();
    EXPECT_EQ(slow->effectVFXs.size(), 1u);

    // The holder moves along at once as a child, to (4, 3, 0). The visual catches up when a frame
    // runs, which is why one frame passes before the check.
    target.object->transform().SetPosition({4.0f, 1.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(made->transform().position(), (engine::Vector3{4.0f, 3.0f, 0.0f}));
    // With the frame above this makes four, or 1 s, the length of the application; its end
    // destroys the visual and empties the list.
    Frames(3);
    EXPECT_FALSE(made);
    EXPECT_TRUE(slow->effectVFXs.empty());
}

TEST_F(DamageEffectKindsTest, InstantKillEmptiesHealthThroughTheGate) {
    auto addKill = [&](engine::SceneObject& root) {
        auto& kill = root.AddComponent<DamageEffectInstaKill>();
        kill.effect = &assets.killKind;
        kill.playerTeamData = &assets.player;
    };
    const DamageEffectType kill = assets.Type(assets.killKind, &assets.fire);
    // A multiplier of 0 would cancel a fire hit completely, so the kill below succeeds just
    // because its damage carries no element.
    TestStat immune("FireImmune", 0.0f);

    // The elemental multiplier is not asked: the hit has no element.
    Target enemy = SpawnTarget(addKill);
    enemy.controller->ElementalDamageStat = {{&assets.fire, &immune}};
    std::vector<const TeamData*> killers;
    enemy.health->OnHealthEnd.Add(
        [&](Damageable*, const TeamData* from, float) { killers.push_back(from); });
    enemy.controller->DoDamageEffect({}, &kill, 1.0f, 5.0f, 1, &assets.player);
    EXPECT_EQ(enemy.health->CurrentHealth(), 0.0f);
    // Comparing the whole list checks two things: death was announced once, and it was credited to
    // the player.
    EXPECT_EQ(killers, std::vector<const TeamData*>{&assets.player});

    // On the player's own side, or on an invincible target, only the 0.1 s books remain.
    Target friendly = SpawnTarget(addKill, &assets.player);
    Target guarded = SpawnTarget(addKill);
    guarded.health->SetInvincible(true, -1.0f, 1.0f);
    for (Target* target : {&friendly, &guarded}) {
        auto* component = target->object->GetComponent<DamageEffectInstaKill>();
        // Called on the component itself, past the controller. The 5 s passed here has no bearing
        // on how long the stack entry lasts.
        component->ApplyEffect({}, &kill, 1.0f, 5.0f, 1, nullptr, {}, {});
        EXPECT_EQ(target->health->CurrentHealth(), 100.0f);
        EXPECT_EQ(component->EffectStack(), 1);
    }
    // One frame of 0.25 s is longer than the 0.1 s entry, so the stack must be back at 0.
    Frames(1);
    for (Target* target : {&friendly, &guarded})
        EXPECT_EQ(target->object->GetComponent<DamageEffectInstaKill>()->EffectStack(), 0);
}

// Adds a frame counter to the fixture so that a test can name the exact frame at which a push
// peaks, settles or releases the sensor's lock. The constructor picks steps of 1/64 s, as the
// phases checked here lie closer together than one 0.25 s frame.
class KnockbackTest : public DamageEffectKindsTest {
protected:
    KnockbackTest() { app->SetFrameStep(kFine); }

    Target SpawnPushable(bool withMover, bool withSensor) {
        Target target = SpawnTarget(
            [&](engine::SceneObject& root) {
                if (withMover) root.AddComponent<ProbeMover>();
                if (withSensor) root.AddComponent<LockingSensor>();
                root.AddComponent<DamageEffectKnockback>().effect = &assets.knockbackKind;
            },
            nullptr, {3.0f, 1.0f, 0.0f});
        // Null when the sensor was left out; then nothing gets locked and unlockedAtFrame keeps
        // its -1.
        if (auto* sensor = target.object->GetComponent<LockingSensor>()) {
            sensor->Lock(*target.health);
            sensor->OnTargetUnlocked.Add([this] { unlockedAtFrame = frame; });
        }
        return target;
    }
    // `frame` names the frame being run, so handlers see it.
    void Frame() {
        ++frame;
        Frames(1);
    }
    // Takes an absolute frame number: FramesTo(12) followed by FramesTo(15) runs three more
    // frames, and a number already reached runs none.
    void FramesTo(int last) {
        while (frame < last) Frame();
    }

    int frame = 0;
    // Frames are counted from 1, so -1 can stand for a lock that was not released.
    int unlockedAtFrame = -1;
};

TEST_F(KnockbackTest, PushOvershootsThenSettlesAndReleasesTheLock) {
    Target target = SpawnPushable(true, true);
    const DamageEffectType push = assets.Type(assets.knockbackKind);
    auto* knockback = target.object->GetComponent<DamageEffectKnockback>();
    engine::Transform& body = target.object->transform();

    // The source is 2 units to the left, so a push of 2 carries the target from x = 3 to x = 5.
    // The 9 s duration is ignored in favour of the component's own knockbackTime.
    target.controller->DoDamageEffect({1.0f, 1.0f, 0.0f}, &push, 2.0f, 9.0f, 1, &assets.player);
    FramesTo(12);  // 0.1875 s
    // At this point the body is 0.2 beyond its resting place and 0.5 above the ground line, the
    // top of the hop.
    EXPECT_FLOAT_EQ(body.position().x, 5.2f);
    EXPECT_FLOAT_EQ(body.position().y, 1.5f);
    // At 0.234375 s the application is one frame short of its end, so it still counts.
    FramesTo(15);
    EXPECT_EQ(knockback->EffectStack(), 1);
    FramesTo(16);  // 0.25 s: settled, and the application (knockbackTime long) is over
    EXPECT_FLOAT_EQ(body.position().x, 5.0f);
    EXPECT_FLOAT_EQ(body.position().y, 1.0f);
    EXPECT_EQ(knockback->EffectStack(), 0);
    // The lock outlives the application: the stack is already 0 at frame 16, but release waits for
    // the shake to finish.
    FramesTo(18);  // 0.28125 s: the settling shake still runs
    EXPECT_EQ(unlockedAtFrame, -1);
    FramesTo(19);  // 0.296875 s: past 0.2875
    EXPECT_EQ(unlockedAtFrame, 19);
    EXPECT_FLOAT_EQ(body.position().x, 5.0f);
    // The shake ends where it began.
    EXPECT_NEAR(std::abs(body.localRotation().w), 1.0f, 1e-6f);
}

TEST_F(KnockbackTest, SourceOnTheTargetOnlyHops) {
    Target target = SpawnPushable(true, true);
    const DamageEffectType push = assets.Type(assets.knockbackKind);
    engine::Transform& body = target.object->transform();
    // The source differs from the target in z alone. Depth gives no push direction, so x stays at
    // 3 while the hop goes ahead as usual.
    target.controller->DoDamageEffect({3.0f, 1.0f, 5.0f}, &push, 2.0f, 1.0f, 1, &assets.player);
    FramesTo(12);
    EXPECT_FLOAT_EQ(body.position().x, 3.0f);
    EXPECT_FLOAT_EQ(body.position().y, 1.5f);
    FramesTo(16);
    EXPECT_FLOAT_EQ(body.position().x, 3.0f);
    EXPECT_FLOAT_EQ(body.position().y, 1.0f);
}

TEST_F(KnockbackTest, MissingMoverOrSensorKeepsTheBooks) {
    const DamageEffectType push = assets.Type(assets.knockbackKind);
    struct Case {
        bool mover;
        bool sensor;
        float endX;
    };
    // Without a mover the target stays at x = 3 and the lock is kept; without a sensor it travels
    // to x = 5 and there is no lock to release. The completion has to run once in both cases.
    for (const Case& c : {Case{false, true, 3.0f}, Case{true, false, 5.0f}}) {
        SCOPED_TRACE(c.mover ? "no sensor" : "no mover");
        // FramesTo compares against this counter, so a value left at 32 by the first case would
        // make the second run no frames.
        frame = 0;
        unlockedAtFrame = -1;
        Target target = SpawnPushable(c.mover, c.sensor);
        auto* knockback = target.object->GetComponent<DamageEffectKnockback>();
        int ended = 0;
        knockback->ApplyEffect({1.0f, 1.0f, 0.0f}, &push, 2.0f, 1.0f, 1, nullptr, {},
                               [&] { ++ended; });
        FramesTo(32);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(knockback->EffectStack(), 0);
        EXPECT_FLOAT_EQ(target.object->transform().position().x, c.endX);
        EXPECT_EQ(unlockedAtFrame, -1);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(DamageEffectKindsTest, SlowsAddUpAndNeverRaiseSpeedAboveNormal) {
    ProbeMover* mover = nullptr;
    Target target = SpawnTarget([&](engine::SceneObject& root) {
        mover = &root.AddComponent<ProbeMover>();
        root.AddComponent<DamageEffectSlow>().effect = &assets.slowKind;
    });
    const DamageEffectType slow = assets.Type(assets.slowKind);
    target.controller->DoDamageEffect({}, &slow, 0.3f, 1.0f, 2, &assets.player);
    target.controller->DoDamageEffect({}, &slow, 0.3f, 0.5f, 2, &assets.player);
    // Each slow subtracts its strength: 1 - 0.3 - 0.3 = 0.4. The shorter one gives its 0.3 back
    // after 0.5 s, the other after 1 s.
    EXPECT_FLOAT_EQ(mover->speedMultiplier, 0.4f);
    Frames(2);
    EXPECT_FLOAT_EQ(mover->speedMultiplier, 0.7f);
    Frames(2);
    EXPECT_EQ(mover->speedMultiplier, 1.0f);

    // Something else restored the speed meanwhile: the end still stops at 1.
    target.controller->DoDamageEffect({}, &slow, 0.3f, 1.0f, 2, &assets.player);
    // Ending the slow adds 0.3 to whatever the speed is by then; from 1.0 that would be 1.3, so
    // the result has to be capped at 1.
    mover->speedMultiplier = 1.0f;
    Frames(4);
    EXPECT_EQ(mover->speedMultiplier, 1.0f);
}

// Builds a target with a stun, a body sprite and a walking clip, and logs the calls its mover
// receives, in order. Tests read that log together with the speed multiplier to tell the end of
// one stun from the end of the last.
class StunTest : public DamageEffectKindsTest {
protected:
    Target SpawnStunnable(bool withMover, bool animate = false) {
        Target target = SpawnTarget([&](engine::SceneObject& root) {
            // The mover writes into the fixture's log, so a test with two stuns in sequence clears
            // the log between them.
            if (withMover) root.AddComponent<ProbeMover>().calls = &calls;
            auto& stun = root.AddComponent<DamageEffectStun>();
            stun.effect = &assets.stunKind;
            stun.animate = animate;
            stun.effectClip.clip = &stunned;
            stun.effectClip.fadeDuration = 0.1f;
            root.AddComponent<EffectsFx>();
            root.AddComponent<UnitController>();
            engine::SceneObject& body = root.CreateChild("Body");
            body.AddComponent<engine::SpriteRenderer>();
            body.AddComponent<engine::AnimationStatePlayer>();
            animator = &body.AddComponent<ProbeAnimator>();
        });
        clips = target.object->GetComponentInChildren<engine::AnimationStatePlayer>();
        // Starts a clip so that there is a current state whose speed the tests can read.
        clips->Play(&walk);
        return target;
    }

    engine::AnimationClip walk{"Walk", 1.0f, true};
    engine::AnimationClip stunned{"Stunned", 1.0f, true};
    CallLog calls;
    ProbeAnimator* animator = nullptr;
    engine::AnimationStatePlayer* clips = nullptr;
};

TEST_F(StunTest, OverlappingStunsResumeOnlyWhenTheLastEnds) {
    Target target = SpawnStunnable(true);
    auto* mover = target.object->GetComponent<ProbeMover>();
    const DamageEffectType stun = assets.Type(assets.stunKind);

    target.controller->DoDamageEffect({}, &stun, 1.0f, 0.5f, 2, &assets.player);
    target.controller->DoDamageEffect({}, &stun, 1.0f, 1.0f, 2, &assets.player);
    // Each stun takes a full 1 off the multiplier, and the sum may go below zero: 1 - 1 - 1 = -1.
    // This is how overlapping stuns are counted, so clamping at 0 would let the first end restore
    // movement.
    EXPECT_EQ(mover->speedMultiplier, -1.0f);
    EXPECT_TRUE(mover->frozen());
    EXPECT_EQ(clips->currentState()->speed, 0.0f);
    EXPECT_EQ(animator->freezes, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(Fade(*target.object, "_FrozenFade"), 1.0f);

    Frames(2);  // the first ends: unfrozen, yet still stopped
    // The multiplier goes from -1 to 0, so the target still stands although the mover has been
    // unfrozen.
    EXPECT_EQ(mover->speedMultiplier, 0.0f);
    EXPECT_FALSE(mover->frozen());
    EXPECT_EQ(calls, (CallLog{"Freeze", "Freeze", "Unfreeze"}));

    Frames(2);
    EXPECT_EQ(mover->speedMultiplier, 1.0f);
    // Animation speed and movement are restored just once, when the multiplier is back at 1,
    // whereas Unfreeze comes with every end.
    EXPECT_EQ(calls, (CallLog{"Freeze", "Freeze", "Unfreeze", "SetCurrentAnimationSpeed",
                              "ResumeMovement 0.100000", "Unfreeze"}));
    EXPECT_EQ(Fade(*target.object, "_FrozenFade"), 0.0f);
}

TEST_F(StunTest, EndInAttackRangeAnnouncesItAgainAndADeadTargetDoesNeither) {
    Target target = SpawnStunnable(true, true);
    auto* mover = target.object->GetComponent<ProbeMover>();
    std::vector<bool> announced;
    mover->OnWithinPlayerProximity.Add([&](bool within) { announced.push_back(within); });
    const DamageEffectType stun = assets.Type(assets.stunKind);

    target.controller->DoDamageEffect({}, &stun, 1.0f, 0.5f, 1, &assets.player);
    EXPECT_TRUE(clips->IsPlaying(&stunned));
    // Set while the stun is running, so that its end finds the player in range.
    mover->SetWithinPlayerProximity(true);
    Frames(2);
    // The start of the stun reports false, the line above reports true, and the end reports true
    // once more. The log below has no ResumeMovement, because a target in range does not walk on.
    EXPECT_EQ(announced, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(calls, (CallLog{"Freeze", "SetCurrentAnimationSpeed", "Unfreeze"}));

    calls.clear();
    target.controller->DoDamageEffect({}, &stun, 1.0f, 0.5f, 1, &assets.player);
    // Kills the target during the second stun. Its end still restores speed and unfreezes, but
    // ResumeMovement must stay out of the log.
    target.health->ForceKill();
    Frames(2);
    EXPECT_EQ(calls, (CallLog{"Freeze", "SetCurrentAnimationSpeed", "Unfreeze"}));
    EXPECT_EQ(mover->speedMultiplier, 1.0f);
}

TEST_F(StunTest, WithoutAMoverTheStunStillEnds) {
    Target target = SpawnStunnable(false);
    auto* stun = target.object->GetComponent<DamageEffectStun>();
    const DamageEffectType type = assets.Type(assets.stunKind);
    int ended = 0;
    // Goes to the component directly so that the completion callback can be counted; with no
    // mover, the clip and the animator must still be stopped.
    stun->ApplyEffect({}, &type, 1.0f, 0.5f, 1, nullptr, {}, [&] { ++ended; });
    EXPECT_EQ(clips->currentState()->speed, 0.0f);
    EXPECT_EQ(animator->freezes, std::vector<float>{0.5f});
    Frames(2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(stun->EffectStack(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace effects_test
