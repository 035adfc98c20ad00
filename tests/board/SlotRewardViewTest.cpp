/*
 * Drives the merge wheel from a boss's death to its closing, with the clock stepped by hand. Make
 * builds the weapon types, the item-combat list and the wheel's screen; a test then saves a
 * progression, places weapons and fires BossDied, which lays out the slots and starts the spin at
 * once. The outcome is read back from the board, the cards, the buttons and a count of inventory
 * signals. The slot to stop at is drawn at random, so a test either seeds the generator or works
 * out the winner from the state it finds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "board/SlotCardView.hpp"
#include "board/SlotRewardView.hpp"
#include "board/SlotTarget.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/views/ButtonFeedback.hpp"
#include "tests/board/RayTestSupport.hpp"

namespace ray_test {
namespace {

constexpr float kRadius = 2.0f;
// Away from the origin, so a slot placed without adding the disc's centre would be far off.
const engine::Vector3 kCentre{100.0f, 200.0f, 0.0f};

const engine::ObjectTemplate kSlot{
    "Slot", [](engine::SceneObject& root) {
        auto& slot = root.AddComponent<SlotTarget>();
        slot.slotSkillImage = root.CreateChild("Icon").AddComponent<engine::Image>();
        slot.highlighter = root.CreateChild("Glow").AddComponent<engine::Image>();
    }};

const engine::ObjectTemplate kCard{
    "Card", [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>();
        auto& card = root.AddComponent<SlotCardView>();
        card.titleText = viewtest::AddLabel(root, "Title");
        card.fromLevelText = viewtest::AddLabel(root, "From");
        card.toLevelText = viewtest::AddLabel(root, "To");
        card.fromSprite = root.CreateChild("FromIcon").AddComponent<engine::Image>();
        card.toSprite = root.CreateChild("ToIcon").AddComponent<engine::Image>();
    }};

// Degrees in (-180, 180].
float Wrap(float degrees) {
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough:
    // 350 becomes -10, -350 becomes 10, and -180 becomes 180.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped > 180.0f) wrapped -= 360.0f;
    if (wrapped <= -180.0f) wrapped += 360.0f;
    return wrapped;
}

// The battle board with four weapon types of levels 1 to 4 (each a board unit), the item-combat
// service and the wheel's screen: a disc at kCentre that turns, its anchor (turned by
// `pointerDegrees` about the screen axis) and one result card.
class MergeWheel : public RayFixture {
protected:
    // Left empty so that nothing is loaded yet: the pointer's angle differs between tests, and
    // each test passes it through Make.
    void SetUp() override {}

    void Make(float pointerDegrees = 0.0f, int maxSlots = 6) {
        // The sword is a filling unit, the others plain board units.
        for (const char* name : {"Sword", "Bow", "Axe", "Staff"}) {
            const bool fills = std::string(name) == "Sword";
            // The order of creation gives the index Weapon takes: 0 Sword, 1 Bow, 2 Axe, 3 Staff,
            // and 4 for the Dagger added below. The builder takes `fills` by value, since it may
            // run after this turn of the loop has ended.
            types.push_back(&assets.Type(
                name, 4, assets.Shape(1, 1), {}, [this, fills](engine::SceneObject& root) {
                    auto& image = root.CreateChild("Image").AddComponent<engine::Image>();
                    UnitBase& unit =
                        fills ? static_cast<UnitBase&>(root.AddComponent<UnitSpawnerUnitBase>())
                              : root.AddComponent<UnitBase>();
                    unit.materialImage = &image;
                    unit.activeMaterial = &active;
                }));
        }
        // A type that ends at level 2.
        types.push_back(&assets.Type("Dagger", 2, assets.Shape(1, 1)));
        for (BagItemData& item : assets.items) item.defaultSprite = &icon;
        LoadBoard([this, pointerDegrees, maxSlots](GridUnitManager& manager) {
            engine::Scene& scene = manager.sceneObject().scene();
            scene.CreateObject("WheelSignals")
                .AddComponent<inventory_test::TestInstaller>()
                .install = [](engine::Context& c) {
                c.DeclareSignal<CombatSignals::BossDied>().OptionalSubscriber();
                c.DeclareSignal<CombatSignals::InventoryUpdated>().OptionalSubscriber();
                c.Bind<ItemsCombatManager>().FromHierarchy();
            };
            itemsCombat = &scene.CreateObject("ItemsCombat").AddComponent<ItemsCombatManager>();
            BuildWheel(scene, pointerDegrees, maxSlots);
        });
        for (const BagItemData& item : assets.items) inventory->bagItemDatabase.push_back(&item);
        // Counted from here on: in these tests a merge adds one and closing the wheel adds one
        // more.
        Bus().Subscribe<CombatSignals::InventoryUpdated>([this] { ++inventoryUpdates; });
    }

    void BuildWheel(engine::Scene& scene, float pointerDegrees, int maxSlots) {
        engine::SceneObject& canvas = scene.CreateObject("WheelCanvas");
        UIView& panel = viewtest::AddPanel(canvas, "WheelScreen");
        wheel = &panel.sceneObject().AddComponent<SlotRewardView>();
        wheel->view = panel;
        wheel->maxNumberOfSkills = maxSlots;
        wheel->radius = kRadius;
        engine::SceneObject& disc = scene.CreateObject("Disc");
        disc.transform().SetPosition(kCentre);
        wheel->wheelTransform = disc.AddComponent<engine::RectTransform>();
        engine::SceneObject& anchor = scene.CreateObject("Anchor");
        anchor.transform().SetPosition(kCentre);
        // Turning about z swings the anchor's up direction, which is the pointer: 0 degrees points
        // straight up, 60 degrees points at 150 degrees from the x axis.
        anchor.transform().SetEulerAngles({0.0f, 0.0f, pointerDegrees});
        wheel->anchorPoint = anchor.transform();
        engine::SceneObject& slot =
            scene.Spawn(kSlot, kCentre, engine::Quaternion::Identity(), &disc.transform());
        // The template stays hidden on the disc as its first child; the slots a test sees are
        // copies placed beside it.
        slot.SetActive(false);
        wheel->slotTargetTemplate = slot.GetComponent<SlotTarget>();
        engine::SceneObject& indicator = scene.CreateObject("Indicator");
        wheel->slotIndicator = indicator.AddComponent<engine::RectTransform>();
        engine::SceneObject& cards = scene.CreateObject("Cards");
        engine::SceneObject& card = scene.Spawn(kCard, {0.0f, -300.0f, 0.0f},
                                                engine::Quaternion::Identity(), &cards.transform());
        // A single card to begin with. Its parent holds nothing else, and the wheel must copy the
        // card there when a second spin needs one.
        wheel->slotTargetVisuals = {card.GetComponent<SlotCardView>()};
        skip = &viewtest::AddButton(scene.CreateObject("SkipHolder"), "Skip");
        wheel->skipButton = skip;
        close = &viewtest::AddButton(scene.CreateObject("CloseHolder"), "Close");
        wheel->closeButton = close;
        tapText = &viewtest::AddLabel(scene.CreateObject("TapHolder"), "Tap");
        wheel->tapAnywhereText = tapText;
        engine::SceneObject& rvObject = scene.CreateObject("Respin");
        respin = &rvObject.AddComponent<RvButton>();
        respin->autoInit = false;
        respin->hideOnRewarded = true;
        respin->canCancelReward = true;
        auto& watch = rvObject.AddComponent<ButtonFeedback>();
        watch.button = viewtest::AddButton(rvObject, "Watch");
        respin->buttonFeedback = watch;
        engine::SceneObject& cancelObject = scene.CreateObject("Cancel");
        auto& cancel = cancelObject.AddComponent<ButtonFeedback>();
        cancel.button = cancelObject.AddComponent<engine::Button>();
        respin->cancelButton = cancel;
        wheel->reRollRvButton = respin;
    }

    // A placed weapon of type `type` at `level`, listed by the item-combat service.
    DraggableItem* Weapon(int type, int level, int x, int y, bool listed = true) {
        DraggableItem* placed =
            Put(assets.Item(*types[static_cast<std::size_t>(type)], level), x, y);
        // Left out of the list, a weapon stands on the board but is not offered by the wheel,
        // which picks its slots from this list.
        if (listed)
            itemsCombat->AttackerDetailsList().push_back(
                ItemDetails{placed->ItemData(), placed->BagDraggableItem(), {}});
        return placed;
    }
    // What stands on the cell: "Sword 2", or "-".
    std::string At(int x, int y) {
        const ShapeSquare* square = Cell(x, y)->OccupyingShape();
        const DraggableItem* item = square ? square->DraggableItem() : nullptr;
        const BagItemData* data = item ? item->ItemData() : nullptr;
        return data ? data->name : "-";
    }
    // The service's list, as a game would keep it: the weapons standing on the board now.
    void RelistFromBoard() {
        auto& list = itemsCombat->AttackerDetailsList();
        list.clear();
        // Covers the five cells of row 0, where the caller places its weapons. Clearing the list
        // first drops the entries of items that a merge has replaced.
        for (int x = 0; x < 5; ++x) {
            const ShapeSquare* square = Cell(x, 0)->OccupyingShape();
            DraggableItem* item = square ? square->DraggableItem() : nullptr;
            if (item) list.push_back(ItemDetails{item->ItemData(), item->BagDraggableItem(), {}});
        }
    }
    static void Progression(int value) {
        engine::SaveStore::Default().SaveInt(std::string(GameLoader::ProgressionKey), value);
    }
    void Boss() { Bus().Fire(CombatSignals::BossDied{}); }
    void OpenBoard() {
        app->Step(kStep);
        Bus().Fire(CombatSignals::OpenInventory{});
        app->Advance(0.7f);
    }
    void Fight() { Bus().Fire(CombatSignals::InventoryModificationCompleted{}); }
    std::vector<std::string> Slots() {
        std::vector<std::string> names;
        for (const auto& slot : wheel->TargetSlots())
            names.push_back(slot->ItemDetails().bagItemData->name);
        return names;
    }
    float WheelAngle() { return wheel->wheelTransform->transform().localEulerAngles().z; }
    bool Playing() { return scene()->FindComponent<TimeManager>()->IsPlaying(); }
    bool Shown(engine::Component* part) { return part->sceneObject().active(); }
    SlotCardView* Card(int index) {
        return wheel->slotTargetVisuals[static_cast<std::size_t>(index)].Get();
    }
    std::string CardText(int index) {
        SlotCardView* card = Card(index);
        return card->titleText->text + " " + card->fromLevelText->text + ">" +
               card->toLevelText->text;
    }

    std::vector<BagItemTypeData*> types;
    engine::Sprite icon;
    ItemsCombatManager* itemsCombat = nullptr;
    SlotRewardView* wheel = nullptr;
    engine::Button* skip = nullptr;
    engine::Button* close = nullptr;
    engine::TextLabel* tapText = nullptr;
    RvButton* respin = nullptr;
    int inventoryUpdates = 0;
};

// A half goes to the even neighbour: 212.5 gives 212 but 213.5 gives 214. The result is not folded
// back into one turn, so 359.5 gives 360 and not 0.
TEST(SlotRewardViewRounding, SpinsEndOnTheWholeDegreeWithHalvesToTheEvenOne) {
    struct Case {
        float target;
        float final;
    };
    const Case cases[] = {{212.5f, 212.0f}, {213.5f, 214.0f}, {212.49f, 212.0f}, {212.51f, 213.0f},
                          {0.5f, 0.0f},     {359.5f, 360.0f}, {30.0f, 30.0f}};
    for (const Case& c : cases)
        EXPECT_EQ(SlotRewardView::FinalAngle(c.target), c.final) << c.target;
}

// Each row keeps the wheel closed and the game running.
TEST_F(MergeWheel, StaysClosedUnlessTheBattleAndTheWeaponsAllowIt) {
    Make();
    struct Case {
        const char* what;
        int progression;
        bool lastWaveDone;
        std::vector<int> levels;  // of Sword, Bow, Axe, Staff in that order
        bool goneItem;            // the first weapon's board item was destroyed
        bool daggerAtTop;         // a Dagger at its top level (2) is listed besides
    };
    // Three weapons must be below level 4, still on the board and have a next level. {1, 2, 4}
    // leaves two of them, the destroyed item leaves two of three, and {1, 2} with the Dagger at
    // its top level 2 again leaves two. The first two rows have enough weapons and are stopped by
    // the progression and by the finished last wave.
    const Case cases[] = {
        {"first level", 1, false, {1, 2, 3}, false, false},
        {"last wave completed", 3, true, {1, 2, 3}, false, false},
        {"two below level 4", 3, false, {1, 2, 4}, false, false},
        {"a board item is gone", 3, false, {1, 2, 3}, true, false},
        {"one has no next level", 3, false, {1, 2}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Progression(c.progression);
        Bus().Fire(CombatSignals::WaveCompleted{1, nullptr, c.lastWaveDone, nullptr, 0.0f});
        itemsCombat->AttackerDetailsList().clear();
        std::vector<engine::Ref<DraggableItem>> placed;
        for (std::size_t i = 0; i < c.levels.size(); ++i)
            placed.push_back(Weapon(static_cast<int>(i), c.levels[i], static_cast<int>(i), 4));
        if (c.daggerAtTop) placed.push_back(Weapon(4, 2, 3, 4));
        // Destroyed after it was listed, so the service still holds an entry whose board item is
        // gone. The step lets the removal take effect before the boss falls.
        if (c.goneItem) engine::Destroy(&placed.front()->sceneObject());
        app->Step(kStep);
        Boss();
        app->Step(kStep);
        EXPECT_FALSE(wheel->IsOpen());
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_TRUE(Playing());
        EXPECT_TRUE(wheel->view->IsHidden());
        EXPECT_TRUE(wheel->TargetSlots().empty());
        for (const auto& item : placed)
            if (item) engine::Destroy(&item->sceneObject());
        app->Step(kStep);
    }
    // The same battle opens it once three weapons can merge.
    Bus().Fire(CombatSignals::WaveCompleted{2, nullptr, false, nullptr, 0.0f});
    itemsCombat->AttackerDetailsList().clear();
    // Levels 1, 2 and 3, on a progression still at 3 from the last row. The wheel opens inside the
    // signal, with no frame in between.
    for (int i = 0; i < 3; ++i) Weapon(i, i + 1, i, 0);
    Boss();
    EXPECT_TRUE(wheel->IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(Playing());
    EXPECT_TRUE(Problems().empty());
}

TEST_F(MergeWheel, LaysOutTheWeaponsBelowLevelFourEvenlyAroundTheAnchor) {
    Make();
    Progression(2);
    Weapon(0, 1, 0, 0);
    Weapon(1, 4, 1, 0);
    Weapon(2, 2, 2, 0);
    Weapon(3, 3, 3, 0);
    Boss();
    // The level-4 Bow gets no slot and leaves no gap: the other three keep the order of the list
    // and share the circle at 120 degrees each.
    EXPECT_EQ(Slots(), (std::vector<std::string>{"Sword 1", "Axe 2", "Staff 3"}));
    ASSERT_EQ(wheel->NumberOfSkills(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const SlotTarget& slot = *wheel->TargetSlots()[static_cast<std::size_t>(i)];
        const float radians = static_cast<float>(i) * 120.0f * SlotRewardView::kDegToRad;
        const engine::Vector3 offset = slot.transform().position() - kCentre;
        EXPECT_NEAR(offset.x, std::cos(radians) * kRadius, 1e-4f);
        EXPECT_NEAR(offset.y, std::sin(radians) * kRadius, 1e-4f);
        // Facing out from the centre, its icon upright, its catch zone a sixth wide.
        const engine::Vector3 up = slot.transform().up();
        EXPECT_NEAR(up.x, std::cos(radians), 1e-4f);
        EXPECT_NEAR(up.y, std::sin(radians), 1e-4f);
        EXPECT_NEAR(slot.slotSkillImage->transform().eulerAngles().z, 0.0f, 1e-3f);
        EXPECT_FLOAT_EQ(slot.Offset(), 1.0f / 6.0f);
        EXPECT_EQ(slot.slotSkillImage->sprite, &icon);
        // Each new slot goes in as the second child, after the template.
        EXPECT_EQ(slot.transform().GetSiblingIndex(), 3 - i);
    }
    // Local angles 270, 30 and 150 before the disc turns.
    const float angles[] = {270.0f, 30.0f, 150.0f};
    // An unturned slot faces 90 degrees from the x axis, so slots facing 0, 120 and 240 have the
    // angles 0 - 90 = 270, 120 - 90 = 30 and 240 - 90 = 150. Which one is the target is random
    // here, hence the lookup by index.
    EXPECT_NEAR(wheel->TargetAngle(), angles[wheel->TargetRewardIndex()], 1e-3f);
}

TEST_F(MergeWheel, ASlotIsCaughtWhileThePointerIsWithinItsZone) {
    Make();
    Progression(2);
    for (int i = 0; i < 3; ++i) Weapon(i, 1, i, 0);
    Boss();
    SlotTarget& slot = *wheel->TargetSlots()[0];
    const float up = std::atan2(slot.transform().up().y, slot.transform().up().x);
    // 1 - 1/6 is the cosine of 33.56 degrees.
    struct Case {
        float degrees;
        bool caught;
    };
    // The cosine of the angle between slot and pointer is held against 1 - 1/6 = 0.8333: 33.5
    // degrees gives 0.8339 and is in, 33.7 gives 0.8320 and is out, the same on both sides.
    for (const Case& c : {Case{0.0f, true}, Case{33.5f, true}, Case{-33.5f, true},
                          Case{33.7f, false}, Case{-33.7f, false}, Case{180.0f, false}}) {
        SCOPED_TRACE(c.degrees);
        const float angle = up + c.degrees * SlotRewardView::kDegToRad;
        slot.SetAnchorDirection({std::cos(angle), std::sin(angle), 0.0f});
        EXPECT_EQ(slot.IsActive(), c.caught);
        EXPECT_EQ(slot.highlighter->enabled(), c.caught);
    }
}

struct SpinCase {
    const char* name;
    float pointer;
    std::uint32_t seed;
    // The slot the seed chooses, and the one that wins.
    int target;
    int winner;
};

// GoogleTest finds this by argument lookup and prints the name in place of the struct's raw bytes.
void PrintTo(const SpinCase& spin, std::ostream* os) {
    *os << spin.name;
}

// Slot i ends at 120 * i plus the chosen slot's angle. A pointer turned by 60 points at 150
// degrees from the x axis: choosing slot 0 turns the disc by 270, which puts slots 0, 1 and 2 at
// 270, 30 and 150, so slot 2 wins. With the pointer up, at 90 degrees, the nearest slots stand at
// 30 and 150, both 60 degrees away and outside the 33.56 degree zone.
class MergeWheelSpin : public MergeWheel, public ::testing::WithParamInterface<SpinCase> {};

// With the pointer at 60 degrees the disc, turned to the chosen slot's angle, brings another slot
// under it; pointing up, it stops between two zones and the chosen slot wins.
INSTANTIATE_TEST_SUITE_P(Pointers, MergeWheelSpin,
                         ::testing::Values(SpinCase{"At60Chosen0", 60.0f, 4u, 0, 2},
                                           SpinCase{"At60Chosen1", 60.0f, 1u, 1, 1},
                                           SpinCase{"At60Chosen2", 60.0f, 3u, 2, 0},
                                           SpinCase{"UpChosen0", 0.0f, 4u, 0, 0},
                                           SpinCase{"UpChosen2", 0.0f, 3u, 2, 2}),
                         [](const ::testing::TestParamInfo<SpinCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_P(MergeWheelSpin, TurnsThreeTimesPlusTheAngleOnUnscaledTimeThenMergesOneWeaponMidFight) {
    Make(GetParam().pointer);
    Progression(3);
    // The weapons are placed while the board is open for changes and the fight is resumed
    // afterwards, so the merge happens among units that are already fighting.
    OpenBoard();
    Weapon(0, 1, 0, 0);
    Weapon(1, 2, 1, 0);
    Weapon(2, 3, 2, 0);
    Fight();
    app->Step(kStep);
    // Seeded directly before the boss falls, so that random draws made during the set-up cannot
    // shift the choice of slot.
    engine::Random::Seed(GetParam().seed);
    Boss();
    ASSERT_TRUE(wheel->IsOpen());
    ASSERT_EQ(wheel->TargetRewardIndex(), GetParam().target);
    const float finalAngle = SlotRewardView::FinalAngle(wheel->TargetAngle());
    const int winner = GetParam().winner;
    // Followed frame by frame, on unscaled time while the game stands still.
    float turned = 0.0f;
    float last = WheelAngle();
    float atHalf = 0.0f;
    int frames = 0;
    while (wheel->IsSpinning() && frames < 200) {
        app->Step(kStep);
        ++frames;
        const float now = WheelAngle();
        // The angle wraps at 360, so the turn is summed from wrapped steps. That holds while a
        // frame turns less than 180 degrees; the fastest one, the first, covers about 3 percent of
        // at most 1350, some 40 degrees.
        turned += Wrap(now - last);
        last = now;
        if (frames == 50) atHalf = now;
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    }
    EXPECT_EQ(frames, 100);
    EXPECT_NEAR(turned, 3.0f * 360.0f + finalAngle, 0.01f);
    EXPECT_NEAR(WheelAngle(), finalAngle, 1e-3f);
    // Out-cubic: seven eighths of the way at half time.
    const float expectedHalf = std::fmod(0.875f * (3.0f * 360.0f + finalAngle), 360.0f);
    // With a final angle of 270 the whole turn is 1350, half time is at 1181.25 and the disc then
    // shows 101.25. The difference is wrapped so that values on either side of 360 still count as
    // near.
    EXPECT_NEAR(Wrap(atHalf - expectedHalf), 0.0f, 0.05f);
    // In the two cases with the pointer up no zone is under it, yet the slot that wins has to be
    // the one marked.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(wheel->TargetSlots()[static_cast<std::size_t>(i)]->IsActive(), i == winner) << i;

    // The indicator flies for half a second, then the weapon merges on the board.
    const std::vector<std::string> before = {At(0, 0), At(1, 0), At(2, 0)};
    // 0.45 seconds stops just short of the flight's end and the further 0.1 passes it, which pins
    // the merge between the two.
    app->Advance(0.45f);
    EXPECT_EQ((std::vector<std::string>{At(0, 0), At(1, 0), At(2, 0)}), before);
    EXPECT_EQ(inventoryUpdates, 0);
    app->Advance(0.1f);
    std::vector<std::string> after = before;
    const std::string names[] = {"Sword", "Bow", "Axe"};
    // Weapon i was placed at level i + 1, so a win for slot 2 takes the Axe from 3 to 4.
    const std::string from = std::to_string(winner + 1);
    const std::string to = std::to_string(winner + 2);
    after[static_cast<std::size_t>(winner)] = names[winner] + " " + to;
    EXPECT_EQ((std::vector<std::string>{At(0, 0), At(1, 0), At(2, 0)}), after);
    EXPECT_EQ(CardText(0), names[winner] + " Lv." + from + ">Lv." + to);
    EXPECT_EQ(inventoryUpdates, 1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The board keeps fighting: every unit, the merged one too.
    app->Advance(0.6f);
    ASSERT_EQ(units->GridUnitList().size(), 3u);
    for (const auto& unit : units->GridUnitList()) EXPECT_TRUE(unit->IsBattleReady());
    EXPECT_FLOAT_EQ(Card(0)->transform().localScale().x, 1.0f);
    EXPECT_TRUE(Problems().empty());
}

TEST_F(MergeWheel, ASkipGrantsWhatIsUnderThePointerSnapsInATenthAndShortensEveryLaterSpin) {
    Make();
    Progression(2);
    for (int i = 0; i < 3; ++i) Weapon(i, 1, i, 0);
    Boss();
    EXPECT_TRUE(Shown(skip));
    app->Advance(1.0f);
    ASSERT_TRUE(wheel->IsSpinning());
    // A second boss falling meanwhile leaves the spinning wheel as it is.
    const std::vector<engine::Ref<SlotTarget>> slots = wheel->TargetSlots();
    Boss();
    EXPECT_EQ(wheel->TargetSlots(), slots);
    EXPECT_TRUE(wheel->IsSpinning());
    int winner = wheel->TargetRewardIndex();
    // Counting down leaves the lowest caught slot as the winner; with none caught, the target
    // chosen at the start stands.
    for (int i = 2; i >= 0; --i)
        if (wheel->TargetSlots()[static_cast<std::size_t>(i)]->IsActive()) winner = i;
    const float targetAngle = wheel->TargetAngle();
    ASSERT_TRUE(skip->Click());
    EXPECT_TRUE(wheel->SkipPressed());
    // The spin counts as over at the click, although the disc still needs 0.1 seconds to reach its
    // angle.
    EXPECT_FALSE(wheel->IsSpinning());
    EXPECT_FALSE(Shown(skip));
    app->Advance(0.1f);
    EXPECT_NEAR(Wrap(WheelAngle() - targetAngle), 0.0f, 1e-3f);
    // The merge is due 0.55 seconds after the click in all, so the half-second flight runs
    // alongside the snap and does not wait for it.
    app->Advance(0.45f);
    const std::string names[] = {"Sword 2", "Bow 2", "Axe 2"};
    EXPECT_EQ(At(winner, 0), names[winner]);

    // Before the re-spin is taken the way out is its cancel, shown after five seconds.
    ASSERT_NE(respin->CancelButton(), nullptr);
    EXPECT_FALSE(Shown(respin->CancelButton()));
    EXPECT_FALSE(Shown(close));
    // That makes 5.05 seconds since the click, which shows that the wait is counted from the end
    // of the spin and not from the merge.
    app->Advance(4.5f);
    ASSERT_TRUE(Shown(respin->CancelButton()));
    ASSERT_TRUE(respin->CancelButton()->Button()->Click());
    EXPECT_FALSE(wheel->IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Playing());
    EXPECT_EQ(inventoryUpdates, 2);

    // The next boss of the battle: a spin of one frame that a skip no longer changes.
    RelistFromBoard();
    // The list had to be renewed first, since it still named the weapon the merge replaced; with
    // it, three weapons below level 4 are on offer again.
    Boss();
    ASSERT_TRUE(wheel->IsSpinning());
    wheel->SkipSpin();
    EXPECT_TRUE(wheel->IsSpinning());
    app->Step(kStep);
    EXPECT_FALSE(wheel->IsSpinning());
    EXPECT_NEAR(WheelAngle(), SlotRewardView::FinalAngle(wheel->TargetAngle()), 1e-3f);
    EXPECT_TRUE(Problems().empty());
}

TEST_F(MergeWheel, TheReSpinSkipsReplacedAndTopLevelWeaponsAndFillsASecondCard) {
    Make();
    Progression(2);
    for (int i = 0; i < 3; ++i) Weapon(i, 3, i, 0);
    Weapon(3, 2, 3, 0, false);
    Boss();
    app->Advance(5.6f);
    const std::string names[] = {"Sword", "Bow", "Axe"};
    int first = -1;
    for (int i = 0; i < 3; ++i)
        if (At(i, 0) == names[i] + " 4") first = i;
    ASSERT_GE(first, 0);
    EXPECT_EQ(CardText(0), names[first] + " Lv.3>Lv.4");
    EXPECT_EQ(wheel->SelectedIndex(), 1);
    // The service still lists the replaced item, and now its level-4 successor and the staff.
    auto& list = itemsCombat->AttackerDetailsList();
    DraggableItem* merged = Cell(first, 0)->OccupyingShape()->DraggableItem();
    // With the two added here the list has five entries: the stale one, its level-4 successor, two
    // weapons at level 3 and the Staff at level 2. The first two must be passed over, which leaves
    // exactly three slots.
    list.push_back(ItemDetails{merged->ItemData(), merged->BagDraggableItem(), {}});
    DraggableItem* staff = Cell(3, 0)->OccupyingShape()->DraggableItem();
    list.push_back(ItemDetails{staff->ItemData(), staff->BagDraggableItem(), {}});

    const std::vector<std::string> before = {At(0, 0), At(1, 0), At(2, 0), At(3, 0)};
    respin->OnRewarded.Raise("respin");
    EXPECT_TRUE(wheel->Rewarded());
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i)
        if (i != first) expected.push_back(names[i] + " 3");
    expected.push_back("Staff 2");
    EXPECT_EQ(Slots(), expected);
    app->Advance(5.0f);
    EXPECT_FALSE(wheel->IsSpinning());
    EXPECT_TRUE(Shown(close));
    EXPECT_TRUE(Shown(tapText));
    app->Advance(0.6f);
    // Exactly one more weapon went up a level, and the copied card shows it.
    std::vector<int> changed;
    // All four cells are compared with their state before the spin, so a merge of two weapons at
    // once would show, as would none.
    for (int i = 0; i < 4; ++i)
        if (At(i, 0) != before[static_cast<std::size_t>(i)]) changed.push_back(i);
    ASSERT_EQ(changed.size(), 1u);
    const int second = changed.front();
    ASSERT_EQ(wheel->slotTargetVisuals.size(), 2u);
    EXPECT_NE(Card(1), Card(0));
    EXPECT_EQ(Card(1)->transform().parent(), Card(0)->transform().parent());
    EXPECT_EQ(CardText(0), names[first] + " Lv.3>Lv.4");
    EXPECT_EQ(CardText(1), second == 3 ? "Staff Lv.2>Lv.3" : names[second] + " Lv.3>Lv.4");
    EXPECT_EQ(inventoryUpdates, 2);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    ASSERT_TRUE(close->Click());
    EXPECT_FALSE(wheel->IsOpen());
    EXPECT_EQ(inventoryUpdates, 3);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Playing());
    EXPECT_TRUE(wheel->view->IsHidden());
    EXPECT_TRUE(Problems().empty());
}

TEST_F(MergeWheel, AReSpinWithNothingLeftToMergeOffersTheCloseAtOnce) {
    Make();
    Progression(2);
    for (int i = 0; i < 3; ++i) Weapon(i, 1, i, 0);
    Boss();
    app->Advance(5.6f);
    itemsCombat->AttackerDetailsList().clear();
    const std::vector<std::string> board = {At(0, 0), At(1, 0), At(2, 0)};
    // Called directly with an emptied list: the wheel must cope with zero slots, where there is
    // nothing to spin to and so no wait before the way out.
    wheel->GiveReward("respin");
    EXPECT_EQ(wheel->NumberOfSkills(), 0);
    EXPECT_TRUE(wheel->TargetSlots().empty());
    EXPECT_FALSE(wheel->IsSpinning());
    EXPECT_TRUE(Shown(close));
    EXPECT_TRUE(Shown(tapText));
    EXPECT_FALSE(Shown(skip));
    // Longer than a spin and a flight together, so a merge still pending would have shown up by
    // now.
    app->Advance(6.0f);
    EXPECT_EQ((std::vector<std::string>{At(0, 0), At(1, 0), At(2, 0)}), board);
    EXPECT_EQ(inventoryUpdates, 1);
    ASSERT_TRUE(close->Click());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Playing());
}

}  // namespace
}  // namespace ray_test
