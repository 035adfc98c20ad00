/*
 * Runs a battle scene and checks what the player sees around the fight: which camera wins, the
 * shake on a spawn, the recycling background tiles and the cooldown cards. The fixture hands a
 * scene-building callback to its base, and a test then starts the battle, drives it with signals,
 * direct calls and time steps, and reads the results through raw pointers the callback filled in.
 * Settings that shape the scene, such as the number of tiles, have to be set before the battle
 * starts, because the callback reads them while building.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/AttackerBase.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "engine/camera/ImpulseManager.hpp"
#include "engine/camera/ImpulseSource.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "flow/CameraController.hpp"
#include "flow/IItemCooldownCard.hpp"
#include "flow/InfiniteScroll.hpp"
#include "flow/WeaponsCooldownVisual.hpp"
#include "framework/animation/CameraShake.hpp"
#include "framework/composition/SparkwardInstaller.hpp"
#include "framework/records/BagItemData.hpp"
#include "tests/flow/LevelRunFixture.hpp"

namespace {

using engine::Vector3;
using levelrun::LevelRunFixture;

// An attacker whose clock the test sets.
class ClockedAttacker : public AttackerBase {
public:
    float cooldown = 2.0f;
    // The value is the time elapsed since the last attack, whatever the field's name suggests: a
    // larger value means a emptier filler.
    void Set(float sinceLastAttack) { _timeTillLastAttack = sinceLastAttack; }
    float GetCooldown() const override { return cooldown; }
    // Start and update are empty so that nothing here advances the clock, and a value given to Set
    // is still there when the strip reads it.
    void OnStart() override {}
    void OnUpdate() override {}
};

// Records the item it was given and exposes a real image, so a test can read back the fill that
// the strip wrote through the interface.
class TestCard : public engine::Component, public IItemCooldownCard {
public:
    const BagItemData* item = nullptr;
    engine::Ref<engine::Image> filler;
    void SetCooldownItem(const BagItemData* shown) override { item = shown; }
    engine::Image* CooldownFiller() const override { return filler.Get(); }
};

// Lives at namespace scope because the strip keeps its address as the prefab. The filler sits on a
// child object, and the card holds a reference to it.
const engine::ObjectTemplate kCard{"Card", [](engine::SceneObject& root) {
                                       root.AddComponent<TestCard>().filler =
                                           root.CreateChild("Filler").AddComponent<engine::Image>();
                                   }};

// A level of three empty waves with the battle's cameras, a background of three tiles and the
// cooldown strip.
class BattlePresentationTest : public LevelRunFixture {
protected:
    void SetUp() override {
        assets.World("W0", {&assets.Level("W0L0", 3)});
        tile.rect = {0.0f, 0.0f, 400.0f, 300.0f};  // 4 by 3 units
        buildBattle = [this](engine::Scene& scene) {
            engine::SceneObject& rig = scene.CreateObject("Rig");
            // Priorities decide the view: with 10 against 9 the game camera wins at rest, and
            // another camera takes over when it is raised above 10.
            auto camera = [&rig](const std::string& name, int priority) {
                auto& made = rig.CreateChild(name).AddComponent<engine::VirtualCamera>();
                made.priority = priority;
                return &made;
            };
            game = camera("Game", 10);
            inventory = camera("Inventory", 9);
            upgrade = camera("Upgrade", 9);
            focus = camera("Focus", 9);
            // Both cameras start with a target, so finding null after the dice roll proves that
            // the roll cleared it.
            upgrade->lookAt = rig.transform();
            focus->lookAt = rig.transform();
            controller = &rig.AddComponent<CameraController>();
            controller->gameCamera = *game;
            controller->inventoryCamera = *inventory;
            controller->upgradeCamera = *upgrade;
            controller->buildingFocusCamera = *focus;
            auto& source = rig.AddComponent<engine::ImpulseSource>();
            auto& shake = rig.AddComponent<QuarNel::Feel::CameraShake>();
            shake.impulseSource = source;
            controller->cameraShake = shake;

            engine::SceneObject& ground = scene.CreateObject("Ground");
            scroll = &ground.AddComponent<InfiniteScroll>();
            // An intact background stands still, so tests can place tiles exactly. A broken one
            // gets a speed of 2, so that staying in place means it refused to run, not that it had
            // no speed.
            scroll->scrollSpeed = keptParts == 3 && firstHasRenderer ? 0.0f : 2.0f;
            for (int i = 0; i < keptParts; ++i) {
                engine::SceneObject& part = ground.CreateChild("Tile" + std::to_string(i));
                if (i > 0 || firstHasRenderer)
                    part.AddComponent<engine::SpriteRenderer>().sprite = &tile;
                // Tiles are laid edge to edge, one width of 4 apart, at x = 0, 4 and 8.
                part.transform().SetLocalPosition({4.0f * static_cast<float>(i), 0.0f, 0.0f});
                scroll->parts.emplace_back(part.transform());
            }

            engine::SceneObject& items = scene.CreateObject("Items");
            itemsCombat = &items.AddComponent<ItemsCombatManager>();
            engine::SceneObject& weapon = items.CreateChild("Weapon");
            attacker = &weapon.AddComponent<ClockedAttacker>();
            holder = &weapon.AddComponent<ItemAttackerDataHolder>();
            strip = &scene.CreateObject("Strip").AddComponent<WeaponsCooldownVisual>();
            strip->bagItemCardViewPrefab = &kCard;
        };
    }
    // Values come in the order of the parts list, not sorted by position, so a recycled tile keeps
    // its index and shows up as a jump in its own slot.
    std::vector<float> Xs() const {
        std::vector<float> xs;
        for (const auto& part : scroll->parts) xs.push_back(part->localPosition().x);
        return xs;
    }
    // Adds the entry without any notice; the test fires InventoryUpdated itself. The entry refers
    // to the data holder, which sits on the same object as the attacker.
    void ListWeapon() {
        ItemDetails details;
        details.bagItemData = &item;
        details.attacker = *holder;
        itemsCombat->AttackerDetailsList().push_back(details);
    }
    // The index is not checked here, so confirm the size of the list first.
    TestCard* CardAt(std::size_t i) const {
        return strip->ListItemAttackers()[i].bagItemCardView->GetComponent<TestCard>();
    }

    engine::Sprite tile;
    BagItemData item;
    // These two are read inside the building callback, so a change takes effect with the next
    // StartBattle.
    int keptParts = 3;
    bool firstHasRenderer = true;
    // Null until the callback runs, and overwritten whenever a battle is built again. The scene
    // owns the objects; do not keep a copy across a second StartBattle.
    engine::VirtualCamera* game = nullptr;
    engine::VirtualCamera* inventory = nullptr;
    engine::VirtualCamera* upgrade = nullptr;
    engine::VirtualCamera* focus = nullptr;
    CameraController* controller = nullptr;
    InfiniteScroll* scroll = nullptr;
    ItemsCombatManager* itemsCombat = nullptr;
    ClockedAttacker* attacker = nullptr;
    ItemAttackerDataHolder* holder = nullptr;
    WeaponsCooldownVisual* strip = nullptr;
};

TEST_F(BattlePresentationTest, TheBoardTakesTheViewWhenItOpensAndGivesItBackOnTheFight) {
    StartBattle();
    // The level's start opened the board.
    EXPECT_EQ(inventory->priority, 15);
    EXPECT_TRUE(inventory->isLive());
    Fight();
    EXPECT_EQ(inventory->priority, 9);
    EXPECT_TRUE(game->isLive());
    SceneBus().Fire(CombatSignals::OpenInventory{});
    EXPECT_EQ(inventory->priority, 15);
    // The board wins by being raised to 15, while the game camera stays at 10 throughout.
    EXPECT_EQ(game->priority, 10);

    controller->SetCameraUpgrade();
    EXPECT_EQ(upgrade->priority, 15);
    controller->OnDiceRolled();
    EXPECT_EQ(upgrade->priority, 9);
    EXPECT_EQ(focus->priority, 9);
    EXPECT_EQ(upgrade->lookAt.Get(), nullptr);
    EXPECT_EQ(focus->lookAt.Get(), nullptr);
    // The roll lowers the upgrade camera and leaves the board's at 15, so the board again has the
    // highest priority.
    EXPECT_EQ(inventory->priority, 15);
    EXPECT_EQ(game->priority, 10);
}

TEST_F(BattlePresentationTest, AFriendlyUnitEnteringALaneShakesTheView) {
    StartBattle();
    // The manager is reached through a global accessor, so the test compares with the count from
    // before instead of assuming zero.
    const int before = engine::ImpulseManager::Current().activeCount();
    SceneBus().Fire(SparkwardInstaller::PlayerUnitSpawned{});
    EXPECT_EQ(engine::ImpulseManager::Current().activeCount(), before + 1);
}

TEST_F(BattlePresentationTest, ATileThatLeavesIsPutOneStepPastTheFarthestTheEarlierOnATie) {
    StartBattle();
    ASSERT_TRUE(scroll->IsReady());
    EXPECT_FLOAT_EQ(scroll->spriteWidth, 4.0f);
    // The sprite is 3 units high but the vertical step is 2.9, so vertically stacked tiles overlap
    // by 0.1.
    EXPECT_FLOAT_EQ(scroll->spriteHeight, 2.9f);
    struct Case {
        bool vertical;
        std::vector<float> before;
        std::vector<float> after;
    };
    // Along x when horizontal (step 4), along y when vertical (step 2.9).
    const std::vector<Case> cases = {
        {false, {-4.5f, -0.5f, 3.5f}, {7.5f, -0.5f, 3.5f}},
        {false, {-4.0f, 0.0f, 4.0f}, {-4.0f, 0.0f, 4.0f}},  // exactly one step out stays
        {false, {-5.0f, 3.0f, 3.0f}, {7.0f, 3.0f, 3.0f}},   // a tie
        {false, {-5.0f, -6.0f, 1.0f}, {5.0f, 9.0f, 1.0f}},  // looked up anew for each
        {true, {-3.0f, 0.0f, 2.9f}, {5.8f, 0.0f, 2.9f}},
        {true, {-3.0f, 2.0f, 2.0f}, {4.9f, 2.0f, 2.0f}},
    };
    for (const Case& c : cases) {
        // The axis that must not change is filled with 7 and z with 1, so a write to the wrong
        // axis is caught below.
        scroll->isVerticalScroll = c.vertical;
        for (std::size_t i = 0; i < 3; ++i)
            scroll->parts[i]->SetLocalPosition(c.vertical ? Vector3(7.0f, c.before[i], 1.0f)
                                                          : Vector3(c.before[i], 7.0f, 1.0f));
        // Tiles are handled in list order, each against the current positions. For -5, -6, 1 the
        // first goes to 1 + 4 = 5, and the second then finds 5 as the farthest and goes to 9; a
        // farthest looked up once would put both at 5.
        scroll->RecycleParts();
        for (std::size_t i = 0; i < 3; ++i) {
            const Vector3 at = scroll->parts[i]->localPosition();
            EXPECT_FLOAT_EQ(c.vertical ? at.y : at.x, c.after[i]) << c.vertical << " " << i;
            // The other axes are kept.
            EXPECT_EQ(at.z, 1.0f);
            EXPECT_EQ(c.vertical ? at.x : at.y, 7.0f);
        }
    }
    // On a tie the earlier tile is the farthest.
    scroll->parts[0]->SetLocalPosition({1.0f, 5.0f, 0.0f});
    // Tiles 1 and 2 share x = 6, and tiles 0 and 1 share y = 5, so both lookups meet a tie. A
    // comparison that let equals replace the current best would return the later tile.
    scroll->parts[1]->SetLocalPosition({6.0f, 5.0f, 0.0f});
    scroll->parts[2]->SetLocalPosition({6.0f, 2.0f, 0.0f});
    EXPECT_EQ(scroll->GetRightmostPart(), scroll->parts[1].Get());
    EXPECT_EQ(scroll->GetTopmostPart(), scroll->parts[0].Get());
}

TEST_F(BattlePresentationTest, TheTilesDriftAndStepOnAfterAWaveOneStepAtATime) {
    StartBattle();
    scroll->scrollSpeed = 2.0f;
    app->Step(levelrun::kStep);
    // From 0, 4, 8 at speed 2, a shift of 0.5 to the left means the step lasts 0.25 s. These
    // values are exact in binary, so plain equality works here.
    EXPECT_EQ(Xs(), (std::vector<float>{-0.5f, 3.5f, 7.5f}));
    // Drift is switched off so that later movement comes from the steps alone.
    scroll->scrollSpeed = 0.0f;

    scroll->ScrollToNext();
    EXPECT_TRUE(scroll->isScrolling);
    scroll->ScrollToNext();  // ignored: one step at a time
    Run(0.5f);
    EXPECT_FALSE(scroll->isScrolling);
    // Every tile moved by one step; the one that left went past the farthest.
    EXPECT_EQ(Xs(), (std::vector<float>{7.5f, -0.5f, 3.5f}));

    // A won wave steps it once more, 1.5 s after the wave's end.
    const std::vector<float> before = Xs();
    Fight();
    Run(2.0f);
    // Two seconds after the fight began the tiles have not moved yet, which shows that starting a
    // wave does not trigger the step.
    EXPECT_EQ(Xs(), before);
    Run(3.0f);
    EXPECT_FALSE(scroll->isScrolling);
    // The middle entry is the one that leaves: -0.5 - 4 = -4.5, then 3.5 + 4 = 7.5, a net change
    // of +8.
    EXPECT_EQ(Xs(), (std::vector<float>{before[0] - 4.0f, before[1] + 8.0f, before[2] - 4.0f}));
}

TEST_F(BattlePresentationTest, ABackgroundWhoseSetUpFailedNeverMoves) {
    struct Case {
        int parts;
        bool renderer;
        const char* error;
    };
    for (const Case& c : {Case{1, true, "InfiniteScroll requires at least 2 sprite parts."},
                          Case{3, false, "Missing SpriteRenderer on parts[0]"}}) {
        // Both cases share one log, and the comparison below wants exactly one error, so the
        // previous case's line has to go.
        log.Clear();
        keptParts = c.parts;
        firstHasRenderer = c.renderer;
        StartBattle();
        EXPECT_EQ(log.Lines(engine::LogLevel::Error), std::vector<std::string>{c.error});
        EXPECT_FALSE(scroll->IsReady());
        const std::vector<float> before = Xs();
        // At speed 2 a working background would shift by 2 units in this second.
        Run(1.0f);
        scroll->ScrollToNext();
        Run(1.0f);
        EXPECT_EQ(Xs(), before);
        EXPECT_FALSE(scroll->isScrolling);
    }
}

TEST_F(BattlePresentationTest, ACardFillsByItsAttackersCooldownAndAnEmptyBoardEmptiesTheStrip) {
    StartBattle();
    EXPECT_TRUE(strip->ListItemAttackers().empty());
    ListWeapon();
    SceneBus().Fire(CombatSignals::InventoryUpdated{});
    ASSERT_EQ(strip->ListItemAttackers().size(), 1u);
    TestCard* card = CardAt(0);
    EXPECT_EQ(card->item, &item);
    EXPECT_EQ(card->transform().parent(), &strip->transform());

    // The filler shows the share still to wait: 1 - 1/2 = 0.5.
    attacker->Set(1.0f);  // half the cooldown of 2
    app->Step(levelrun::kStep);
    EXPECT_FLOAT_EQ(card->filler->fillAmount, 0.5f);
    // Past the cooldown the formula gives 1 - 3/2 = -0.5, and the fill is held at 0.
    attacker->Set(3.0f);
    app->Step(levelrun::kStep);
    EXPECT_FLOAT_EQ(card->filler->fillAmount, 0.0f);
    // No cooldown: always full, never 0 / 0.
    for (float cooldown : {0.0f, -1.0f}) {
        attacker->cooldown = cooldown;
        attacker->Set(0.0f);
        app->Step(levelrun::kStep);
        EXPECT_EQ(card->filler->fillAmount, 1.0f) << cooldown;
    }

    // Confirming a board with no weapon empties the strip and takes the card away.
    itemsCombat->AttackerDetailsList().clear();
    // The raw card pointer dangles once the card is destroyed, so the check at the end goes
    // through a reference that turns false instead.
    engine::Ref<TestCard> old(*card);
    Fight();
    EXPECT_TRUE(strip->ListItemAttackers().empty());
    // The list is empty at once, but the card object is checked for removal after a further step.
    app->Step(levelrun::kStep);
    EXPECT_FALSE(old);
}

}  // namespace
