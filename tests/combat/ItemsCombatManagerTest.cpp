/*
 * Checks how ItemsCombatManager reacts to the weapons of a run: it plays their animations and
 * sounds, switches them off or clears them on combat signals, and books the damage dealt per item
 * type. Weapon builds an attacker with its holder, connects the holder's events to the manager and
 * lists it there. An attack then travels from the attacker through the holder to the manager, and
 * the tests read the result from a recording animation, the playing audio or the manager's lists.
 * The damage tests go through ItemDamageSource or book directly with AddItemDamage.
 */
#include "combat/ItemsCombatManager.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemDamageSource.hpp"
#include "combat/MultimodeProjectileAttacker.hpp"
#include "combat/MultimodeThrowableAttacker.hpp"
#include "combat/PlayerHealth.hpp"
#include "combat/WeaponAnimationBase.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Scene.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "framework/stats/Stat.hpp"
#include "tests/combat/CombatSceneFixture.hpp"
#include "tests/combat/TargetingTestSupport.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace {

using combat_test::CombatSceneFixture;
using targeting_test::Build;
using targeting_test::BusOf;
using targeting_test::TestItem;
using targeting_test::TestItemType;
using targeting_test::TestStat;
using Lines = std::vector<std::string>;

// Writes each animation it is asked to play: its target and its time.
class RecordingAnimation : public WeaponAnimationBase {
public:
    // Keeps the first four characters of the time, so 0.75, which prints as 0.750000, is written
    // as 0.75. A null target is a valid call and is written as none.
    void Animate(Damageable* targetDamageable, float attackTime) override {
        played.push_back((targetDamageable ? targetDamageable->sceneObject().name() : "none") +
                         " in " + std::to_string(attackTime).substr(0, 4));
    }
    void ResetAnimation() override {}
    Lines played;
};

// The weapons' own attack steps fill their candidates; these hold a given list.
template <class Kind>
class Holding : public Kind {
public:
    // The list is a member of a base that depends on the template parameter, so the name is found
    // only through this->.
    void Hold(DamageableList targets) { this->_damageables = std::move(targets); }
};
using HoldingProjectile = Holding<MultimodeProjectileAttacker>;
using HoldingThrowable = Holding<MultimodeThrowableAttacker>;
using HoldingOther = Holding<AttackerBase>;

class ItemsCombatManagerTest : public CombatSceneFixture {
protected:
    // The base is spawned before the manager, so it is already in the scene when the manager is
    // added.
    void SetUp() override {
        LoadBattle();
        Spawn<PlayerHealth>("Base");
        manager =
            &app->scenes().activeScene()->CreateObject("Items").AddComponent<ItemsCombatManager>();
    }

    // A weapon of the given attacker kind with its holder, registered with the manager the way
    // scene data does it.
    template <class Kind>
    ItemAttackerDataHolder& Weapon(const std::string& name, bool animated = true,
                                   const BagItemData* item = nullptr) {
        // The delay of 0.75 s serves twice: it is the time the animation is told to take and the
        // wait between announcing an attack and executing it.
        engine::SceneObject& object = Build(name, {}, [&](engine::SceneObject& root) {
            root.AddComponent<Kind>().attackDelay = 0.75f;
            root.AddComponent<ItemAttackerDataHolder>();
            if (animated) root.AddComponent<RecordingAnimation>();
        });
        auto& holder = *object.GetComponent<ItemAttackerDataHolder>();
        // Init comes first because the list entry below copies the item pointer out of the holder.
        holder.Init(item ? item : &bow, nullptr, nullptr);
        // Connected with the manager as the owner of the handler, not through a lambda; the later
        // tests check by count that the manager takes both handlers back.
        holder.onAttackReady.Add(manager, &ItemsCombatManager::AttackReady);
        holder.onAttacked.Add(manager, &ItemsCombatManager::OnAttacked);
        // The entry holds a Ref, which turns empty when the holder is destroyed, so a listed
        // weapon may go before the manager clears its list.
        manager->AttackerDetailsList().push_back(
            {holder.BagItemData(), {}, engine::Ref<ItemAttackerDataHolder>(holder)});
        return holder;
    }
    Damageable& Target(const std::string& name) { return Spawn(name); }
    engine::SignalBus& Bus() { return BusOf(*app->scenes().activeScene()); }

    ItemsCombatManager* manager = nullptr;
    // The bow's type has a clip and the axe's has none, which gives the sound test both cases.
    engine::AudioClip twang{"Twang", 0.5f};
    TestItemType bowType{"Bow", &twang};
    TestItemType axeType{"Axe"};
    TestItem bow{"Bow 1", 1, &bowType};
    TestItem axe{"Axe 1", 1, &axeType};
};

