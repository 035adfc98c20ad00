/*
 * Checks that ItemAttackerDataHolder binds a weapon to an item, shows the visual of the item's
 * level and relays the attacker's events with itself as the argument. SetUp builds a weapon with
 * three level visuals in a battle scene, and the tests call Init and then look at the visuals, the
 * log or the relayed events. Init is left to the tests, because its arguments and the number of
 * calls are what they vary.
 */
#include "combat/ItemAttackerDataHolder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/AttackerBase.hpp"
#include "combat/DamageableSensorTrigger.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/PlayerHealth.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "framework/records/BagItemData.hpp"
#include "tests/combat/CombatSceneFixture.hpp"
#include "tests/combat/TargetingTestSupport.hpp"

namespace {

using combat_test::CombatSceneFixture;
using targeting_test::Build;
using targeting_test::TestItem;
using Lines = std::vector<std::string>;

class ItemAttackerDataHolderTest : public CombatSceneFixture {
protected:
    // The base and the manager are created before the weapon, which is expected to know both
    // before Init is called. The log is cleared last, so that the tests see just the warnings they
    // cause themselves.
    void SetUp() override {
        LoadBattle();
        base = &Spawn<PlayerHealth>("Base");
        manager =
            &app->scenes().activeScene()->CreateObject("Items").AddComponent<ItemsCombatManager>();
        engine::SceneObject& weapon = Build("Weapon", {}, [&](engine::SceneObject& root) {
            root.AddComponent<AttackerBase>().attackDelay = 0.5f;
            auto& holder = root.AddComponent<ItemAttackerDataHolder>();
            // The visual of level n sits at index n - 1, so the order of the names matters.
            for (const char* name : {"Level1", "Level2", "Level3"})
                holder.levelBasedItems.emplace_back(root.CreateChild(name));
        });
        holder = weapon.GetComponent<ItemAttackerDataHolder>();
        attacker = weapon.GetComponent<AttackerBase>();
        sensorObject = &app->scenes().activeScene()->CreateObject("Sensor");
        sensor = &sensorObject->AddComponent<DamageableSensorTrigger>();
        parent = &app->scenes().activeScene()->CreateObject("Attackers");
        log.Clear();
    }
    // A destroyed visual counts as not shown, so the result keeps one entry per level and the
    // indices still match.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const auto& visual : holder->levelBasedItems)
            shown.push_back(visual && visual->active());
        return shown;
    }

    PlayerHealth* base = nullptr;
    ItemsCombatManager* manager = nullptr;
    ItemAttackerDataHolder* holder = nullptr;
    AttackerBase* attacker = nullptr;
    engine::SceneObject* sensorObject = nullptr;
    DamageableSensorTrigger* sensor = nullptr;
    engine::SceneObject* parent = nullptr;
    TestItem item{"Bow 2", 2};
};

TEST_F(ItemAttackerDataHolderTest, InitTiesTheAttackerToTheItemAndShowsOnlyItsLevel) {
    EXPECT_EQ(holder->PlayerHealth(), base);
    EXPECT_EQ(holder->ItemsCombatManager(), manager);
    EXPECT_EQ(holder->Attacker(), attacker);

    holder->Init(&item, sensor, &parent->transform());

    EXPECT_EQ(holder->BagItemData(), &item);
    EXPECT_EQ(attacker->sensor.Get(), sensor);
    EXPECT_EQ(attacker->transform().parent(), &parent->transform());
    // The item is at level 2, so index 1 is the one shown.
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(log.Lines(engine::LogLevel::Warning).empty());

    item.itemLevel = 5;  // past the last visual: none is shown
    holder->Init(&item, sensor, &parent->transform());
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(ItemAttackerDataHolderTest, InitLogsMissingVisualsAndAMissingItem) {
    // The step lets the destruction take effect, which leaves an empty reference at index 1 while
    // the list keeps its three entries.
    engine::Destroy(holder->levelBasedItems[1].Get());
    app->Step(combat_test::kStep);
    // With one visual on and one off, a run that changed either of them would show up in the check
    // after Init.
    holder->levelBasedItems[2]->SetActive(false);
    log.Clear();

    // The warnings follow the loop over the visuals: index 0 finds no item, index 1 finds no
    // visual, and index 2 finds no item again. The empty visual is therefore noticed before the
    // item is looked at.
    holder->Init(nullptr, sensor, &parent->transform());
    EXPECT_EQ(
        log.Lines(engine::LogLevel::Warning),
        (Lines{"_bagItemData is null", "levelBasedItems[i - 1] is null", "_bagItemData is null"}));
    // Left as they were.
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));

    log.Clear();
    // An empty entry must not end the loop: level 3 is shown although index 1 before it is gone.
    item.itemLevel = 3;
    holder->Init(&item, sensor, &parent->transform());
    EXPECT_EQ(log.Lines(engine::LogLevel::Warning), (Lines{"levelBasedItems[i - 1] is null"}));
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
}

TEST_F(ItemAttackerDataHolderTest, TheRelaysCarryTheHolderOnceAndLeaveWithIt) {
    std::vector<std::string> heard;
    holder->onAttackReady.Add([&](ItemAttackerDataHolder* from) {
        heard.push_back(from == holder ? "ready from holder" : "ready from other");
    });
    holder->onAttacked.Add([&](ItemAttackerDataHolder* from) {
        heard.push_back(from == holder ? "attacked from holder" : "attacked from other");
    });
    holder->Init(&item, sensor, &parent->transform());
    holder->Init(&item, sensor, &parent->transform());  // a second Init subscribes nothing more

    // The ready event comes at once and the attacked event after the delay of 0.5 s set in SetUp.
    // A doubled subscription would put a line in the list twice.
    attacker->Attack();
    EXPECT_EQ(heard, (Lines{"ready from holder"}));
    app->Advance(0.5f);
    EXPECT_EQ(heard, (Lines{"ready from holder", "attacked from holder"}));

    // Just the holder component goes; the weapon and its attacker live on and can still attack. A
    // handler left behind would then call into a destroyed holder.
    engine::Destroy(holder);
    app->Step(combat_test::kStep);
    EXPECT_EQ(attacker->OnAttackReady.Count(), 0);
    EXPECT_EQ(attacker->OnAttacked.Count(), 0);
    attacker->Attack();
    app->Advance(0.5f);
    EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
