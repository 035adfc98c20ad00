/*
 * Checks the sounds, particle bursts, haptic pulses, scale punches and object removal that follow
 * damage, healing and death. SpawnUnit builds a unit with its clips and burst template set, and a
 * test then hits, heals or kills it and inspects what is playing in the scene. Bursts and pulses
 * pile up over a test, so later counts include those of earlier units.
 */
#include "combat/DamageableFeedback.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/Damageable.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/tween/Tween.hpp"
#include "tests/combat/CombatSceneFixture.hpp"

namespace {

using combat_test::CombatSceneFixture;
using combat_test::kStep;
using combat_test::Named;
using engine::HapticPattern;

const engine::ObjectTemplate kDeathBurst{
    "DeathBurst", [](engine::SceneObject& root) { root.AddComponent<engine::ParticleSystem>(); }};

class DamageableFeedbackTest : public CombatSceneFixture {
protected:
    // The scene goes first: its sounds still name the clips below.
    ~DamageableFeedbackTest() override { app.reset(); }
    void SetUp() override { LoadBattle(); }

    // A unit at (3, 0, 0) of scale 2 with its feedback; `configure` sets the feedback's fields.
    Damageable& SpawnUnit(const std::function<void(DamageableFeedback&)>& configure = {}) {
        return Spawn<Damageable>("Unit", 100.0f, &players, [&](Damageable& d) {
            d.transform().SetPosition({3.0f, 0.0f, 0.0f});
            d.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
            // Refers to the unit spawned last. The defaults are filled in first, so that configure
            // can override them.
            feedback = &d.sceneObject().AddComponent<DamageableFeedback>();
            feedback->damageClip = &hitClip;
            feedback->deathClip = &deathClip;
            feedback->deathParticle = &kDeathBurst;
            if (configure) configure(*feedback);
        });
    }
    std::vector<engine::ParticleSystem*> Bursts() {
        std::vector<engine::ParticleSystem*> found;
        app->scenes().activeScene()->FindComponents(found);
        return found;
    }
    // Damage comes from the enemy team, while units belong to the players.
    void Hit(Damageable& d, float amount) { d.DoDamage(amount, nullptr, &enemies, nullptr); }

