/*
 * Plays single swings of the attack visuals and checks on which frame each one lands its blow,
 * completes and returns to looping. Visual builds a body at a known rest pose and zeroes the frame
 * count, Play starts a swing whose callbacks write into notes, and Frames moves the count and the
 * application on together. An expected note thus reads "event@frame", and a moment t seconds into
 * a swing shows up on the first whole frame past 128 * t. Visual has to come before Play, or its
 * settling frame would be counted too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/animation/AttackAnimationHeadbutt.hpp"
#include "battle/animation/AttackAnimationKnockback.hpp"
#include "battle/animation/AttackAnimationPlaneShoot.hpp"
#include "battle/animation/AttackAnimationShoot.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "tests/combat/CombatSceneFixture.hpp"

namespace {

// 1/128 s: exact in binary, and no swing moment falls on a frame boundary.
constexpr float kFrame = 1.0f / 128.0f;

class AttackAnimationTest : public combat_test::CombatSceneFixture {
protected:
    AttackAnimationTest() {
        LoadBattle();
        app->SetFrameStep(kFrame);
    }
    // The time scale is static state, so the test that halves it must not leave it to the next
    // one.
    ~AttackAnimationTest() override { engine::Time::SetTimeScale(1.0f); }

    // The visual on a unit's body, at rest at (0, 0.5) scaled 2.
    template <class T>
    T& Visual() {
        engine::SceneObject& unit = app->scenes().activeScene()->CreateObject("Unit");
        engine::SceneObject& body = unit.CreateChild("Body");
        body.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
        body.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
        T& visual = body.AddComponent<T>();
        // Notes every raise, so a cancelled swing that also returned would show up as an extra
        // entry.
        visual.onReturnLooping.Add([this] { Note("return"); });
        Frames(1);  // started: every kind has its rest pose
        frame = 0;
        return visual;
    }
    void Play(IAttackVisual& visual, const std::string& tag) {
        visual.PlayAttack([this, tag] { Note(tag + " hit"); },
                          [this, tag] { Note(tag + " complete"); });
    }
    void Note(const std::string& what) { notes.push_back(what + "@" + std::to_string(frame)); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Counted before the step, so a callback that runs inside step N is stamped N.
            ++frame;
            app->Step(kFrame);
        }
    }
    // Compares without tolerance: ending merely close to the pose that Visual set is a failure.
    static void ExpectRest(const engine::Transform& body) {
        EXPECT_EQ(body.localPosition(), (engine::Vector3{0.0f, 0.5f, 0.0f}));
        EXPECT_EQ(body.localScale(), (engine::Vector3{2.0f, 2.0f, 2.0f}));
        EXPECT_EQ(body.localRotation(), engine::Quaternion::Identity());
    }

    int frame = 0;
    std::vector<std::string> notes;
};

TEST_F(AttackAnimationTest, HeadbuttLandsItsBlowAt80MsAndReturnsAt180Ms) {
    auto& visual = Visual<AttackAnimationHeadbutt>();
    Play(visual, "a");
    // Frame 7 is 0.055 s, still ahead of the blow.
    Frames(7);
    // Leaning back against the strike: facing right, a positive tilt.
    EXPECT_GT(visual.transform().localEulerAngles().z, 1.0f);
    EXPECT_LT(visual.transform().localEulerAngles().z, 6.0f);
    EXPECT_GT(visual.transform().localPosition().y, 0.5f);
    Frames(30);
    // 0.08 s is frame 10.24, 0.18 s frame 23.04.
    EXPECT_EQ(notes, (std::vector<std::string>{"a hit@11", "a complete@24", "return@24"}));
    ExpectRest(visual.transform());
}

TEST_F(AttackAnimationTest, HeadbuttFacingLeftLeansTheOtherWayAndPunchesLeft) {
    auto& visual = Visual<AttackAnimationHeadbutt>();
    visual.SetFacing(false);
    Play(visual, "a");
    Frames(7);
    // The angle reads from 0 to 360, so a lean of a few degrees below zero comes out just under
    // 360.
    const float lean = visual.transform().localEulerAngles().z;
    EXPECT_GT(lean, 354.0f);  // a small negative turn
    Frames(6);                // into the strike
    EXPECT_LT(visual.transform().localPosition().x, 0.0f);
}

TEST_F(AttackAnimationTest, ASecondSwingCancelsTheFirstButBothBlowsLand) {
    auto& visual = Visual<AttackAnimationHeadbutt>();
    Play(visual, "a");
    Frames(5);
    // Swing b starts at frame 5, so its blow falls at 5 + 10.24 = 15.24 and its end at 5 + 23.04 =
    // 28.04. The cancelled swing a keeps its blow but neither completes nor returns.
    Play(visual, "b");
    Frames(40);
    EXPECT_EQ(notes,
              (std::vector<std::string>{"a hit@11", "b hit@16", "b complete@29", "return@29"}));
    ExpectRest(visual.transform());
}

TEST_F(AttackAnimationTest, ASwingWithoutCallbacksStillRestoresAndReturns) {
    auto& visual = Visual<AttackAnimationKnockback>();
    visual.PlayAttack({}, {});
    Frames(30);
    EXPECT_EQ(notes, (std::vector<std::string>{"return@26"}));
    ExpectRest(visual.transform());
}

TEST_F(AttackAnimationTest, TheBlowKeepsUnscaledTimeWhileTheSwingSlowsDown) {
    auto& visual = Visual<AttackAnimationHeadbutt>();
    // At half scale 60 frames are 0.234 s of scaled time, enough for the whole swing.
    engine::Time::SetTimeScale(0.5f);
    Play(visual, "a");
    Frames(60);
    // 0.18 s of swing take 0.36 s: frame 46.08.
    EXPECT_EQ(notes, (std::vector<std::string>{"a hit@11", "a complete@47", "return@47"}));
}

TEST_F(AttackAnimationTest, APendingBlowIsDroppedWithItsVisual) {
    auto& visual = Visual<AttackAnimationHeadbutt>();
    Play(visual, "a");
    Frames(3);
    // Removes only the component, at 0.023 s, so the blow, the completion and the return are all
    // still due.
    engine::Destroy(&visual);
    Frames(30);
    EXPECT_EQ(notes, std::vector<std::string>{});
}

TEST_F(AttackAnimationTest, EachVisualTimesItsBlowAndItsEnd) {
    struct Case {
        std::string name;
        // Built inside the loop and not with the table, because Visual also resets the frame
        // count.
        std::function<IAttackVisual&()> make;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        // Knockback: blow at 0.09 s (11.52), end at 0.2 s (25.6).
        {"knockback",
         [this]() -> IAttackVisual& { return Visual<AttackAnimationKnockback>(); },
         {"x hit@12", "x complete@26", "return@26"}},
        // Plane: 0.025 s (3.2) and 0.15 s (19.2).
        {"plane",
         [this]() -> IAttackVisual& { return Visual<AttackAnimationPlaneShoot>(); },
         {"x hit@4", "x complete@20", "return@20"}},
        // Ground shot: 0.025 s and 0.28 s (35.84).
        {"shoot",
         [this]() -> IAttackVisual& { return Visual<AttackAnimationShoot>(); },
         {"x hit@4", "x complete@36", "return@36"}},
    };
    for (const Case& c : cases) {
        notes.clear();
        IAttackVisual& visual = c.make();
        Play(visual, "x");
        Frames(45);
        EXPECT_EQ(notes, c.expected) << c.name;
        ExpectRest(dynamic_cast<engine::Component&>(visual).transform());
        // The visual sits on the Body child, so the whole unit is reached through the root.
        engine::Destroy(&dynamic_cast<engine::Component&>(visual)
                             .sceneObject()
                             .transform()
                             .root()
                             .sceneObject());
        Frames(1);
    }
}

TEST_F(AttackAnimationTest, PlaneShotFlashesTheMuzzleAndPlaysItsSoundAtTheBlow) {
    auto& visual = Visual<AttackAnimationPlaneShoot>();
    engine::SceneObject& holder = visual.sceneObject().CreateChild("Muzzle");
    // Inactive while the particle system is added, so that playOnEnable is already off when it is
    // first enabled.
    holder.SetActive(false);
    auto& muzzle = holder.AddComponent<engine::ParticleSystem>();
    muzzle.main.playOnEnable = false;
    holder.SetActive(true);
    visual.muzzleParticle = engine::Ref<engine::ParticleSystem>(muzzle);
    visual.muzzlePoint = engine::Ref<engine::Transform>(muzzle.transform());
    engine::AudioClip clip;
    clip.name = "Shot";
    visual.shootClip = &clip;
    Play(visual, "a");
    // The blow at 0.025 s is frame 3.2: nothing may show after three frames, and everything after
    // the fourth.
    Frames(3);
    EXPECT_FALSE(muzzle.isPlaying());
    EXPECT_TRUE(Playing().empty());
    Frames(1);
    EXPECT_TRUE(muzzle.isPlaying());
    ASSERT_EQ(Playing().size(), 1u);
    EXPECT_EQ(Playing()[0]->clip, &clip);
    EXPECT_EQ(notes, (std::vector<std::string>{"a hit@4"}));
}

}  // namespace
