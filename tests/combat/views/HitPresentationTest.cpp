// The floating health bar and the smoke animator over a damageable.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "combat/Damageable.hpp"
#include "combat/views/FloatingHealthbar.hpp"
#include "combat/views/SmokeAnimator.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Image.hpp"
#include "tests/combat/CombatSceneFixture.hpp"
#include "tests/combat/TargetingTestSupport.hpp"

namespace {

using combat_test::CombatSceneFixture;
using combat_test::Named;
using engine::Vector3;
using targeting_test::Build;

// Notes where each hit particle appeared.
class HitMark : public engine::Component {
public:
    // Static because components made by a template take no arguments from the test; the fixture
    // points it at its own list. While it is null, marks are dropped.
    static inline std::vector<Vector3>* marks = nullptr;
    void OnCreate() override {
        if (marks) marks->push_back(transform().position());
    }
};
const engine::ObjectTemplate kHitMark{
    "HitMark", [](engine::SceneObject& root) { root.AddComponent<HitMark>(); }};

class HitPresentationTest : public CombatSceneFixture {
protected:
    HitPresentationTest() { HitMark::marks = &marks; }
    // Runs before the members and the base are torn down, so the pointer is cleared while the list
    // still exists and no mark is written to it afterwards.
    ~HitPresentationTest() override { HitMark::marks = nullptr; }
    void SetUp() override { LoadBattle(); }

    // Takes the target's health to the given value by dealing the difference: from 100 to 75 is 25
    // damage. The value should lie below the current health, or the damage would be zero or
    // negative.
    void HitTo(Damageable& target, float health) {
        target.DoDamage(target.CurrentHealth() - health, nullptr, &players, nullptr);
    }

