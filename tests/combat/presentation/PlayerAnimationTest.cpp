/*
 * Checks which clip the player's figure shows as items attack, battle phases change and the base
 * dies. The scene holds a base with the fire element, an items manager, the animated figure and
 * one weapon. Attack() gives the weapon an item of some type and reports the attack through the
 * manager, and Base() then names the clip on the base layer. Phase changes arrive over the scene's
 * signal bus, whereas death comes from the base's own event.
 */
#include "combat/presentation/PlayerAnimation.hpp"

#include <gtest/gtest.h>

#include <string>

#include "combat/AttackerBase.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/PlayerHealth.hpp"
#include "engine/anim/AnimationStatePlayer.hpp"
#include "engine/anim/ClipLayer.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "flow/ElementData.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "tests/combat/CombatSceneFixture.hpp"
#include "tests/combat/TargetingTestSupport.hpp"

namespace {

using combat_test::CombatSceneFixture;
using targeting_test::Build;
using targeting_test::BusOf;
using targeting_test::TestItem;
using targeting_test::TestItemType;

constexpr float kFrame = 0.1f;

class PlayerAnimationTest : public CombatSceneFixture {
protected:
    void SetUp() override {
        LoadBattle();
        app->SetFrameStep(kFrame);
        base = &Spawn<PlayerHealth>("Base", 100.0f, nullptr,
                                    [&](PlayerHealth& health) { health.attackElements = {&fire}; });
        items =
            &app->scenes().activeScene()->CreateObject("Items").AddComponent<ItemsCombatManager>();
        engine::SceneObject& figure = Build("Figure", {}, [&](engine::SceneObject& root) {
            // Added before PlayerAnimation on the same object, so the two are siblings by the time
            // they are injected.
            root.AddComponent<engine::AnimationStatePlayer>();
            auto& animation = root.AddComponent<PlayerAnimation>();
            animation.idleClip = {&idle, 0.0f, 1.0f, {}};
            animation.deathClip = {&death, 0.0f, 1.0f, {}};
            animation.enemyDetectedClip = {&detected, 0.0f, 1.0f, {}};
            animation.lowerBodyMask.name = "Legs";
        });
        player = figure.GetComponent<engine::AnimationStatePlayer>();
        weapon = Build("Weapon", {}, [](engine::SceneObject& root) {
                     root.AddComponent<AttackerBase>();
                     root.AddComponent<ItemAttackerDataHolder>();
                 }).GetComponent<ItemAttackerDataHolder>();
        // Runs a first frame so that the idle clips are already playing when a test begins.
        app->Step(kFrame);
    }

    // The clip the base layer now plays.
    std::string Base() const {
        // There may be no current state, in which case the result is "none" and a failed check
        // stays readable.
        engine::ClipState* state = player->baseLayer().currentState();
        return state ? state->clip().name : "none";
    }
    void Attack(const BagItemTypeData& type) {
        // The item keeps a pointer to the type, so the type has to outlive its use; the tests hold
        // it in a local variable. The cast is needed because TestItem takes a mutable pointer.
        item = TestItem{"Item", 1, const_cast<BagItemTypeData*>(&type)};
        weapon->Init(&item, nullptr, nullptr);
        items->OnAttacked(weapon);
    }

    ElementData fire, ice;
    engine::AnimationClip idle{"Idle", 1.0f, true};
    engine::AnimationClip death{"Death", 1.0f, false};
    engine::AnimationClip detected{"Detected", 0.5f, false};
    PlayerHealth* base = nullptr;
    ItemsCombatManager* items = nullptr;
    engine::AnimationStatePlayer* player = nullptr;
    ItemAttackerDataHolder* weapon = nullptr;
    TestItem item{"Item", 1};
};

TEST_F(PlayerAnimationTest, IdlesOnBothLayersWithTheLegsMasked) {
    EXPECT_EQ(Base(), "Idle");
    ASSERT_EQ(player->layerCount(), 2);
    ASSERT_NE(player->Layer(1)->mask(), nullptr);
    EXPECT_EQ(player->Layer(1)->mask()->name, "Legs");
    EXPECT_TRUE(player->Layer(1)->IsPlaying(&idle));
}

TEST_F(PlayerAnimationTest, AnItemOfTheBasesElementsTurnsTheFigureToTheEnemyUntilTheClipEnds) {
    TestItemType iceWand{"Ice wand"};
    // The base has fire alone, so an ice item must leave the figure idle. The fire wand below also
    // carries ice, which shows that a single common element is enough.
    iceWand.elements = {&ice};
    Attack(iceWand);
    EXPECT_EQ(Base(), "Idle") << "no element in common";

    TestItemType fireWand{"Fire wand"};
    fireWand.elements = {&ice, &fire};
    Attack(fireWand);
    EXPECT_EQ(Base(), "Detected");
    app->Advance(0.3f);
    Attack(fireWand);
    // Now 0.6 s after the first attack, past the clip's 0.5 s. Had the second attack at 0.3 s
    // restarted it, it would still have 0.2 s to run.
    app->Advance(0.3f);
    EXPECT_EQ(Base(), "Idle") << "a second attack does not restart the clip";
    EXPECT_TRUE(player->Layer(1)->IsPlaying(&idle));
}

TEST_F(PlayerAnimationTest, IdlesOnEveryBattlePhaseAndDiesWithTheBase) {
    TestItemType fireWand{"Fire wand"};
    fireWand.elements = {&fire};
    engine::SignalBus& bus = BusOf(*app->scenes().activeScene());
    Attack(fireWand);
    bus.Fire(CombatSignals::OpenInventory{});
    EXPECT_EQ(Base(), "Idle");
    // Attacking again before each signal takes the figure out of idle, so every check tests its
    // own signal and not the effect of the one before.
    Attack(fireWand);
    bus.Fire(CombatSignals::WaveCompleted{});
    EXPECT_EQ(Base(), "Idle");
    Attack(fireWand);
    bus.Fire(CombatSignals::InventoryModificationCompleted{});
    EXPECT_EQ(Base(), "Idle");

    // Raised by hand, without any damage, so the death clip depends on this event and not on the
    // base's health value.
    base->OnHealthEnd.Raise(base, nullptr, 100.0f);
    EXPECT_EQ(Base(), "Death");
    EXPECT_TRUE(Problems().empty());
}

}  // namespace
