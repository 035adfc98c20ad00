/*
 * Checks the squash a wall plays when hit: its height goes down to zero and back, and a timed
 * reset then allows the next hit. Each test starts an interaction with DoDefault, advances the
 * clock by fixed frames and reads the wall's local scale.
 */
#include "combat/presentation/WallInteractable.hpp"

#include <gtest/gtest.h>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "tests/combat/CombatSceneFixture.hpp"
#include "tests/combat/TargetingTestSupport.hpp"

namespace {

using combat_test::CombatSceneFixture;
using targeting_test::Build;

// A sixteenth of a second is exact in binary, so four frames make 0.25 s without rounding drift.
constexpr float kFrame = 0.0625f;

class WallInteractableTest : public CombatSceneFixture {
protected:
    void SetUp() override {
        LoadBattle();
        app->SetFrameStep(kFrame);
        engine::SceneObject& object = Build("Wall", {}, [](engine::SceneObject& root) {
            // Three different values, so a mix-up of axes would show.
            root.transform().SetLocalScale({2.0f, 3.0f, 4.0f});
            root.AddComponent<WallInteractable>();
        });
        wall = object.GetComponent<WallInteractable>();
        app->Step(kFrame);
    }
    float Height() const { return wall->transform().localScale().y; }

    WallInteractable* wall = nullptr;
};

TEST_F(WallInteractableTest, TwoHitsWithinItsResetSquashItOnce) {
    wall->DoDefault();
    app->Advance(0.25f);
    EXPECT_NEAR(Height(), 0.0f, 1e-4f) << "flat after a quarter second";
    wall->DoDefault();
    app->Advance(0.25f);
    EXPECT_NEAR(Height(), 3.0f, 1e-4f) << "back up, not squashed again";
    EXPECT_TRUE(wall->IsInteracting());
    // Time is now 0.5625 s, the first frame past 0.55 s; at 0.5 s the wall was still interacting.
    app->Advance(kFrame);
    EXPECT_FALSE(wall->IsInteracting()) << "reset at the first frame 0.55 s after the first hit";
    EXPECT_EQ(wall->transform().localScale(), (engine::Vector3{2.0f, 3.0f, 4.0f}));

    wall->DoDefault();
    app->Advance(0.25f);
    EXPECT_NEAR(Height(), 0.0f, 1e-4f) << "a hit after the reset squashes again";
}

TEST_F(WallInteractableTest, ResetStopsTheSquashAndRestoresTheDepth) {
    wall->DoDefault();
    app->Advance(0.125f);
    // Spoils the depth while keeping the half-squashed height, so that the reset has something to
    // restore.
    wall->transform().SetLocalScale({2.0f, Height(), 9.0f});
    wall->ResetInteraction();
    const float height = Height();
    app->Advance(0.5f);
    EXPECT_EQ(Height(), height) << "the squash was stopped";
    EXPECT_EQ(wall->transform().localScale().z, 4.0f);
    EXPECT_FALSE(wall->IsInteracting());
}

// The pending reset belongs to the wall.
TEST_F(WallInteractableTest, AWallDestroyedMidSquashIsNotResetLater) {
    wall->DoDefault();
    engine::Destroy(&wall->sceneObject());
    // Runs well past the moment at which the reset would have been due.
    app->Advance(1.0f);
    EXPECT_TRUE(Problems().empty());
}

}  // namespace