    const TeamData enemies = Named<TeamData>("Enemies");
    const TeamData players = Named<TeamData>("Players");
    std::vector<Vector3> marks;
};

TEST_F(HitPresentationTest, TheBarStaysHiddenUntilAHitThenFollowsHealthAndHidesAtDeath) {
    engine::SceneObject& unit = Build("Unit", {}, [&](engine::SceneObject& root) {
        auto& damageable = root.AddComponent<Damageable>();
        damageable.teamData = &enemies;
        engine::SceneObject& canvas = root.CreateChild("Canvas");
        auto& fill = canvas.CreateChild("Fill").AddComponent<engine::Image>();
        auto& bar = root.AddComponent<FloatingHealthbar>();
        bar.damageable = engine::Ref<Damageable>(damageable);
        bar.canvas = engine::Ref<engine::SceneObject>(canvas);
        bar.healthFillImage = engine::Ref<engine::Image>(fill);
        bar.rotateToCamera = false;
    });
    auto& bar = *unit.GetComponent<FloatingHealthbar>();
    Damageable& health = *unit.GetComponent<Damageable>();
    app->SetFrameStep(0.05f);
    // Before the first hit the fill stands at 0, not 1, so the bar later fills upwards to the
    // health share instead of draining down to it.
    app->StepFrames(4);
    EXPECT_FALSE(bar.canvas->active());
    EXPECT_EQ(bar.healthFillImage->fillAmount, 0.0f);

    // The canvas shows within the damage call, while the fill takes 0.1 s: after one frame it is
    // between 0 and 0.75, after two it is at 0.75.
    HitTo(health, 75.0f);
    EXPECT_TRUE(bar.canvas->active());
    app->StepFrames(1);
    EXPECT_GT(bar.healthFillImage->fillAmount, 0.0f);
    EXPECT_LT(bar.healthFillImage->fillAmount, 0.75f);
    app->StepFrames(1);  // 0.1 s
    EXPECT_FLOAT_EQ(bar.healthFillImage->fillAmount, 0.75f);

    HitTo(health, 0.0f);
    EXPECT_FALSE(bar.canvas->active());
}

TEST_F(HitPresentationTest, TheBarTurnsItsFrontToTheCamera) {
    engine::SceneObject& eye = app->scenes().activeScene()->CreateObject("Camera");
    eye.SetTag(engine::Camera::kMainCameraTag);
    eye.AddComponent<engine::Camera>();
    eye.transform().SetPosition({0.0f, 10.0f, -10.0f});
    // The bar sits on the unit itself here, so the whole unit turns and its own forward axis can
    // be read. From (3, 0, 4) to (0, 10, -10) is (-3, 10, -14), so a turn about the vertical alone
    // would fall short.
    engine::SceneObject& unit = Build("Unit", {3.0f, 0.0f, 4.0f}, [&](engine::SceneObject& root) {
        auto& bar = root.AddComponent<FloatingHealthbar>();
        bar.damageable = engine::Ref<Damageable>(root.AddComponent<Damageable>());
    });
    app->StepFrames(1);
    // The front (against the forward axis) points at the camera.
    const Vector3 toCamera =
        (eye.transform().position() - unit.transform().position()).Normalized();
    const Vector3 front = unit.transform().forward() * -1.0f;
    EXPECT_NEAR(Vector3::Dot(front, toCamera), 1.0f, 1e-4f);
}

// The bar keeps its turn while nothing moves; whatever the turn depends on that changes turns
// it to the camera again in the next frame.
TEST_F(HitPresentationTest, TheBarTurnsToTheCameraAgainWhenAnythingItDependsOnChanges) {
    engine::SceneObject& eye = app->scenes().activeScene()->CreateObject("Camera");
    eye.SetTag(engine::Camera::kMainCameraTag);
    eye.AddComponent<engine::Camera>();
    eye.transform().SetPosition({0.0f, 10.0f, -10.0f});
    engine::SceneObject& unit = Build("Unit", {3.0f, 0.0f, 4.0f}, [&](engine::SceneObject& root) {
        auto& damageable = root.AddComponent<Damageable>();
        // On a child, so that moving or turning the unit shifts the bar through its parent without
        // its local transform being written.
        engine::SceneObject& holder = root.CreateChild("Bar");
        holder.transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
        holder.AddComponent<FloatingHealthbar>().damageable = engine::Ref<Damageable>(damageable);
    });
    engine::Transform& bar = *unit.transform().Find("Bar");
    auto facesCamera = [&] {
        const Vector3 toCamera = (eye.transform().position() - bar.position()).Normalized();
        return Vector3::Dot(bar.forward() * -1.0f, toCamera);
    };
    app->StepFrames(2);
    EXPECT_NEAR(facesCamera(), 1.0f, 1e-4f);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // Applied in order and never undone, so each change starts from a bar that already faces the
    // camera. The last one resets the local rotation, which leaves the bar with the unit's turn of
    // 70 degrees until the next frame.
    const std::vector<Change> changes = {
        {"the camera moves",
         [&] {
             eye.transform().SetPosition({-6.0f, 4.0f, 2.0f});
         }},
        {"the unit moves",
         [&] {
             unit.transform().SetPosition({-2.0f, 0.0f, 9.0f});
         }},
        {"the unit turns",
         [&] {
             unit.transform().SetRotation(engine::Quaternion::Euler({0.0f, 70.0f, 0.0f}));
         }},
        {"the bar is turned", [&] { bar.SetLocalRotation(engine::Quaternion::Identity()); }},
    };
    for (const Change& change : changes) {
        change.apply();
        app->StepFrames(1);
        EXPECT_NEAR(facesCamera(), 1.0f, 1e-4f) << change.what;
    }
}

class SmokeAnimatorTest : public HitPresentationTest {
protected:
    // A unit of health 100 with smoke of rate 20 below half health; its maximum is set after
    // the animator's start when `laterMaximum` is above 0, as the enemies' behaviours do.
    SmokeAnimator& Smoking(Vector3 zone, float laterMaximum = 0.0f) {
        engine::SceneObject& unit =
            Build("Unit", {1.0f, 2.0f, 3.0f}, [&](engine::SceneObject& root) {
                root.AddComponent<Damageable>().teamData = &enemies;
                auto& smoke = root.CreateChild("Smoke").AddComponent<engine::ParticleSystem>();
                smoke.emission.rateOverTime = 20.0f;
                auto& animator = root.AddComponent<SmokeAnimator>();
                animator.smokeParticleSystem = engine::Ref<engine::ParticleSystem>(smoke);
                animator.hitImpactParticleSystem = &kHitMark;
                animator.hitVfxSpawnZoneSize = zone;
            });
        // Gives the animator its start before the maximum changes; swapped, the test of the later
        // maximum would prove nothing.
        app->StepFrames(1);
        if (laterMaximum > 0.0f) unit.GetComponent<Damageable>()->SetStartHealth(laterMaximum);
        return *unit.GetComponent<SmokeAnimator>();
    }
};

TEST_F(SmokeAnimatorTest, SmokeStartsBelowTheThresholdAndThickensAsHealthFalls) {
    // An empty zone pins the hit particles to the object's position, which makes the exact
    // comparison at the end possible.
    SmokeAnimator& animator = Smoking({});
    engine::ParticleSystem& smoke = *animator.smokeParticleSystem;
    Damageable& health = *animator.GetComponent<Damageable>();
    EXPECT_FALSE(smoke.isPlaying());
    struct Row {
        float health;
        bool smoking;
        float rate;
    };
    // Below half health the rate is the lost share of 20: at 40 of 100 it is 0.6 x 20 = 12, at 10
    // it is 0.9 x 20 = 18. The last must come from the original 20, not from the 12 already
    // written, which would give 10.8. At 60 the rate is untouched.
    const Row rows[] = {{60.0f, false, 20.0f}, {40.0f, true, 12.0f}, {10.0f, true, 18.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.health);
        HitTo(health, row.health);
        EXPECT_EQ(smoke.isPlaying(), row.smoking);
        EXPECT_FLOAT_EQ(smoke.emission.rateOverTime, row.rate);
    }
    // Every hit, smoke or not, made a hit particle at the object.
    EXPECT_EQ(marks, (std::vector<Vector3>(3, Vector3(1.0f, 2.0f, 3.0f))));
}

TEST_F(SmokeAnimatorTest, HitParticlesAppearWithinTheZoneAroundTheObject) {
    SmokeAnimator& animator = Smoking({2.0f, 0.0f, 0.0f});
    Damageable& health = *animator.GetComponent<Damageable>();
    // Twenty hits of one point each, from 99 down to 80, so health stays above the smoke
    // threshold.
    for (int i = 0; i < 20; ++i) HitTo(health, 99.0f - static_cast<float>(i));
    ASSERT_EQ(marks.size(), 20u);
    float lowest = 10.0f, highest = -10.0f;
    for (const Vector3& mark : marks) {
        EXPECT_EQ(mark.y, 2.0f);
        EXPECT_EQ(mark.z, 3.0f);
        lowest = std::min(lowest, mark.x);
        highest = std::max(highest, mark.x);
    }
    // The zone is a full size centred on the object: 2 wide around x = 1 reaches from 0 to 2, and
    // its zero height and depth keep y and z fixed.
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 2.0f);
    // Twenty even draws over a length of 2 would span 1 or less only about twice in 100,000 runs.
    EXPECT_GT(highest - lowest, 1.0f);  // spread over the line, not at one point
}

TEST_F(SmokeAnimatorTest, TheShareIsOfTheMaximumSetAfterTheAnimatorStarted) {
    SmokeAnimator& animator = Smoking({}, 200.0f);
    // Measured against the former maximum of 100, a health of 90 would be well above half and give
    // no smoke.
    HitTo(*animator.GetComponent<Damageable>(), 90.0f);
    // 90 of 200 is below half: smoke at (1 - 0.45) x 20.
    EXPECT_TRUE(animator.smokeParticleSystem->isPlaying());
    EXPECT_FLOAT_EQ(animator.smokeParticleSystem->emission.rateOverTime, 11.0f);
    EXPECT_EQ(animator.StartingHealth(), 200.0f);
}

}  // namespace
