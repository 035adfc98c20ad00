/*
 * Runs board units that fill up from incoming rays through whole fights, and checks what each full
 * unit does: send a unit to a lane, fire a tower, wear out, or pay coins and armour. The fixture
 * builds the board scene once per test, and small helpers then make a kind of item, place it next
 * to ray sources and open the board. A test follows a fixed order: place the pieces, let the rays
 * arrive, start the fight, then step exact frame counts. Control mostly passes over the signal
 * bus, so firing a signal stands in for the player or the wave spawner. Expected numbers come from
 * ray power, capacity and a frame of 0.05 s.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "battle/attacks/UnitAttackerBase.hpp"
#include "battle/attacks/UnitAttackerMelee.hpp"
#include "battle/lanes/PvELane.hpp"
#include "battle/lanes/PvELaneManager.hpp"
#include "battle/lanes/SpawnZoneCircle.hpp"
#include "battle/units/CombatUnit.hpp"
#include "battle/units/TowerController.hpp"
#include "battle/units/UnitData.hpp"
#include "board/AttackSpawnerUnitBase.hpp"
#include "board/BlockerUnit.hpp"
#include "board/BuffUnitBase.hpp"
#include "board/CoinGeneratorUnit.hpp"
#include "board/ShieldGeneratorUnit.hpp"
#include "board/UnitSpawnerUnitBase.hpp"
#include "combat/Damageable.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/PlayerHealth.hpp"
#include "engine/input/ColliderPointerPicker.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/composition/SparkwardInstaller.hpp"
#include "tests/board/RayTestSupport.hpp"

namespace ray_test {
namespace {

// A tower's attacker that only counts the shots it is asked for.
class CountingAttacker : public UnitAttackerBase {
public:
    // The count goes up before the base class runs, so it records each request, whatever the base
    // then does with it.
    void DoForcedAttack(engine::Vector3 target) override {
        ++shots;
        UnitAttackerBase::DoForcedAttack(target);
    }
    int shots = 0;
};

// The parts every fill class shows: the state image, the icons, a rate label and a price label,
// each label under a holder object that shows or hides it.
struct Look {
    // These are plain pointers into the unit's object, which owns the parts; they must not be read
    // once that object is destroyed.
    engine::Image* image = nullptr;
    engine::Image* iconBG = nullptr;
    engine::Image* iconFill = nullptr;
    engine::TextLabel* rate = nullptr;
    engine::TextLabel* price = nullptr;
};

// Adds lanes, a player base, damage bookkeeping and two spawnable templates to the ray board.
// Tests work through the helpers and read the results from the shared members below.
class BoardUnits : public RayFixture {
protected:
    void SetUp() override {
        // The templates are filled in before the board loads. Their build functions can still be
        // replaced later, as long as nothing has been spawned from them.
        ally.name = "AllyTemplate";
        ally.build = [](engine::SceneObject& root) {
            root.AddComponent<Damageable>().startingHealth = 10.0f;
            root.AddComponent<CombatUnit>().isPlayerUnit = true;
        };
        allyData.name = "Ally";
        allyData.combatUnit = &ally;
        tower.name = "Tower";
        tower.build = [](engine::SceneObject& root) {
            auto& controller = root.AddComponent<TowerController>();
            // Aiming and automatic attacks are both switched off, so a shot can only be counted
            // when the spawner's fill asks for one.
            controller.canAim = false;
            root.AddComponent<CountingAttacker>().autoAttackDisabled = true;
            controller.attackUnitIconBG =
                &root.CreateChild("TowerBG").AddComponent<engine::Image>();
            controller.attackUnitIconFill =
                &root.CreateChild("TowerFill").AddComponent<engine::Image>();
        };
        LoadBoard([this](GridUnitManager& manager) {
            engine::Scene& scene = manager.sceneObject().scene();
            // The extra installer declares the spawn signal and binds two components looked up in
            // the hierarchy; both are added to the scene further down in this same callback.
            scene.CreateObject("MoreSignals")
                .AddComponent<inventory_test::TestInstaller>()
                .install = [](engine::Context& c) {
                c.DeclareSignal<SparkwardInstaller::PlayerUnitSpawned>().OptionalSubscriber();
                c.Bind<PlayerHealth>().FromHierarchy();
                c.Bind<ItemsCombatManager>().FromHierarchy();
            };
            itemsCombat = &scene.CreateObject("ItemsCombat").AddComponent<ItemsCombatManager>();
            auto& lanes = scene.CreateObject("Lanes").AddComponent<PvELaneManager>();
            for (int i = 0; i < 2; ++i) {
                engine::SceneObject& object = scene.CreateObject("Lane" + std::to_string(i));
                // Lane 0 stands at x = -2 and lane 1 at x = 28, so lane 0 is clearly the closest
                // one to the board and the expected lane is never a near tie.
                object.transform().SetPosition(
                    {-2.0f + 30.0f * static_cast<float>(i), 12.0f, 0.0f});
                auto& lane = object.AddComponent<PvELane>();
                auto& player = object.CreateChild("Player").AddComponent<SpawnZoneCircle>();
                player.transform().SetLocalPosition({0.0f, -1.0f, 0.0f});
                auto& enemy = object.CreateChild("Enemy").AddComponent<SpawnZoneCircle>();
                enemy.transform().SetLocalPosition({0.0f, 8.0f, 0.0f});
                lane.spawnZonePlayer = &player;
                lane.spawnZoneEnemy = &enemy;
                lanes.lanes.emplace_back(&lane);
                // Kept in creation order, so laneList[0] is the near lane in the tests.
                laneList.push_back(&lane);
            }
            waveSpawner->LaneManager = &lanes;
            engine::SceneObject& base = scene.CreateObject("Base");
            // The base stays inactive while its starting health is written, so 20 is already in
            // place when the object becomes active.
            base.SetActive(false);
            player = &base.AddComponent<PlayerHealth>();
            player->startingHealth = 20.0f;
            base.SetActive(true);
        });
        // Subscribing follows LoadBoard because the signal is declared by the installer added in
        // its callback.
        Bus().Subscribe<SparkwardInstaller::PlayerUnitSpawned>([this] { ++spawnSignals; });
    }

    // Units keep the returned pointer, so the container behind it must not move its elements when
    // later stats are added.
    Stat* MakeStat(const std::string& name, float value) {
        Stat& stat = assets.stats.emplace_back();
        stat.name = name;
        stat.defaultValue = value;
        stat.currentValue = value;
        return &stat;
    }
    // Lets a test adjust a kind after Kind has returned it as const. Writing through the cast is
    // defined only when the data object itself was not declared const.
    static BagItemData& Mutable(const BagItemData* data) { return const_cast<BagItemData&>(*data); }

    // The look's parts on a unit's object; `looks` keeps them by object name.
    template <class U>
    U& Dress(engine::SceneObject& root) {
        // Creates the child parts first and then hangs them on a new unit of class U. The image
        // starts with the inactive material, so a change to the active one is visible to the
        // tests.
        Look look;
        look.image = &root.CreateChild("Image").AddComponent<engine::Image>();
        look.image->material = &inactive;
        look.iconBG = &root.CreateChild("IconBG").AddComponent<engine::Image>();
        look.iconFill = &root.CreateChild("IconFill").AddComponent<engine::Image>();
        look.rate =
            &root.CreateChild("RateHolder").CreateChild("Rate").AddComponent<engine::TextLabel>();
        look.price =
            &root.CreateChild("PriceHolder").CreateChild("Price").AddComponent<engine::TextLabel>();
        auto& unit = root.AddComponent<U>();
        unit.materialImage = look.image;
        unit.activeMaterial = &active;
        unit.itemPlacementCostText = look.price;
        unit.UnitIconImageBG = look.iconBG;
        unit.UnitIconImageFill = look.iconFill;
        unit.rateText = look.rate;
        // Overwritten each time a unit is dressed. A test that needs the parts of one unit copies
        // lastLook before the next dressed unit is built.
        lastLook = look;
        return unit;
    }

    // A spawner of capacity 5 sending allies; caps by the arguments (0: none).
    template <class U = UnitSpawnerUnitBase>
    const BagItemData* Spawner(const std::string& name, float aliveCap, float perWaveCap) {
        Stat* capacity = MakeStat(name + "Capacity", 5.0f);
        // A cap of 0 leaves the stat pointer null, which is how the unit is told that it has no
        // such cap.
        Stat* alive = aliveCap > 0.0f ? MakeStat(name + "Alive", aliveCap) : nullptr;
        Stat* perWave = perWaveCap > 0.0f ? MakeStat(name + "PerWave", perWaveCap) : nullptr;
        // The stat pointers are captured by value because the builder may run after this function
        // has returned, when references to its locals would dangle.
        const BagItemData* data = Kind(name, [=, this](engine::SceneObject& root) {
            auto& unit = Dress<U>(root);
            unit.unitSpawnCooldownStat = capacity;
            unit.unitSpawnMaxCountStat = alive;
            unit.unitSpawnMaxCountPerWaveStat = perWave;
            engine::SceneObject& locked = root.CreateChild("Locked");
            unit.unitLockedView = &locked;
        });
        Mutable(data).spawnableUnitData = &allyData;
        return data;
    }

    // Two rays of power 1 and 1.5 meet at (3, 2): 2.5 per second.
    template <class U>
    U& PutLitAtThreeTwo(const BagItemData* data) {
        // One ray comes along row 2 from the left and the other down column 3 from the top, so the
        // item at (3, 2) is lit from two sides and its rate has to be a sum.
        Put(Source("Left", {right}, 1.0f), 0, 2);
        Put(Source("Top", {down}, 1.5f), 3, 0);
        item = Put(data, 3, 2);
        OpenBoard();
        return UnitOf<U>(item);
    }
    // The board opens again once every piece has started: rays are re-cast and the rate labels
    // have settled.
    void OpenBoard() {
        app->Step(kStep);
        Bus().Fire(CombatSignals::OpenInventory{});
        app->Advance(0.7f);
    }
    // Fires the same signal that a tap on the fight button leads to, so most tests need no canvas
    // or pointer input.
    void Fight() { Bus().Fire(CombatSignals::InventoryModificationCompleted{}); }
    // A frame lasts 0.05 s, so the frames needed are the missing fill ÷ rate ÷ 0.05. For a fill of
    // 5 at 2.5 per second that is 40.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) app->Step(kStep);
    }
    // Asks the holder above the label, since that is the object being switched; the label must
    // therefore have a parent.
    static bool Shown(const engine::TextLabel* label) {
        return label->transform().parent()->sceneObject().active();
    }

    // The unit data and the item kinds point at these templates, so they live in the fixture and
    // not in a helper's local scope.
    CombatUnitTemplate ally;
    UnitData allyData;
    engine::ObjectTemplate tower;
    std::vector<PvELane*> laneList;
    PlayerHealth* player = nullptr;
    ItemsCombatManager* itemsCombat = nullptr;
    DraggableItem* item = nullptr;
    Look lastLook;
    // Counts units sent by any spawner. Tower shots do not raise it, which the tower test relies
    // on.
    int spawnSignals = 0;
};

TEST_F(BoardUnits, SpawnerFillsAtTheSummedPowerAndSendsItsUnitsToTheClosestLane) {
    auto& spawner = PutLitAtThreeTwo<UnitSpawnerUnitBase>(Spawner("Spawner", 10.0f, 0.0f));
    const Look look = lastLook;
    EXPECT_FLOAT_EQ(spawner.CurrentFillRate(), 2.5f);
    // The label shows fills per second, not ray power: 2.5 ÷ 5 = 0.50.
    EXPECT_EQ(look.rate->text, "0.50/s");
    EXPECT_TRUE(Shown(look.rate));
    EXPECT_FALSE(Shown(look.price));
    EXPECT_EQ(look.image->material, &inactive);

    // Starting the fight hides the rate, switches the image to the active material and begins with
    // an empty icon.
    Fight();
    EXPECT_TRUE(spawner.IsBattleReady());
    EXPECT_FALSE(Shown(look.rate));
    EXPECT_EQ(look.image->material, &active);
    EXPECT_FLOAT_EQ(look.iconFill->fillAmount, 0.0f);

    // 5 ÷ 2.5 = 2 s = 40 frames.
    Frames(39);
    // One frame short of full: 39 × 0.05 × 2.5 = 4.875, and the icon shows 4.875 ÷ 5 = 0.975.
    EXPECT_EQ(spawnSignals, 0);
    EXPECT_FLOAT_EQ(spawner.currentFillValue, 4.875f);
    EXPECT_FLOAT_EQ(look.iconFill->fillAmount, 0.975f);
    Frames(1);
    EXPECT_EQ(spawnSignals, 1);
    EXPECT_FLOAT_EQ(spawner.currentFillValue, 0.0f);
    ASSERT_EQ(spawner.spawnedUnits.size(), 1u);
    Damageable* first = spawner.spawnedUnits[0].Get();
    auto* unit = first->GetComponent<CombatUnit>();
    EXPECT_EQ(unit->AssignedLane(), laneList[0]);
    EXPECT_TRUE(laneList[0]->Contains(unit));
    EXPECT_TRUE(laneList[1]->Units().empty());
    // The unit must appear at the spawner's position plus its offset; only x and z are compared.
    const engine::Vector3 expected = spawner.transform().position() + spawner.spawnOffset;
    EXPECT_FLOAT_EQ(first->transform().position().x, expected.x);
    EXPECT_FLOAT_EQ(first->transform().position().z, expected.z);
    // The fill restarted from 0, so the second unit again takes the full 40 frames, and the first
    // one stays counted.
    Frames(40);
    EXPECT_EQ(spawnSignals, 2);
    EXPECT_EQ(spawner.CurrentSpawnedCount(), 2);
    EXPECT_EQ(laneList[0]->Units().size(), 2u);
}

// Each kind sits on its own row with its own source, so a ray meant for one cannot change the rate
// of another.
TEST_F(BoardUnits, TheSameRayDeliveredTwiceCountsOnceForEveryKind) {
    Stat* capacity = MakeStat("Capacity", 5.0f);
    const BagItemData* kinds[] = {Spawner("Spawner", 10.0f, 0.0f),
                                  Kind("Blocker",
                                       [&](engine::SceneObject& root) {
                                           Dress<BlockerUnit>(root).blockerFillValueStat = capacity;
                                       }),
                                  Kind("Buff", [&](engine::SceneObject& root) {
                                      Dress<BuffUnitBase>(root).unitSpawnCooldownStat = capacity;
                                  })};
    std::vector<UnitBase*> units;
    for (int row = 0; row < 3; ++row) {
        Put(Source("Src" + std::to_string(row), {right}, 2.0f), 0, row + 1);
        units.push_back(&UnitOf<UnitBase>(Put(kinds[row], 2, row + 1)));
    }
    app->Advance(0.2f);
    // The rate is read through the concrete class. A kind that is none of these three needs a
    // branch of its own before the last line, which dereferences its cast without a check.
    auto rateOf = [](UnitBase* unit) {
        if (auto* s = dynamic_cast<UnitSpawnerUnitBase*>(unit)) return s->CurrentFillRate();
        if (auto* b = dynamic_cast<BlockerUnit*>(unit)) return b->CurrentFillRate();
        return dynamic_cast<BuffUnitBase*>(unit)->CurrentFillRate();
    };
    for (std::size_t i = 0; i < units.size(); ++i) {
        // This has to stop the test on failure, because the first element is read next.
        ASSERT_EQ(units[i]->incomingRays.size(), 1u) << i;
        EXPECT_FLOAT_EQ(rateOf(units[i]), 2.0f) << i;
        // Hands the unit the very ray it already holds. If it were counted twice, the list would
        // grow to 2 and the rate would become 4 instead of 2.
        units[i]->AddIncomingRay(units[i]->incomingRays[0].Get());
        EXPECT_EQ(units[i]->incomingRays.size(), 1u) << i;
        EXPECT_FLOAT_EQ(rateOf(units[i]), 2.0f) << i;
    }
}

TEST_F(BoardUnits, AliveCapHoldsTheSpawnerJustBelowFullUntilOneOfItsUnitsDies) {
    // An alive cap of 2 and no cap per wave, so only living units can hold the spawner back.
    auto& spawner = PutLitAtThreeTwo<UnitSpawnerUnitBase>(Spawner("Spawner", 2.0f, 0.0f));
    Fight();
    Frames(80);
    ASSERT_EQ(spawnSignals, 2);
    // Time enough for a third unit. With both places taken, the fill waits at 4.9 instead of
    // completing at 5 or starting over.
    Frames(40);
    EXPECT_EQ(spawnSignals, 2);
    EXPECT_FLOAT_EQ(spawner.currentFillValue, 4.9f);
    Damageable* dying = spawner.spawnedUnits[0].Get();
    // The death is handled inside this call: the spawner's list and the lane are both checked
    // before another frame runs.
    dying->ForceKill();
    EXPECT_EQ(spawner.spawnedUnits.size(), 1u);
    EXPECT_FALSE(laneList[0]->Contains(dying->GetComponent<CombatUnit>()));
    // 0.1 ÷ 2.5 = 0.04 s: within the next frame.
    Frames(1);
    // The frame adds 0.125, so 4.9 becomes 5.025 and passes the capacity of 5 at once; a freed
    // place is used without a fresh 2 s wait.
    EXPECT_EQ(spawnSignals, 3);
    EXPECT_EQ(spawner.spawnedUnits.size(), 2u);
}

TEST_F(BoardUnits, AUnitThatOutlivesItsSpawnerDiesWithoutCallingIt) {
    auto& spawner = PutLitAtThreeTwo<UnitSpawnerUnitBase>(Spawner("Spawner", 10.0f, 0.0f));
    Fight();
    Frames(40);
    ASSERT_EQ(spawner.spawnedUnits.size(), 1u);
    // The reference is copied out first, because the spawner's list goes away with the spawner.
    engine::Ref<Damageable> unit = spawner.spawnedUnits[0];
    engine::Destroy(&spawner.sceneObject());
    // The step lets the destruction take effect; from here on the spawner variable must not be
    // used. The unit has to survive it, and its death must not reach back to the spawner.
    app->Step(kStep);
    ASSERT_TRUE(unit);
    unit->ForceKill();
    EXPECT_FLOAT_EQ(unit->CurrentHealth(), 0.0f);
}

TEST_F(BoardUnits, PerWaveCapLocksTheSpawnerAndItsUnitsDieOneSecondAfterTheWave) {
    // The alive cap of 10 is out of reach here, so the cap of 3 per wave is the one that stops the
    // spawner.
    auto& spawner = PutLitAtThreeTwo<UnitSpawnerUnitBase>(Spawner("Spawner", 10.0f, 3.0f));
    engine::SceneObject* locked = spawner.unitLockedView.Get();
    EXPECT_FALSE(locked->active());
    Fight();
    Frames(120);
    EXPECT_EQ(spawnSignals, 3);
    EXPECT_TRUE(locked->active());
    // The third unit locks the spawner in the same frame, and the fill then stands at 4.9, not at
    // 0 as after an ordinary spawn.
    EXPECT_FLOAT_EQ(spawner.currentFillValue, 4.9f);
    // Another 4 s would be enough for two more units, so an unchanged count shows that the lock
    // holds.
    Frames(80);
    EXPECT_EQ(spawnSignals, 3);
    // A copy, so that the units can still be followed after the spawner has let go of them.
    std::vector<engine::Ref<Damageable>> units = spawner.spawnedUnits;
    ASSERT_EQ(units.size(), 3u);

    // The end of the wave empties the fill, sets the count to 0 and removes the lock at once,
    // while the units themselves live on for a moment.
    Bus().Fire(CombatSignals::WaveCompleted{});
    EXPECT_FLOAT_EQ(spawner.currentFillValue, 0.0f);
    EXPECT_EQ(spawner.CurrentSpawnedCount(), 0);
    EXPECT_FALSE(locked->active());
    // The two advances enclose the delay of 1 s: at 0.95 s all units still have full health, at
    // 1.05 s none has.
    app->Advance(0.95f);
    for (const auto& unit : units) EXPECT_FLOAT_EQ(unit->CurrentHealth(), 10.0f);
    app->Advance(0.1f);
    // Killed: gone, or left at no health.
    for (const auto& unit : units) EXPECT_TRUE(!unit || unit->CurrentHealth() == 0.0f);
    EXPECT_TRUE(spawner.spawnedUnits.empty());
    EXPECT_TRUE(laneList[0]->Units().empty());
}

TEST_F(BoardUnits, TowerStandsOnlyDuringTheFightFiresWhenFullAndRetriesWhenItCannot) {
    const BagItemData* data = Spawner<AttackSpawnerUnitBase>("Turret", 0.0f, 0.0f);
    // Spawner always sets the ally as the thing to send, so it is cleared here and the tower
    // template is put in its place.
    Mutable(data).spawnableUnitData = nullptr;
    Mutable(data).spawnableTowerPrefab = &tower;
    auto& spawner = PutLitAtThreeTwo<AttackSpawnerUnitBase>(data);
    const Look look = lastLook;
    EXPECT_FALSE(spawner.spawnedTower);

    Fight();
    // The tower exists as soon as the fight signal has been handled, with no frame in between.
    TowerController* placed = spawner.spawnedTower.Get();
    ASSERT_NE(placed, nullptr);
    const engine::Vector3 expected = spawner.transform().position() + spawner.spawnOffset;
    EXPECT_FLOAT_EQ(placed->transform().position().x, expected.x);
    EXPECT_FLOAT_EQ(placed->transform().position().z, expected.z);
    EXPECT_FALSE(look.iconBG->sceneObject().active());
    EXPECT_FALSE(look.iconFill->sceneObject().active());
    // For the fight, the spawner's own icons are hidden and its image fields point at the tower's
    // icon, so fill and material changes show up there. The end of the wave has to reverse this.
    EXPECT_EQ(spawner.UnitIconImageFill.Get(), placed->attackUnitIconFill.Get());
    EXPECT_EQ(spawner.materialImage.Get(), placed->attackUnitIconFill.Get());
    EXPECT_EQ(placed->attackUnitIconFill->material, &active);
    auto* attacker = placed->GetComponent<CountingAttacker>();

    // Nothing to shoot and no forced shot: held at 4.9, tried again every frame.
    Frames(40);
    EXPECT_FLOAT_EQ(spawner.currentFillValue, 4.9f);
    Frames(3);
    EXPECT_FLOAT_EQ(spawner.currentFillValue, 4.9f);
    EXPECT_EQ(attacker->shots, 0);
    EXPECT_EQ(spawnSignals, 0);
    placed->forceShootOnAttack = true;
    // With forced shots allowed, one frame lifts the waiting 4.9 over 5, the shot goes out and the
    // fill returns to 0.
    Frames(1);
    EXPECT_EQ(attacker->shots, 1);
    EXPECT_FLOAT_EQ(spawner.currentFillValue, 0.0f);
    EXPECT_FLOAT_EQ(placed->attackUnitIconFill->fillAmount, 0.0f);
    // Counted from 0 again: 40 frames give exactly one more shot.
    Frames(40);
    EXPECT_EQ(attacker->shots, 2);

    Bus().Fire(CombatSignals::WaveCompleted{});
    // A step is run before the tower reference is expected to be empty and the spawner's own image
    // to be back.
    app->Step(kStep);
    EXPECT_FALSE(spawner.spawnedTower);
    EXPECT_TRUE(look.iconBG->sceneObject().active());
    EXPECT_TRUE(look.iconFill->sceneObject().active());
    EXPECT_EQ(spawner.materialImage.Get(), look.image);
    EXPECT_EQ(look.image->material, &inactive);
}

TEST_F(BoardUnits, BlockerWearsDownOverFightsThenBreaksFreesItsCellAndLeavesTheDock) {
    // Here the capacity is the wear the blocker can take. It is 10 while the ray brings 1.25 per
    // second, so the blocker lasts 8 s of fighting.
    Stat* wear = MakeStat("Wear", 10.0f);
    const BagItemData* blockerData = Kind("Blocker", [&](engine::SceneObject& root) {
        Dress<BlockerUnit>(root).blockerFillValueStat = wear;
    });
    Put(Source("Src", {right}, 1.25f), 0, 4);
    DraggableItem* blockerItem = Put(blockerData, 1, 4);
    const Look look = lastLook;
    // Closed by hand, so that the open cell seen after the break must be the work of the break
    // itself.
    Cell(1, 4)->SetReceiving(false);
    auto& blocker = UnitOf<BlockerUnit>(blockerItem);
    // Behind the blocker: dark until the blocker is gone.
    Put(Spawner("Far", 10.0f, 0.0f), 4, 4);
    // A buff unit lit by its own source.
    Stat* buffCapacity = MakeStat("BuffCapacity", 100.0f);
    // At 1 per second a capacity of 100 is far from reached in this test, so when the buff's fill
    // drops to 0 it was reset and did not simply complete.
    Put(Source("BuffSrc", {right}, 1.0f), 0, 0);
    auto& buff = UnitOf<BuffUnitBase>(Put(Kind("Buff",
                                               [&](engine::SceneObject& root) {
                                                   Dress<BuffUnitBase>(root).unitSpawnCooldownStat =
                                                       buffCapacity;
                                               }),
                                          2, 0));
    OpenBoard();
    auto& far = UnitOf<UnitSpawnerUnitBase>(Cell(4, 4)->OccupyingShape()->DraggableItem());
    EXPECT_FLOAT_EQ(far.CurrentFillRate(), 0.0f);
    // 1.25 ÷ 10 = 0.125, which the label shows with two decimals as 0.12.
    EXPECT_EQ(look.rate->text, "0.12/s");
    EXPECT_TRUE(Shown(look.rate));

    // First fight: 5 s of 1.25 per second.
    Fight();
    EXPECT_FLOAT_EQ(look.iconFill->fillAmount, 1.0f);
    Frames(100);
    EXPECT_FLOAT_EQ(blocker.currentFillValue, 6.25f);
    // The blocker's icon runs down instead of up and shows what is left: 1 - 6.25 ÷ 10 = 0.375.
    EXPECT_FLOAT_EQ(look.iconFill->fillAmount, 0.375f);
    Bus().Fire(CombatSignals::WaveCompleted{});
    Bus().Fire(CombatSignals::OpenInventory{});
    app->Advance(0.2f);
    // Wear is carried from fight to fight, while a spawner's fill is emptied when the wave ends.
    EXPECT_FLOAT_EQ(blocker.currentFillValue, 6.25f);

    // Second fight: 3 s more wear it through.
    Fight();
    EXPECT_FLOAT_EQ(look.iconFill->fillAmount, 0.375f);
    // 3.75 of wear is left, and at 1.25 per second that is 3 s or 60 frames. After 59 the blocker
    // stands at 9.9375 and still holds.
    Frames(59);
    EXPECT_FALSE(blocker.IsBroken());
    EXPECT_GT(buff.currentFillValue, 0.0f);
    Frames(1);
    ASSERT_TRUE(blocker.IsBroken());
    // All of this must be true in the frame of the break, while the object still exists: the item
    // is off its cell, the cell can take another, and its colliders no longer respond.
    EXPECT_FALSE(blockerItem->IsPlaced());
    EXPECT_TRUE(Cell(1, 4)->CanReceive());
    EXPECT_TRUE(Cell(1, 4)->IsEmpty());
    std::vector<engine::Collider*> colliders;
    blocker.GetComponentsInChildren<engine::Collider>(colliders, true);
    for (engine::Collider* collider : colliders) EXPECT_FALSE(collider->enabled());
    // The break restarted the fight: buff fills start again, and it is off the dock lists and
    // the run record.
    EXPECT_FLOAT_EQ(buff.currentFillValue, 0.0f);
    for (const auto& dockItem : inventory->DockItems()) EXPECT_NE(dockItem.Get(), blockerItem);
    for (const auto& spawned : inventory->SpawnedItems()) EXPECT_NE(spawned.Get(), blockerItem);
    for (const ItemDetails& details : assets.record.bagItemDatas)
        EXPECT_NE(details.bagItemData, blockerData);

    // Watches the object through a reference that turns empty, since the plain blocker variable is
    // no longer valid after the next advance.
    engine::Ref<BlockerUnit> gone(&blocker);
    app->Advance(0.2f);
    EXPECT_FALSE(gone);
    // The ray now runs on to the far spawner, which takes its fight look when it arrives.
    EXPECT_TRUE(far.IsBattleReady());
    EXPECT_FLOAT_EQ(far.CurrentFillRate(), 1.25f);
    EXPECT_EQ(far.materialImage->material, &active);
}

TEST_F(BoardUnits, AnItemHeldWhenTheFightStartsGoesBackAndTheWholeBoardFights) {
    // Touch input as the game has it: items picked through their colliders, the fight button
    // on a canvas of its own.
    struct ScreenSize {
        // The screen size is shared by the whole process. It is read when the object is made and
        // put back by the destructor, which also runs when a failed ASSERT leaves the test early.
        int width = engine::Screen::width(), height = engine::Screen::height();
        ~ScreenSize() { engine::Screen::SetSize(width, height); }
    } restore;
    engine::Screen::SetSize(1000, 1000);
    engine::SceneObject* cameraObject = scene()->FindObject("Camera");
    ASSERT_NE(cameraObject, nullptr);
    // The picker is limited to the item layer, so a press on the board can only pick up items.
    cameraObject->AddComponent<engine::ColliderPointerPicker>().layerMask =
        engine::LayerMask::Of({kItemLayer});
    scene()->CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    engine::SceneObject& canvas = scene()->CreateObject("FightCanvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::GraphicRaycaster>();
    engine::SceneObject& fightObject = canvas.CreateChild("Fight");
    auto& fightRect = fightObject.AddComponent<engine::RectTransform>();
    fightRect.SetAnchoredPositionField({300.0f, -400.0f});
    fightRect.SetSizeDelta({200.0f, 100.0f});
    fightObject.AddComponent<engine::Image>();
    view->fightButton = &fightObject.AddComponent<engine::Button>();
    view->SetEnabled(false);  // listens to the new button
    view->SetEnabled(true);
    // Counts the fights really started by the button, since this test never fires the signal
    // itself.
    int fights = 0;
    Bus().Subscribe<CombatSignals::InventoryModificationCompleted>([&fights] { ++fights; });

    // Two spawners, each lit at 1 per second.
    DraggableItem* held = Put(Spawner("Held", 10.0f, 0.0f), 2, 4);
    auto& heldUnit = UnitOf<UnitSpawnerUnitBase>(held);
    Put(Source("Low", {right}, 1.0f), 0, 4);
    auto& other = UnitOf<UnitSpawnerUnitBase>(Put(Spawner("Other", 10.0f, 0.0f), 3, 2));
    Put(Source("Mid", {right}, 1.0f), 0, 2);
    OpenBoard();
    // Checked with ASSERT because the later fill of 1.0 only means something if both rates are 1
    // to begin with.
    ASSERT_FLOAT_EQ(heldUnit.CurrentFillRate(), 1.0f);
    ASSERT_FLOAT_EQ(other.CurrentFillRate(), 1.0f);

    // The first finger lifts the spawner off its cell; a second one taps fight.
    const auto screen = [](engine::Vector3 world) {
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return engine::Vector2{p.x, p.y};
    };
    // Pointer 0 stays down through the whole start of the fight, so the item has to be sent back
    // by the fight and not by a released finger.
    engine::Input::PressPointer(0, screen(held->transform().position()));
    Frames(4);
    ASSERT_TRUE(held->InDrag());
    ASSERT_FALSE(held->IsPlaced());
    engine::Vector3 corners[4];
    fightRect.GetWorldCorners(corners);
    // Corners 0 and 2 lie opposite each other, so their average is the centre of the button.
    const engine::Vector2 fight{(corners[0].x + corners[2].x) / 2.0f,
                                (corners[0].y + corners[2].y) / 2.0f};
    engine::Input::PressPointer(1, fight);
    // A frame runs between press and release, so that the tap is seen as two separate events.
    app->Step(kStep);
    engine::Input::ReleasePointer(1, fight);
    app->Step(kStep);
    ASSERT_EQ(fights, 1);

    // The held spawner went back to its cell in the fight's frame; the rays are back 0.1 s
    // later, and from then on both spawners fill as they are lit: 1 in the next second.
    EXPECT_FALSE(held->InDrag());
    EXPECT_TRUE(held->IsPlaced());
    EXPECT_EQ(held->UsedCells()[0].Get(), Cell(2, 4));
    app->Step(kStep);
    // 20 frames are 1 s, so a rate of 1 must give a fill of exactly 1.0 on both units. The lifted
    // spawner may lose nothing against the one that stayed in place.
    Frames(20);
    for (const UnitSpawnerUnitBase* unit : {&heldUnit, &other}) {
        EXPECT_TRUE(unit->IsBattleReady()) << unit->name();
        EXPECT_FLOAT_EQ(unit->CurrentFillRate(), 1.0f) << unit->name();
        EXPECT_FLOAT_EQ(unit->currentFillValue, 1.0f) << unit->name();
    }
    // Lifting the finger afterwards drops nothing.
    engine::Input::ReleasePointer(0);
    Frames(2);
    EXPECT_TRUE(held->IsPlaced());
    EXPECT_TRUE(heldUnit.IsBattleReady());
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(BoardUnits, CoinAndShieldGeneratorsPayOnEveryFill) {
    Stat* capacity = MakeStat("Capacity", 5.0f);
    // Coins are paid in whole numbers and each payment is cut down by itself: 2.9 pays 2.
    Stat* coins = MakeStat("Coins", 2.9f);
    Stat* shield = MakeStat("Shield", 7.6f);
    Put(Source("CoinSrc", {right}, 2.5f), 0, 1);
    Put(Kind("Coin",
             [&](engine::SceneObject& root) {
                 auto& unit = Dress<CoinGeneratorUnit>(root);
                 unit.unitSpawnCooldownStat = capacity;
                 unit.generatedCoinStat = coins;
             }),
        2, 1);
    Put(Source("ShieldSrc", {right}, 2.5f), 0, 3);
    Put(Kind("Shield",
             [&](engine::SceneObject& root) {
                 auto& unit = Dress<ShieldGeneratorUnit>(root);
                 unit.unitSpawnCooldownStat = capacity;
                 unit.generatedShieldStat = shield;
             }),
        2, 3);
    app->Advance(0.2f);
    // Set just before the fight, so the balances below count up from a known 10.
    inventory->SetAvailableSilverCoins(10);
    Fight();
    // Both units fill 5 at 2.5 per second, so after 39 frames nothing has been paid and frame 40
    // pays both.
    Frames(39);
    EXPECT_EQ(inventory->AvailableSilverCoins(), 10);
    EXPECT_FLOAT_EQ(player->CurrentArmorHealth(), 0.0f);
    Frames(1);
    EXPECT_EQ(inventory->AvailableSilverCoins(), 12);
    // Armour keeps its fraction, unlike the coins.
    EXPECT_FLOAT_EQ(player->CurrentArmorHealth(), 7.6f);
    Frames(40);
    EXPECT_FLOAT_EQ(player->CurrentArmorHealth(), 15.2f);
    Frames(40);
    // Three fills pay 3 × 2 = 6. Cutting only the sum of 8.7 would have given 18 in the account.
    EXPECT_EQ(inventory->AvailableSilverCoins(), 16);
    // Never beyond the base's starting health.
    EXPECT_FLOAT_EQ(player->CurrentArmorHealth(), 20.0f);
}

TEST_F(BoardUnits, PriceLabelShowsCostByTheAccountAndResaleOnceTheItemWasPlaced) {
    const BagItemData* data = Spawner("Offer", 10.0f, 0.0f);
    // Spawned straight into the dock and not through Put, so the item has not yet been placed on
    // any cell.
    engine::SceneObject* object = engine::Spawn(*data->draggableItemPrefab, dock);
    auto& unit = *object->GetComponent<UnitSpawnerUnitBase>();
    const Look look = lastLook;
    // Shown with the cost from creation.
    EXPECT_EQ(look.price->text, "10");
    EXPECT_TRUE(Shown(look.price));
    // One coin less than the price of 10. The label is refreshed by the direct call to
    // OnDeactivated, and the same call with exactly 10 coins must show the affordable colour.
    inventory->SetAvailableSilverCoins(9);
    unit.OnDeactivated();
    EXPECT_EQ(look.price->text, "10");
    EXPECT_EQ(look.price->color, UnitBase::kUnaffordableColor);
    inventory->SetAvailableSilverCoins(10);
    unit.OnDeactivated();
    EXPECT_EQ(look.price->color, UnitBase::kAffordableColor);
    EXPECT_TRUE(Shown(look.price));
    EXPECT_FALSE(Shown(look.rate));

    auto* draggable = object->GetComponent<DraggableItem>();
    // The shape is created by hand before placing, as this test does without Put.
    draggable->Shape()->CreateShape(data->itemType->shapeData, 0);
    // Picked up from the dock, as a drag does.
    draggable->transform().SetParent(nullptr);
    draggable->PlaceItem(GridCellList{engine::Ref<GridCell>(Cell(2, 2))});
    EXPECT_FALSE(Shown(look.price));
    EXPECT_TRUE(Shown(look.rate));
    // Placed without any source on the board, the unit shows a plain 0 without decimals.
    EXPECT_EQ(look.rate->text, "0/s");
    draggable->UnplaceItem();
    // Once the item has been on the board, the label gives the resale value, here 5 for a cost of
    // 10, in a colour of its own.
    EXPECT_EQ(look.price->text, "5");
    EXPECT_EQ(look.price->color, UnitBase::kResaleColor);
    EXPECT_TRUE(Shown(look.price));
}

TEST_F(BoardUnits, TheSpawnersUnitsAndTheTowerBookTheHealthTheyTakeToTheirOwnItemTypes) {
    // Both dealers strike for 10 (± 10 %); the targets hold less, so each blow takes it all.
    Stat* strength = MakeStat("Strength", 10.0f);
    // No unit has been spawned yet, so replacing the builder is enough: the unit data points at
    // the same template and the spawner will send allies that can strike.
    ally.build = [strength](engine::SceneObject& root) {
        root.AddComponent<Damageable>().startingHealth = 10.0f;
        root.AddComponent<CombatUnit>().isPlayerUnit = true;
        root.AddComponent<UnitAttackerMelee>().baseDamageStat = strength;
    };
    tower.build = [strength](engine::SceneObject& root) {
        root.AddComponent<TowerController>().canAim = false;
        auto& attacker = root.AddComponent<UnitAttackerMelee>();
        attacker.baseDamageStat = strength;
        attacker.autoAttackDisabled = true;
    };
    const BagItemData* barracks = Spawner("Barracks", 0.0f, 0.0f);
    const BagItemData* turret = Spawner<AttackSpawnerUnitBase>("Turret", 0.0f, 0.0f);
    Mutable(turret).spawnableUnitData = nullptr;
    Mutable(turret).spawnableTowerPrefab = &tower;
    auto& spawner = PutLitAtThreeTwo<UnitSpawnerUnitBase>(barracks);
    auto& post = UnitOf<AttackSpawnerUnitBase>(Put(turret, 3, 1));
    // The first helper already opened the board before the turret was placed, so it is opened
    // again to include the turret.
    OpenBoard();
    TeamData enemies;
    std::vector<Damageable*> targets;
    for (float health : {4.0f, 6.0f, 7.0f, 3.0f}) {
        engine::SceneObject& object =
            app->scenes().activeScene()->CreateObject("Enemy" + std::to_string(targets.size()));
        // Inactive until health and team are set, so each target becomes active with its own
        // values.
        object.SetActive(false);
        auto& target = object.AddComponent<Damageable>();
        // Even the weakest blow of 9 is more than the largest target's 7, so the spread in damage
        // cannot change the totals.
        target.startingHealth = health;
        target.teamData = &enemies;
        object.SetActive(true);
        targets.push_back(&target);
    }
    const auto strike = [](UnitAttackerBase& attacker, Damageable* target) {
        // Forces readiness, so that a strike does not depend on the attacker's cooldown.
        attacker.ForceSetReadyToAttack(true);
        attacker.DoAttack(std::make_shared<DamageableList>(DamageableList{target}));
    };

    Fight();
    // 5 s cover two fills of 2 s, so the spawner has sent at least one ally to strike with.
    Frames(100);
    ASSERT_FALSE(spawner.spawnedUnits.empty());
    TowerController* placed = post.spawnedTower.Get();
    ASSERT_NE(placed, nullptr);
    // The tower strikes without a locked target of its own sensor.
    placed->forceShootOnAttack = true;
    auto* unitAttacker = spawner.spawnedUnits[0]->GetComponent<UnitAttackerBase>();
    auto* towerAttacker = placed->GetComponent<UnitAttackerBase>();
    strike(*unitAttacker, targets[0]);
    strike(*towerAttacker, targets[1]);
    strike(*unitAttacker, targets[2]);
    strike(*towerAttacker, targets[0]);  // already dead: refused, nothing booked
    strike(*towerAttacker, targets[3]);

    for (const Damageable* target : targets) EXPECT_EQ(target->CurrentHealth(), 0.0f);
    std::vector<std::pair<std::string, float>> totals;
    // What is booked is the health taken, not the strength of the blow: 4 + 7 = 11 for the
    // spawner's unit and 6 + 3 = 9 for the tower. The strike on the dead target adds nothing.
    for (const auto& entry : itemsCombat->ItemDamageTotals())
        totals.emplace_back(entry.itemType->name, entry.total);
    EXPECT_EQ(totals, (std::vector<std::pair<std::string, float>>{{barracks->itemType->name, 11.0f},
                                                                  {turret->itemType->name, 9.0f}}));
}

}  // namespace
}  // namespace ray_test
