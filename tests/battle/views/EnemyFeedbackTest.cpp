/*
 * Plays hits, deaths, status effects and fades on small enemies built in code and checks what
 * shows on screen: number popups, sprite tints, materials and positions. The fixture loads the
 * battle, and Enemy assembles a sprite enemy whose health and effect components raise the events
 * the feedback listens to. A test then causes an event, steps whole frames and compares colours or
 * transforms with the values due at that moment. Popups collect in a shared list that keeps
 * growing until a test clears it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/views/EnemyFeedback.hpp"
#include "battle/views/EnemyFeedback2D.hpp"
#include "combat/DamageEffectController.hpp"
#include "combat/DamageType.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "framework/records/LevelVisualData.hpp"
#include "tests/combat/CombatSceneFixture.hpp"

namespace {

// A sixteenth of a second, which a float holds exactly, so frame sums carry no rounding error and
// 16 frames are 1 s. A delay that is no multiple of it ends on the next frame: 0.4 s is 6.4 frames
// and takes 7.
constexpr float kFrame = 0.0625f;

using combat_test::Named;

class EnemyFeedbackTest : public combat_test::CombatSceneFixture {
protected:
    EnemyFeedbackTest() {
        // One damage stat of 20: the level's damage range is 10 to 30.
        LoadBattle();
        app->SetFrameStep(kFrame);
    }

    // A sprite enemy: its health and effects on the root, the feedback on the body sprite, and a
    // second sprite below.
    EnemyFeedback2D& Enemy(bool tintOnHit, const LevelVisualData* visual = nullptr) {
        levelManager->levelVisualData = visual;
        engine::SceneObject& root = app->scenes().activeScene()->CreateObject("Enemy");
        // Kept inactive until the fields are filled, so the feedback doesn't start without its
        // shadow or tint setting.
        root.SetActive(false);
        root.transform().SetPosition({1.0f, 2.0f, 0.0f});
        health = &root.AddComponent<Damageable>();
        health->teamData = &enemies;
        effects = &root.AddComponent<DamageEffectController>();
        engine::SceneObject& body = root.CreateChild("Body");
        bodySprite = &body.AddComponent<engine::SpriteRenderer>();
        hatSprite = &body.CreateChild("Hat").AddComponent<engine::SpriteRenderer>();
        shadow = &root.CreateChild("Shadow");
        auto& feedback = body.AddComponent<EnemyFeedback2D>();
        feedback.tintOnHit = tintOnHit;
        feedback.blobShadow = engine::Ref<engine::SceneObject>(shadow);
        root.SetActive(true);
        Frames(1);  // started
        return feedback;
    }
    void Frames(int count) { app->StepFrames(count); }
    // The hat hangs under the body, so checking both shows that a tint reaches child sprites too.
    void ExpectTints(engine::Color color) {
        EXPECT_EQ(bodySprite->color, color);
        EXPECT_EQ(hatSprite->color, color);
    }

    TeamData enemies = Named<TeamData>("Enemies");
    Damageable* health = nullptr;
    DamageEffectController* effects = nullptr;
    engine::SpriteRenderer* bodySprite = nullptr;
    engine::SpriteRenderer* hatSprite = nullptr;
    engine::SceneObject* shadow = nullptr;
};

TEST_F(EnemyFeedbackTest, DamageNumbersShowTheWholeHitColouredByItsStrength) {
    Enemy(false);
    engine::Sprite icon;
    DamageType critical = Named<DamageType>("Critical");
    critical.damageIcon = &icon;
    struct Case {
        float dmg;
        const DamageType* type;
        std::string text;
        float strength;
        engine::Color color;
    };
    // Strength is the hit's place in the range, (damage - 10) / 20, held between 0 and 1: 20 gives
    // 0.5, 4 would give -0.3 and becomes 0, 45 would give 1.75 and becomes 1. The colour runs from
    // red at 0 to blue at 1.
    const Case cases[] = {
        {20.0f, nullptr, "20", 0.5f, {0.5f, 0.0f, 0.5f, 1.0f}},  // the average: the middle
        {10.0f, &critical, "10", 0.0f, engine::Color::red()},    // half of it
        {4.0f, nullptr, "4", 0.0f, engine::Color::red()},        // below: clamped
        {30.0f, nullptr, "30", 1.0f, engine::Color::blue()},     // one and a half
        {45.0f, nullptr, "45", 1.0f, engine::Color::blue()},
    };
    for (const Case& c : cases) {
        // Refilled for each case, as the five hits add up to 109 and would otherwise use up more
        // than the 100 points.
        health->SetCurrentHealth(100.0f);
        popups.clear();
        health->DoDamage(c.dmg, c.type, nullptr, nullptr);
        ASSERT_EQ(popups.size(), 1u) << c.dmg;
        const combat_test::Popup& popup = popups[0];
        EXPECT_EQ(popup.text, c.text);
        EXPECT_EQ(popup.icon, c.type ? &icon : nullptr);
        EXPECT_FLOAT_EQ(popup.strength, c.strength) << c.dmg;
        EXPECT_EQ(popup.color, c.color) << c.dmg;
        EXPECT_EQ(popup.position, (engine::Vector3{1.0f, 3.0f, 0.0f}));
    }
    popups.clear();
    // The text drops the fraction and does not round to 13, while the strength uses the full
    // damage: 2.9 / 20 = 0.145.
    health->DoDamage(12.9f, nullptr, nullptr, nullptr);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].text, "12");
    EXPECT_NEAR(popups[0].strength, 0.145f, 1e-5f);
}

TEST_F(EnemyFeedbackTest, AnEmptyDamageRangeGivesStrengthZero) {
    // The constructor has already loaded a battle with the stat, and the flag only counts for a
    // new load. The old application is therefore torn down before its successor is built, and the
    // frame step has to be set again on the new one.
    withDamageStat = false;
    app.reset();
    app = std::make_unique<engine::Application>();
    LoadBattle();
    app->SetFrameStep(kFrame);
    Enemy(false);
    health->DoDamage(50.0f, nullptr, nullptr, nullptr);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].strength, 0.0f);
    EXPECT_EQ(popups[0].color, engine::Color::red());
}

TEST_F(EnemyFeedbackTest, HitTintsEverySpriteAndTheDefaultTintComesBack) {
    LevelVisualData visual = Named<LevelVisualData>("Night");
    visual.defaultEnemyOverlayTint = {0.25f, 0.5f, 0.75f, 0.5f};
    Enemy(true, &visual);
    // The default is set before the sprites are gathered: it shows through the restore.
    ExpectTints(engine::Color::white());
    // With the frame stepped in Enemy this makes 7, or 0.4375 s, just past the 0.4 s after which a
    // tint is restored.
    Frames(6);
    ExpectTints(visual.defaultEnemyOverlayTint);
    health->DoDamage(5.0f, nullptr, nullptr, nullptr);
    ExpectTints({1.0f, 0.0f, 0.0f, 1.0f});
    Frames(6);
    ExpectTints({1.0f, 0.0f, 0.0f, 1.0f});
    Frames(1);  // 0.4 s later
    ExpectTints(visual.defaultEnemyOverlayTint);
}

TEST_F(EnemyFeedbackTest, WithoutHitTintOnlyStatusEffectsTintAndNoVisualDataMeansClear) {
    EnemyFeedback2D& feedback = Enemy(false);
    Frames(7);
    const engine::Color clear{0.0f, 0.0f, 0.0f, 0.0f};
    EXPECT_EQ(feedback.DefaultTintColor(), clear);
    ExpectTints(clear);
    // The hit leaves the tint alone because tintOnHit is off; the effect events raised below
    // change it at once, with no frame in between.
    health->DoDamage(5.0f, nullptr, nullptr, nullptr);
    ExpectTints(clear);
    const engine::Color frost{0.0f, 0.5f, 1.0f, 1.0f};
    effects->OnDamageEffectStart.Raise(frost, 0.5f);
    ExpectTints(frost);
    effects->OnDamageEffectEnd.Raise();
    ExpectTints(clear);
}

TEST_F(EnemyFeedbackTest, DisablingAndEnablingLeavesOneSubscriptionToEachEvent) {
    EnemyFeedback2D& feedback = Enemy(true);
    // Taken as a baseline because other listeners may sit on the health events. On the effect
    // events the feedback is the sole listener, so those are compared with 1.
    const int damaged = health->OnDamaged.Count();
    const int ended = health->OnHealthEnd.Count();
    for (int i = 0; i < 2; ++i) {
        feedback.SetEnabled(false);
        feedback.SetEnabled(true);
    }
    EXPECT_EQ(health->OnDamaged.Count(), damaged);
    EXPECT_EQ(health->OnHealthEnd.Count(), ended);
    EXPECT_EQ(effects->OnDamageEffectStart.Count(), 1);
    EXPECT_EQ(effects->OnDamageEffectEnd.Count(), 1);
    health->DoDamage(5.0f, nullptr, nullptr, nullptr);
    EXPECT_EQ(popups.size(), 1u);
    feedback.SetEnabled(false);
    EXPECT_EQ(effects->OnDamageEffectStart.Count(), 0);
    health->DoDamage(5.0f, nullptr, nullptr, nullptr);
    EXPECT_EQ(popups.size(), 1u);
}

TEST_F(EnemyFeedbackTest, DeathShrinksTheShadowAndFadesTheBodyAfterAPause) {
    LevelVisualData visual = Named<LevelVisualData>("Day");
    visual.defaultEnemyOverlayTint = {0.25f, 0.5f, 0.75f, 0.5f};
    Enemy(false, &visual);
    // Lets the default tint settle first, so the body's alpha starts its fade from 0.5.
    Frames(7);
    health->ForceKill();
    Frames(2);
    EXPECT_EQ(shadow->transform().localScale(), engine::Vector3::zero());
    // 30 frames after the kill the body is halfway through the fade: 0.5 * (1 - 0.125 / 0.25) =
    // 0.25. The hat keeps its 0.5, since the fade leaves child sprites alone.
    Frames(28);  // 1.75 s, then 2 frames of the 0.25 s fade
    EXPECT_NEAR(bodySprite->color.a, 0.25f, 1e-4f);
    EXPECT_EQ(hatSprite->color.a, 0.5f);
    Frames(2);
    EXPECT_EQ(bodySprite->color.a, 0.0f);
}

TEST_F(EnemyFeedbackTest, FadeInTurnsTheBodyFromTransparentToOpaque) {
    EnemyFeedback2D& feedback = Enemy(false);
    feedback.FadeIn(0.5f);
    // Read from the _Color property, where FadeIn writes, and not from the sprite's color field.
    // The alpha goes from 0 to 1 over 8 frames, so 4 of them give 0.5.
    EXPECT_EQ(bodySprite->GetColor("_Color"), (engine::Color{1.0f, 1.0f, 1.0f, 0.0f}));
    Frames(4);
    EXPECT_NEAR(bodySprite->GetColor("_Color").a, 0.5f, 1e-5f);
    Frames(4);
    EXPECT_EQ(bodySprite->GetColor("_Color"), engine::Color::white());
    EXPECT_FALSE(hatSprite->HasColor("_Color"));
}

TEST_F(EnemyFeedbackTest, ArenaFeedbackFlashesTheHurtMaterialAndSinksOnDeath) {
    engine::Material normal("Normal"), hurt("Hurt"), dead("Dead");
    engine::SceneObject& root = app->scenes().activeScene()->CreateObject("Arena");
    root.SetActive(false);
    root.transform().SetPosition({0.0f, 0.0f, 4.0f});
    Damageable& enemyHealth = root.AddComponent<Damageable>();
    enemyHealth.teamData = &enemies;
    auto& mesh = root.CreateChild("Mesh").AddComponent<engine::SkinnedMeshRenderer>();
    mesh.sharedMaterial = &normal;
    auto& hat = root.CreateChild("Hat").AddComponent<engine::MeshRenderer>();
    engine::SceneObject& holder = root.CreateChild("Feedback");
    auto& feedback = holder.AddComponent<EnemyFeedback>();
    feedback.bodyMesh = engine::Ref<engine::SkinnedMeshRenderer>(mesh);
    feedback.hurtMaterial = &hurt;
    feedback.deadMaterial = &dead;
    feedback.hatMesh = engine::Ref<engine::MeshRenderer>(hat);
    feedback.height = 2.0f;
    root.SetActive(true);
    Frames(1);

    enemyHealth.DoDamage(20.0f, nullptr, nullptr, nullptr);
    EXPECT_EQ(mesh.sharedMaterial, &hurt);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].position, (engine::Vector3{0.0f, 2.0f, 4.0f}));
    EXPECT_EQ(popups[0].strength, 0.5f);
    // 0.0625 s is still within the 0.1 s flash; the next frame makes 0.125 s and ends it.
    Frames(1);
    EXPECT_EQ(mesh.sharedMaterial, &hurt);
    Frames(1);  // 0.1 s
    EXPECT_EQ(mesh.sharedMaterial, &normal);

    enemyHealth.ForceKill();
    EXPECT_EQ(mesh.sharedMaterial, &dead);
    // The hat loses its parent, so its fall is its own and doesn't follow the body's shrinking.
    EXPECT_EQ(hat.transform().parent(), nullptr);
    Frames(8);
    EXPECT_NEAR(hat.transform().position().y, -1.5f, 1e-4f);
    // 32 frames since the kill make 2 s. By then the hat object is gone and the root has sunk one
    // unit straight down.
    Frames(24);  // 1 s, then 1 s of shrinking and sinking
    EXPECT_EQ(app->scenes().activeScene()->FindObject("Hat"), nullptr);
    EXPECT_NEAR(root.transform().position().y, -1.0f, 1e-4f);
    EXPECT_NEAR(root.transform().position().z, 4.0f, 1e-4f);
}

}  // namespace