TEST_F(ItemsCombatManagerTest, RevisedDamageIsTheTalentBonusPlusTheRawDamage) {
    TestStat talent{"Attack talent", 3.0f};
    struct Row {
        const Stat* talent;
        float damage;
        float revised;
    };
    // The bonus of 3 is added, not multiplied: 10 becomes 13, and a damage of 0 still becomes 3.
    // Without a talent the damage passes through unchanged.
    const Row rows[] = {{&talent, 10.0f, 13.0f}, {nullptr, 10.0f, 10.0f}, {&talent, 0.0f, 3.0f}};
    for (const Row& row : rows) {
        manager->playerAttackTalent = row.talent;
        EXPECT_EQ(manager->GetDamageRevised(row.damage), row.revised);
    }
    EXPECT_EQ(manager->DamagePctMultiplier(), 0.0f);
}

TEST_F(ItemsCombatManagerTest, KnowsTheItemTypesOfTheRun) {
    TestItemType wandType{"Wand"};
    // The entry without an item comes first, so the search has to step over it to reach the bow.
    // It must not count as a match for a null type either.
    manager->ItemDetails() = {{nullptr, {}, {}}, {&bow, {}, {}}};
    EXPECT_TRUE(manager->HasBagItemType(&bowType));
    EXPECT_FALSE(manager->HasBagItemType(&wandType));
    EXPECT_FALSE(manager->HasBagItemType(nullptr));
}