    const TeamData players = Named<TeamData>("Players");
    const TeamData enemies = Named<TeamData>("Enemies");
    engine::AudioClip hitClip{"Hit", 0.5f};
    engine::AudioClip deathClip{"Death", 0.5f};
    DamageableFeedback* feedback = nullptr;
};

TEST_F(DamageableFeedbackTest, AHitPlaysTheDamageClipAtTheObjectWithARandomPitch) {
    Damageable& unit = SpawnUnit();
    // The shared generator and a local one get the same seed, so the pitch can be predicted. It
    // has to be the first number drawn after seeding; another draw before it would break the
    // match.
    engine::Random::Seed(5u);
    engine::RandomGenerator expected(5u);

    Hit(unit, 10.0f);

    const std::vector<engine::AudioSource*> playing = Playing();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0]->clip, &hitClip);
    EXPECT_EQ(playing[0]->pitch, expected.Range(0.9f, 1.1f));
    EXPECT_EQ(playing[0]->transform().position(), (engine::Vector3{3.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(played().empty());

    // Without a clip, a hit is silent.
    Damageable& quiet = SpawnUnit([](DamageableFeedback& f) { f.damageClip = nullptr; });
    // Lets the first unit's clip run out: 0.5 s at the lowest pitch of 0.9 takes about 0.56 s, so
    // what plays afterwards could come just from the silent unit.
    app->Advance(1.0f);
    Hit(quiet, 10.0f);
    EXPECT_TRUE(Playing().empty());
}

TEST_F(DamageableFeedbackTest, AHealStopsTheScaleTweensAndPunchesFromTheStartScale) {
    Damageable& unit = SpawnUnit();
    engine::Tween::Scale(unit.transform(), 5.0f, 2.0f);
    app->Advance(1.0f);
    ASSERT_NE(unit.transform().localScale(), (engine::Vector3{2.0f, 2.0f, 2.0f}));

    // The unit has taken no damage, so the punch does not depend on health actually being
    // regained.
    unit.DoHeal(5.0f);
    EXPECT_EQ(unit.transform().localScale(), (engine::Vector3{2.0f, 2.0f, 2.0f}));
    // It swings for 0.15 s and comes back to rest; the old scale tween stays dead.
    bool swung = false;
    app->SetFrameStep(0.03125f);
    // Six frames of 0.03125 s make 0.1875 s, enough to see the 0.15 s punch begin and end.
    for (int frame = 0; frame < 6; ++frame) {
        app->Step(0.03125f);
        swung = swung || unit.transform().localScale() != engine::Vector3{2.0f, 2.0f, 2.0f};
    }
    EXPECT_TRUE(swung);
    EXPECT_EQ(unit.transform().localScale(), (engine::Vector3{2.0f, 2.0f, 2.0f}));
    // The old tween had a second left; had it survived, the scale would have moved off 2 by now.
    app->Advance(2.0f);
    EXPECT_EQ(unit.transform().localScale(), (engine::Vector3{2.0f, 2.0f, 2.0f}));
}

TEST_F(DamageableFeedbackTest, DeathPlaysItsClipBurstAndPulseHidesAtOnceAndDestroysLater) {
    Damageable& unit = SpawnUnit();
    engine::Ref<Damageable> ref(unit);
    engine::SceneObject& holder = unit.sceneObject().CreateChild("Vfx");
    holder.transform().SetPosition({3.0f, 4.0f, 5.0f});
    feedback->VFXHolder = engine::Ref<engine::Transform>(holder.transform());

    Hit(unit, 100.0f);

    const std::vector<engine::AudioSource*> playing = Playing();
    ASSERT_EQ(playing.size(), 2u);
    // The killing blow is also a hit, so its clip comes first and the death clip second.
    EXPECT_EQ(playing[1]->clip, &deathClip);
    const std::vector<engine::ParticleSystem*> bursts = Bursts();
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->transform().position(), (engine::Vector3{3.0f, 4.0f, 5.0f}));
    // The burst has no parent, so hiding the unit in the same call does not hide the burst.
    EXPECT_EQ(bursts[0]->transform().parent(), nullptr);
    EXPECT_EQ(played(), (std::vector<HapticPattern>{HapticPattern::MediumImpact}));
    EXPECT_FALSE(unit.sceneObject().active());

    // Stops one step short of the 3 s delay, so the next step pins down the moment of destruction.
    app->Advance(3.0f - kStep);
    EXPECT_TRUE(ref);
    app->Step(kStep);
    EXPECT_FALSE(ref);
}

TEST_F(DamageableFeedbackTest, WithoutADelayTheObjectGoesAtTheEndOfTheFrame) {
    Damageable& unit = SpawnUnit([](DamageableFeedback& f) { f.destroyDelay = 0.0f; });
    engine::Ref<Damageable> ref(unit);

    Hit(unit, 100.0f);
    // With no delay the unit is not hidden first; it stays active until the frame ends and is then
    // destroyed.
    EXPECT_TRUE(unit.sceneObject().active());
    // Without a holder the burst rises one unit above the object.
    ASSERT_EQ(Bursts().size(), 1u);
    EXPECT_EQ(Bursts()[0]->transform().position(), (engine::Vector3{3.0f, 1.0f, 0.0f}));
    app->Step(kStep);
    EXPECT_FALSE(ref);
}

TEST_F(DamageableFeedbackTest, ADyingObjectDiesOnceButAKeptOneAnswersEveryDeath) {
    // Killed twice in one frame on its way out: one clip, one burst, one pulse, one destroy.
    Damageable& now = SpawnUnit([](DamageableFeedback& f) { f.destroyDelay = 0.0f; });
    Hit(now, 100.0f);
    now.ForceKill();
    EXPECT_EQ(Playing().size(), 2u);  // the hit and one death
    EXPECT_EQ(Bursts().size(), 1u);
    EXPECT_EQ(played().size(), 1u);
    app->Step(kStep);

    // Woken again while its delayed destruction waits, it does not die again nor live longer.
    Damageable& later = SpawnUnit();
    engine::Ref<Damageable> laterRef(later);
    later.ForceKill();
    // One of the three seconds passes here and two more below. The object is gone after exactly
    // those, so the second kill did not restart the delay.
    app->Advance(1.0f);
    later.sceneObject().SetActive(true);
    later.ForceKill();
    // One burst from the unit before and one from this one; the second kill added none and did not
    // hide the object again either.
    EXPECT_EQ(Bursts().size(), 2u);
    EXPECT_EQ(played().size(), 2u);
    EXPECT_TRUE(later.sceneObject().active());
    app->Advance(2.0f);
    EXPECT_FALSE(laterRef);

    // Kept objects play their death every time.
    Damageable& kept = SpawnUnit([](DamageableFeedback& f) { f.destroyOnDeath = false; });
    kept.ForceKill();
    kept.ForceKill();
    // Two earlier bursts plus one for each of these kills.
    EXPECT_EQ(Bursts().size(), 4u);
    EXPECT_EQ(played().size(), 4u);
    EXPECT_TRUE(kept.sceneObject().active());
}

}  // namespace
