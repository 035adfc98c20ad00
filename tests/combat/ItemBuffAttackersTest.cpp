// The three simple item attackers: the buff (armour and heal), the armour and the healing item.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/ItemArmorAttacker.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemHealingAttacker.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/MultimodePlayerBuffAttacker.hpp"
#include "combat/PlayerHealth.hpp"
#include "combat/StatNoModifier.hpp"
#include "engine/core/Scene.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "framework/stats/Stat.hpp"
#include "tests/combat/CombatSceneFixture.hpp"
#include "tests/combat/TargetingTestSupport.hpp"

namespace {

using combat_test::CombatSceneFixture;
using combat_test::kStep;
using targeting_test::Build;
using targeting_test::BusOf;
using targeting_test::TestItem;
using targeting_test::TestStat;

enum class Kind { Buff, Armor, Healing };

// Builds item attackers next to a base of 100 health and counts their attacks. The tests share one
// base between their rows, so each row sets the health or armour it starts from.
class ItemBuffAttackersTest : public CombatSceneFixture {
protected:
    void SetUp() override {
        LoadBattle();
        base = &Spawn<PlayerHealth>("Base", 100.0f);
        app->scenes().activeScene()->CreateObject("Items").AddComponent<ItemsCombatManager>();
    }

    // An item attacker of that kind with a long cooldown, so a test sees one attack; its visual
    // is a child. `item` null leaves the holder without an item.
    AttackerBase& Item(Kind kind, const BagItemData* item, const Stat* armor, const Stat* heal,
                       float healDuration = 2.0f) {
        // The parts are set up inside the build callback, so the attacker has its stats, visual
        // and cooldown before the object wakes.
        engine::SceneObject& object = Build("Item", {}, [&](engine::SceneObject& root) {
            auto& cooldown = root.AddComponent<StatNoModifier>();
            cooldown.stat = &cooldownStat;
            engine::Ref<engine::SceneObject> visual(root.CreateChild("Visual"));
            // The three kinds keep their stats in fields of their own, so each branch fills its
            // own type; the base pointer then lets the cooldown be set in one place.
            AttackerBase* attacker = nullptr;
            if (kind == Kind::Buff) {
                auto& buff = root.AddComponent<MultimodePlayerBuffAttacker>();
                buff.armorStat = armor;
                buff.healStat = heal;
                buff.SetHealDuration(healDuration);
                buff.weaponVisual = visual;
                attacker = &buff;
            } else if (kind == Kind::Armor) {
                auto& plate = root.AddComponent<ItemArmorAttacker>();
                plate.armorStat = armor;
                plate.weaponVisual = visual;
                attacker = &plate;
            } else {
                auto& potion = root.AddComponent<ItemHealingAttacker>();
                potion.healStat = heal;
                potion.healDuration = healDuration;
                potion.weaponVisual = visual;
                attacker = &potion;
            }
            attacker->cooldownStat = engine::Ref<StatModifierBase>(cooldown);
            root.AddComponent<ItemAttackerDataHolder>();
        });
        // With a null item Init isn't called at all, which differs from calling it with null. The
        // sensor and the parent are null because these items act on the base.
        if (item) object.GetComponent<ItemAttackerDataHolder>()->Init(item, nullptr, nullptr);
        auto& attacker = *object.GetComponent<AttackerBase>();
        // The counter belongs to the fixture and is not reset between rows, so it holds the
        // attacks of the whole test.
        attacker.OnAttackReady.Add([this] { ++attacks; });
        return attacker;
    }
    // Runs frames until the first attack; that frame is the last one run.
    void UntilAttack() {
        // Compares with the count at entry because earlier rows have already added to it. The
        // limit of 200 frames turns an item that never attacks into a failure instead of an
        // endless loop.
        const int before = attacks;
        for (int frame = 0; frame < 200 && attacks == before; ++frame) app->Step(kStep);
        ASSERT_EQ(attacks, before + 1);
    }
    PlayerHealth* base = nullptr;
    // Far longer than the few seconds a row runs, so a second attack can't blur the amounts.
    TestStat cooldownStat{"Cooldown", 20.0f};
    TestStat armorStat{"Armour", 30.0f};
    TestStat healStat{"Heal", 20.0f};
    TestItem level1{"Item 1", 1};
    TestItem level2{"Item 2", 2};
    int attacks = 0;
};

TEST_F(ItemBuffAttackersTest, ArmourItemsAddTheirArmourAtTheItemLevelUpToTheMaximumHealth) {
    struct Row {
        const char* name;
        Kind kind;
        const BagItemData* item;
        float armourBefore;
        float armourAfter;
    };
    // Level 1 gives the plain 30, so 10 becomes 40. Level 2 gives a fifth more, 36, so 0 becomes
    // 36 and 10 becomes 46. From 90 the sum would be 120 and stops at the maximum of 100. A
    // healing item, or an attacker whose holder has no item, leaves the 10 untouched.
    const Row rows[] = {
        {"buff at level 1", Kind::Buff, &level1, 10.0f, 40.0f},
        {"buff at level 2", Kind::Buff, &level2, 0.0f, 36.0f},
        {"buff clamped to the maximum", Kind::Buff, &level1, 90.0f, 100.0f},
        {"armour item at level 2", Kind::Armor, &level2, 10.0f, 46.0f},
        {"armour item clamped", Kind::Armor, &level1, 90.0f, 100.0f},
        {"healing item", Kind::Healing, &level1, 10.0f, 10.0f},
        {"buff without an item", Kind::Buff, nullptr, 10.0f, 10.0f},
        {"armour item without an item", Kind::Armor, nullptr, 10.0f, 10.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        base->SetCurrentArmorHealth(row.armourBefore);
        AttackerBase& attacker = Item(row.kind, row.item, &armorStat, nullptr);
        UntilAttack();
        EXPECT_EQ(base->CurrentArmorHealth(), row.armourAfter);
        // The old item has to be gone before the next row, or its attacks would be counted and its
        // armour added there as well. The step lets the destruction take effect.
        engine::Destroy(&attacker.sceneObject());
        app->Step(kStep);
    }
}

TEST_F(ItemBuffAttackersTest, TheInventoryPhaseEmptiesTheArmourOfArmourItemsOnly) {
    struct Row {
        const char* name;
        Kind kind;
        const Stat* armor;
        float armourAfter;
    };
    // What counts is whether the attacker has an armour stat: the same buff empties the armour
    // with one and leaves the 50 without one.
    const Row rows[] = {
        {"buff with armour", Kind::Buff, &armorStat, 0.0f},
        {"buff without armour", Kind::Buff, nullptr, 50.0f},
        {"armour item", Kind::Armor, &armorStat, 0.0f},
        {"healing item", Kind::Healing, nullptr, 50.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AttackerBase& attacker = Item(row.kind, &level1, row.armor, nullptr);
        // The armour is set once the item exists, and no frame runs before the signal is fired and
        // checked, so no attack can change the value in between.
        base->SetCurrentArmorHealth(50.0f);
        BusOf(*app->scenes().activeScene()).Fire(CombatSignals::OpenInventory{});
        EXPECT_EQ(base->CurrentArmorHealth(), row.armourAfter);
        engine::Destroy(&attacker.sceneObject());
        app->Step(kStep);
    }
}

TEST_F(ItemBuffAttackersTest, AHealOverTimeGivesEqualSharesAndStopsOnceTheBaseIsFull) {
    struct Row {
        const char* name;
        Kind kind;
        float healthBefore;
        std::vector<float> heals;
        float healthAfter;
    };
    // Eight shares of 2.5 make up the full heal of 20. From 50 they all fit and end at 70; from 90
    // the fourth share reaches 100 and the remaining four are not given.
    const std::vector<float> eight(8, 2.5f);
    const Row rows[] = {
        {"buff, room for all", Kind::Buff, 50.0f, eight, 70.0f},
        {"buff, full after four", Kind::Buff, 90.0f, {2.5f, 2.5f, 2.5f, 2.5f}, 100.0f},
        {"healing item, room for all", Kind::Healing, 50.0f, eight, 70.0f},
        {"healing item, full after four", Kind::Healing, 90.0f, {2.5f, 2.5f, 2.5f, 2.5f}, 100.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        base->SetCurrentHealth(row.healthBefore);
        AttackerBase& attacker = Item(row.kind, &level1, nullptr, &healStat, 2.0f);
        std::vector<float> heals;
        // The handler writes into a vector local to this row while the base outlives the row, so
        // the connection is removed below before the vector goes.
        const engine::Connection watch =
            base->OnHealed.Add([&heals](Damageable*, float amount) { heals.push_back(amount); });
        UntilAttack();
        // The first share comes in the attack's own frame; the heal takes 2 s in all.
        EXPECT_EQ(heals.size(), std::min<std::size_t>(1, row.heals.size()));
        // Three seconds outlast the heal of 2 s, so a share too many would be seen, yet they stay
        // well inside the cooldown of 20 s.
        app->Advance(3.0f);
        EXPECT_EQ(heals, row.heals);
        EXPECT_EQ(base->CurrentHealth(), row.healthAfter);
        base->OnHealed.Remove(watch);
        engine::Destroy(&attacker.sceneObject());
        app->Step(kStep);
    }
}

TEST_F(ItemBuffAttackersTest, AHealDurationOfZeroHealsTheWholeAmountAtOnce) {
    for (Kind kind : {Kind::Buff, Kind::Healing}) {
        SCOPED_TRACE(kind == Kind::Buff ? "buff" : "healing item");
        // Low enough that the full 24 fits below the maximum: 70 + 24 = 94, so the clamp plays no
        // part.
        base->SetCurrentHealth(70.0f);
        AttackerBase& attacker = Item(kind, &level2, nullptr, &healStat, 0.0f);
        std::vector<float> heals;
        const engine::Connection watch =
            base->OnHealed.Add([&heals](Damageable*, float amount) { heals.push_back(amount); });
        UntilAttack();
        EXPECT_EQ(heals, (std::vector<float>{24.0f}));  // 20 at level 2
        EXPECT_EQ(base->CurrentHealth(), 94.0f);
        // Time goes on to show that no further share follows the single heal.
        app->Advance(2.0f);
        EXPECT_EQ(heals.size(), 1u);
        base->OnHealed.Remove(watch);
        engine::Destroy(&attacker.sceneObject());
        app->Step(kStep);
    }
}

TEST_F(ItemBuffAttackersTest, TheWeaponVisualIsHiddenWhenTheSceneStarts) {
    for (Kind kind : {Kind::Buff, Kind::Armor, Kind::Healing}) {
        AttackerBase& attacker = Item(kind, &level1, nullptr, nullptr);
        // The visual is the one child that Item creates, so index 0 finds it.
        engine::SceneObject& visual = attacker.transform().GetChild(0)->sceneObject();
        // The visual is still active after Item returns and is hidden by the next frame, so the
        // hiding belongs to the start of the object and not to its building.
        EXPECT_TRUE(visual.active());
        app->Step(kStep);
        EXPECT_FALSE(visual.active());
    }
}

}  // namespace