TEST_F(ItemsCombatManagerTest, AnAnnouncedAttackPlaysTheWeaponAnimationAtItsFirstTarget) {
    Damageable& first = Target("first");
    Damageable& second = Target("second");
    struct Row {
        const char* name;
        ItemAttackerDataHolder* holder;
        DamageableList targets;
        Lines played;
    };
    ItemAttackerDataHolder& projectile = Weapon<HoldingProjectile>("projectile");
    ItemAttackerDataHolder& throwable = Weapon<HoldingThrowable>("throwable");
    ItemAttackerDataHolder& empty = Weapon<HoldingProjectile>("empty");
    ItemAttackerDataHolder& other = Weapon<HoldingOther>("other");
    // The throwable gets its targets in reverse, so its result shows that the order of the list
    // decides and not the order of spawning. The last row does hold a target, but the manager
    // takes targets from projectile and throwable attackers alone, so it plays the animation
    // without one.
    const Row rows[] = {
        {"projectile attacker", &projectile, {first, second}, {"first in 0.75"}},
        {"throwable attacker", &throwable, {second, first}, {"second in 0.75"}},
        {"projectile attacker without targets", &empty, {}, {"none in 0.75"}},
        {"another kind of attacker", &other, {first}, {"none in 0.75"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AttackerBase* attacker = row.holder->Attacker();
        // Attacker() returns the common base, so the holding type has to be found by trying; one
        // of the three casts succeeds for each row.
        if (auto* p = dynamic_cast<HoldingProjectile*>(attacker)) p->Hold(row.targets);
        if (auto* t = dynamic_cast<HoldingThrowable*>(attacker)) t->Hold(row.targets);
        if (auto* o = dynamic_cast<HoldingOther*>(attacker)) o->Hold(row.targets);
        // No time is advanced before the check, so the animation has to start with the
        // announcement and not when the delay is over.
        attacker->Attack();
        EXPECT_EQ(row.holder->GetComponent<RecordingAnimation>()->played, row.played);
    }
    // Without an animation nothing is played, and nothing fails.
    ItemAttackerDataHolder& still = Weapon<HoldingProjectile>("still", false);
    still.Attacker()->Attack();
    EXPECT_TRUE(log.Lines(engine::LogLevel::Warning).empty());
}

TEST_F(ItemsCombatManagerTest, AnExecutedAttackPlaysTheItemsClipThenTellsItsListeners) {
    ItemAttackerDataHolder& bowWeapon = Weapon<HoldingProjectile>("bow");
    ItemAttackerDataHolder& axeWeapon = Weapon<HoldingProjectile>("axe", true, &axe);
    Lines heard;
    // Writes down how many sounds are playing at the moment of the call, which makes the order
    // visible: a listener told before the clip started would report 0 for the bow.
    manager->onAttacked.Add([&](ItemAttackerDataHolder* from) {
        heard.push_back(from->sceneObject().name() + " with " + std::to_string(Playing().size()) +
                        " playing");
    });

    // The axe has no clip and must still reach the listeners, with nothing playing.
    axeWeapon.Attacker()->Attack();
    app->Advance(0.75f);
    EXPECT_EQ(heard, (Lines{"axe with 0 playing"}));

    bowWeapon.Attacker()->Attack();
    app->Advance(0.75f);
    ASSERT_EQ(heard, (Lines{"axe with 0 playing", "bow with 1 playing"}));
    // The attack is executed at the end of the 0.75 s, so the clip of 0.5 s has just begun and can
    // still be found here.
    EXPECT_EQ(Playing().front()->clip, &twang);
}

TEST_F(ItemsCombatManagerTest, AfterAWaveEveryHolderIsInactiveAndAFailedLevelEmptiesTheLists) {
    ItemAttackerDataHolder& bowWeapon = Weapon<HoldingProjectile>("bow");
    ItemAttackerDataHolder& axeWeapon = Weapon<HoldingThrowable>("axe");
    engine::Ref<ItemAttackerDataHolder> bowRef(bowWeapon), axeRef(axeWeapon);
    // Both are switched on first, so the checks after the signal prove a change.
    bowWeapon.SetActive(true);
    axeWeapon.SetActive(true);

    Bus().Fire(CombatSignals::WaveCompleted{});
    EXPECT_FALSE(bowWeapon.IsActive());
    EXPECT_FALSE(axeWeapon.IsActive());

    // Clearing destroys the weapons, but the destruction waits for the next step. The references
    // can therefore still be used for the two counts below and not after the step.
    Bus().Fire(CombatSignals::LevelFailed{});
    EXPECT_TRUE(manager->AttackerDetailsList().empty());
    // The handlers are taken back before the objects go.
    EXPECT_EQ(bowWeapon.onAttackReady.Count(), 0);
    EXPECT_EQ(axeWeapon.onAttacked.Count(), 0);
    app->Step(combat_test::kStep);
    EXPECT_FALSE(bowRef);
    EXPECT_FALSE(axeRef);
}

TEST_F(ItemsCombatManagerTest, ClearingSkipsHoldersAlreadyGone) {
    ItemAttackerDataHolder& gone = Weapon<HoldingProjectile>("gone");
    ItemAttackerDataHolder& kept = Weapon<HoldingProjectile>("kept");
    engine::Ref<ItemAttackerDataHolder> keptRef(kept);
    // The list keeps its entry for this weapon, now with an empty Ref, and clearing has to pass
    // over it and still reach the one behind it.
    engine::Destroy(&gone.sceneObject());
    app->Step(combat_test::kStep);

    manager->ResetInventory();
    EXPECT_TRUE(manager->AttackerDetailsList().empty());
    app->Step(combat_test::kStep);
    EXPECT_FALSE(keptRef);
}

TEST_F(ItemsCombatManagerTest, AManagerGoneTakesItsHandlersBackFromTheListedHolders) {
    ItemAttackerDataHolder& bowWeapon = Weapon<HoldingProjectile>("bow");
    // Here the manager goes and the weapon stays, the reverse of the clearing tests. The fixture's
    // manager pointer must not be used from here on.
    engine::Destroy(manager);
    app->Step(combat_test::kStep);
    EXPECT_EQ(bowWeapon.onAttackReady.Count(), 0);
    EXPECT_EQ(bowWeapon.onAttacked.Count(), 0);
    // There is nothing to compare afterwards: a handler left on the holder would call into the
    // destroyed manager during this attack.
    bowWeapon.Attacker()->Attack();
    app->Advance(0.75f);
}

}  // namespace

namespace {

using Totals = std::vector<std::pair<std::string, float>>;

// Turns the totals into pairs of name and amount in the same order, so a comparison checks the
// ranking too. Each entry must have an item type.
Totals Named(const std::vector<ItemsCombatManager::ItemDamageTotal>& entries) {
    Totals named;
    for (const auto& entry : entries) named.emplace_back(entry.itemType->name, entry.total);
    return named;
}

TEST_F(ItemsCombatManagerTest, BooksTheHealthEachItemTypeTookAndRanksTheTypesHighestFirst) {
    // Both targets are on one team, so passing that team as the attacker's makes a hit friendly,
    // while a null team lets it through.
    TeamData enemies;
    Damageable& orc = Spawn("orc", 100.0f, &enemies);
    Damageable& imp = Spawn("imp", 30.0f, &enemies);
    const ItemDamageSource bowHits{&bowType, engine::Ref<ItemsCombatManager>(manager)};
    const ItemDamageSource axeHits{&axeType, engine::Ref<ItemsCombatManager>(manager)};
    // Built without a type or a manager, so the hit has nothing to book to.
    const ItemDamageSource enemyHits{};
    Totals updates;
    auto updated = manager->onItemDamageUpdated.Connect(
        [&](const BagItemTypeData* type, float total) { updates.emplace_back(type->name, total); });

    bowHits.Hit(orc, 20.0f, nullptr, nullptr, nullptr);
    axeHits.Hit(imp, 25.0f, nullptr, nullptr, nullptr);
    // Only the health left counts: the imp had 5.
    axeHits.Hit(imp, 40.0f, nullptr, nullptr, nullptr);
    // Refused hits (a dead target, a hit from the target's own team) take nothing.
    bowHits.Hit(imp, 10.0f, nullptr, nullptr, nullptr);
    bowHits.Hit(orc, 10.0f, nullptr, &enemies, nullptr);
    bowHits.Hit(orc, 15.0f, nullptr, nullptr, nullptr);
    // An enemy's hit is dealt but booked to nobody.
    enemyHits.Hit(orc, 5.0f, nullptr, nullptr, nullptr);

    EXPECT_FLOAT_EQ(orc.CurrentHealth(), 60.0f);
    // Each update carries the running total of the type, not the amount of the hit. The axe's
    // second hit of 40 adds the 5 the imp had left, 25 + 5 = 30, and the bow goes from 20 to 20 +
    // 15 = 35. The two refused hits and the enemy's send no update.
    EXPECT_EQ(updates, (Totals{{"Bow", 20.0f}, {"Axe", 25.0f}, {"Axe", 30.0f}, {"Bow", 35.0f}}));
    EXPECT_EQ(Named(manager->ItemDamageTotals()), (Totals{{"Bow", 35.0f}, {"Axe", 30.0f}}));
    std::vector<ItemsCombatManager::ItemDamageTotal> ranked;
    manager->RankItemDamage(ranked);
    EXPECT_EQ(Named(ranked), (Totals{{"Bow", 35.0f}, {"Axe", 30.0f}}));
    axeHits.Hit(orc, 10.0f, nullptr, nullptr, nullptr);
    // The same vector is passed again, so ranking has to replace its contents and not append to
    // them. The axe's 10 lifts it from 30 to 40, past the bow's 35.
    manager->RankItemDamage(ranked);
    EXPECT_EQ(Named(ranked), (Totals{{"Axe", 40.0f}, {"Bow", 35.0f}}));
    EXPECT_FLOAT_EQ(manager->ItemDamage(&bowType), 35.0f);
    // Asking for a type that dealt nothing gives 0 and needs no entry.
    TestItemType wandType{"Wand"};
    EXPECT_FLOAT_EQ(manager->ItemDamage(&wandType), 0.0f);

    // A new level starts from nothing.
    Bus().Fire(CombatSignals::LevelStarted{});
    EXPECT_TRUE(manager->ItemDamageTotals().empty());
    EXPECT_FLOAT_EQ(manager->ItemDamage(&axeType), 0.0f);
}

TEST_F(ItemsCombatManagerTest, RefusesDamageThatIsNotAPositiveFiniteAmount) {
    // Zero, negative and infinite amounts and a missing type must leave no entry behind, since a
    // single infinite amount would make the total of its type useless for good.
    manager->AddItemDamage(&bowType, 0.0f);
    manager->AddItemDamage(&bowType, -3.0f);
    manager->AddItemDamage(nullptr, 5.0f);
    manager->AddItemDamage(&bowType, std::numeric_limits<float>::infinity());
    EXPECT_TRUE(manager->ItemDamageTotals().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The item 'Bow' dealt a damage of inf"));
}

TEST_F(ItemsCombatManagerTest, BookingAKnownItemTypeAllocatesNothing) {
    if (!test_support::AllocationCounter::kCanCount) GTEST_SKIP() << "no allocation hooks";
    // The first booking of a type may allocate its entry, so both types are booked before the
    // counter starts.
    manager->AddItemDamage(&bowType, 1.0f);
    manager->AddItemDamage(&axeType, 1.0f);
    test_support::AllocationCounter counter;
    for (int i = 0; i < 100; ++i) manager->AddItemDamage(i % 2 ? &bowType : &axeType, 2.0f);
    // The count is stopped before the next check, so that nothing done there is counted.
    EXPECT_EQ(counter.Stop(), 0);
    // Odd values of i go to the bow: 50 bookings of 2 on top of the first 1 make 101, which shows
    // that the loop really booked.
    EXPECT_FLOAT_EQ(manager->ItemDamage(&bowType), 101.0f);
}

}  // namespace
