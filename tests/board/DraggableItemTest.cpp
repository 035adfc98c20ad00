/*
 * Exercises tapping, dragging, cancelling and placing an item on a small board, driven by
 * simulated pointer input in a loaded scene. The fixture builds that scene for each test, and its
 * signal handlers append short lines to a journal; comparing the whole journal checks the order of
 * signals as well as the absence of others. Pointer changes reach the items when the app is
 * stepped, so a press, move or release is followed by at least one step. Where earlier signals
 * would blur a result, the journal is cleared right before the action under test.
 */
#include "board/DraggableItem.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BagDraggableItem.hpp"
#include "board/InventoryManager.hpp"
#include "board/InventorySignals.hpp"
#include "board/Shape.hpp"
#include "board/ShapeSquare.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/input/ColliderPointerPicker.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/BagItemUseData.hpp"
#include "tests/board/GridTestSupport.hpp"

namespace {

using engine::Input;
using engine::Vector3;
using grid_test::kCellLayer;
using grid_test::kItemLayer;
using Names = std::vector<std::string>;

// Used both for the board's drag surface and for the items' gridLayer mask; the two must name the
// same layer, or a dragged item would look for its surface on the wrong one.
constexpr int kSurfaceLayer = 9;

// A square whose look is 0.9 wide: with the spacing of 0.1 squares stand one cell apart.
const engine::ObjectTemplate kSquare{
    "Square", [](engine::SceneObject& root) {
        // The mask limits a square to the cell layer, so neither the items' own colliders nor the
        // drag surface can count as a cell beneath it.
        root.AddComponent<ShapeSquare>().layerMask = engine::LayerMask::Of(kCellLayer);
        root.CreateChild("Look").AddComponent<engine::MeshRenderer>().meshBounds = {
            Vector3::zero(), {0.45f, 0.45f, 0.45f}};
    }};

// A 3 x 3 board centred on the origin with cells one unit apart (centres at x = -1.5 + i and
// y = 1.5 - j), a locked cell at (2, 0), a drag surface behind it, an orthographic camera
// (100 pixels a unit, the origin at the screen's centre) and the run inventory open.
class DraggableItemTest : public grid_test::GridFixture {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1000, 1000);
        Load(
            layout,
            [](GridManager& g) {
                g.cellSpacing = 0.0f;
                g.GenerateTileColliderOnStart = true;
                // The camera looks along +z from z = -10, so z = 1 puts the surface behind both
                // the cells and the dock.
                g.colliderPosition = {0.0f, 0.0f, 1.0f};
                g.colliderSize = {100.0f, 100.0f, 0.1f};
                g.draggableLayer = kSurfaceLayer;
            },
            [this](engine::Scene& scene) {
                engine::SceneObject& view = scene.CreateObject("Camera");
                view.SetTag(engine::Camera::kMainCameraTag);
                view.transform().SetPosition({0.0f, 0.0f, -10.0f});
                auto& camera = view.AddComponent<engine::Camera>();
                camera.orthographic = true;
                camera.orthographicSize = 5.0f;
                // The picker sees item colliders only; the large surface and the cells cannot take
                // a press meant for an item.
                view.AddComponent<engine::ColliderPointerPicker>().layerMask =
                    engine::LayerMask::Of(kItemLayer);
                dock = &scene.CreateObject("Dock");
                // With 100 pixels a unit, x = 5 lands at pixel 500 + 5 * 100 = 1000, the right
                // edge of the screen.
                dock->transform().SetPosition({5.0f, 0.0f, -1.0f});
                inventory = &scene.FindObject("Services")->AddComponent<InventoryManager>();
                inventory->generatedItemsParent = dock->transform();
                inventory->initialSilverCoins = 30;
            },
            {0.0f, 0.0f, 0.0f});
        bus = &app->scenes()
                   .activeScene()
                   ->FindComponent<engine::SceneContext>()
                   ->context()
                   .signalBus();
        // Subscribing needs the bus of the loaded scene, so this comes after Load. The lines
        // written while the inventory opens are thrown away below, and each test starts with an
        // empty journal.
        Listen();
        inventory->OpenInventory();
        Steps(9);  // the opening coins, and the board's fade to full strength
        journal.clear();
        type.shapeData = &bar;
        type.itemUse = &weaponUse;
        data.itemType = &type;
        data.itemLevel = 1;
        // With the 30 opening coins, one bought item leaves 20.
        data.itemPlacementCost = 10;
        gridType.shapeData = &bar;
        // The two types share a shape and differ in their use data. gridUse is the very object
        // that Item() hands to both item components, which marks Unlock as a grid-cell item and
        // Sword as an ordinary one.
        gridType.itemUse = &gridUse;
        gridData.itemType = &gridType;
    }
    // Input is static and outlives the fixture. A test may end with the pointer still pressed, as
    // the one about blocked input does, and the next test must not inherit that press.
    void TearDown() override { Input::ResetAll(); }

    // Drag and detail lines carry the name of the data, board lines the name of the scene object.
    // A null pointer is written as "-".
    void Listen() {
        using S = InventorySignals;
        bus->Subscribe<S::DragStarted>([this](const S::DragStarted& s) {
            journal.push_back("DragStarted " + (s.BagItemUseData ? s.BagItemUseData->name : "-"));
        });
        bus->Subscribe<S::DragEnded>([this](const S::DragEnded& s) {
            journal.push_back("DragEnded " + (s.BagItemUseData ? s.BagItemUseData->name : "-"));
        });
        bus->Subscribe<S::BagItemDetailRequested>([this](const S::BagItemDetailRequested& s) {
            journal.push_back("Detail " + (s.BagItemData ? s.BagItemData->name : "-"));
        });
        // The item may be null here: unplacing sends this signal without one, which gives
        // "InventoryUpdated -".
        bus->Subscribe<S::InventoryUpdated>([this](const S::InventoryUpdated& s) {
            journal.push_back("InventoryUpdated " +
                              (s.DraggableItem ? s.DraggableItem->name() : "-"));
        });
        // Unlike the handler above, this one and the next read the item unchecked, so they rely on
        // the signal carrying one.
        bus->Subscribe<S::ItemUnplaced>([this](const S::ItemUnplaced& s) {
            journal.push_back("ItemUnplaced " + s.DraggableItem->name());
        });
        bus->Subscribe<S::ItemPlaced>([this](const S::ItemPlaced& s) {
            journal.push_back("ItemPlaced " + s.DraggableItem->name());
        });
    }

    // Builds a one-by-two item in the dock from itemData. The data is kept by pointer, so it has
    // to live as long as the item; the fixture's own members do.
    DraggableItem& Item(BagItemData& itemData, const std::string& name = "Item") {
        engine::SceneObject& object = dock->CreateChild(name);
        // Kept inactive until the components refer to each other and to their data, so that none
        // of them starts up half wired.
        object.SetActive(false);
        object.SetLayer(kItemLayer);
        object.AddComponent<engine::BoxCollider>().size = {0.8f, 0.8f, 0.2f};
        auto& shape = object.AddComponent<::Shape>();
        shape.squarePrefab = &kSquare;
        auto& item = object.AddComponent<DraggableItem>();
        item.gridLayer = engine::LayerMask::Of(kSurfaceLayer);
        item.dragSmoothing = 1000.0f;  // follows the pointer at once
        item.gridUseData = &gridUse;
        auto& bag = object.AddComponent<BagDraggableItem>();
        bag.itemData = &itemData;
        bag.gridUse = &gridUse;
        auto& icon = object.CreateChild("Icon").AddComponent<engine::SpriteRenderer>();
        bag.spriteRenderer = icon;
        shape.bagItem = bag;
        object.SetActive(true);
        // One step lets the activated components start before a test touches the item.
        app->Step(grid_test::kStep);
        return item;
    }

    // Depth is dropped: under the orthographic camera, points that differ only in z share a pixel.
    engine::Vector2 Screen(Vector3 world) const {
        const Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) app->Step(grid_test::kStep);
    }
    // Presses on the item and holds until the drag has begun.
    void PickUp(DraggableItem& item) {
        // Four steps are one more than a drag needs to begin. A failed ASSERT leaves only this
        // helper, not the calling test, which then carries on.
        Input::PressPointer(0, Screen(item.transform().position()));
        Steps(4);
        ASSERT_TRUE(item.InDrag());
    }
    void MoveTo(Vector3 world) {
        Input::MovePointer(0, Screen(world));
        app->Step(grid_test::kStep);
    }
    std::string Layer(const DraggableItem& item) {
        return item.GetComponentInChildren<engine::SpriteRenderer>(true)->sortingLayerName();
    }
    // A null list becomes {"none"}, which keeps "no placement" distinct from a list that is
    // present but empty.
    Names Placement(const DraggableItem& item) {
        const GridCellList* cells = item.ItemPlacementCells();
        return cells ? CellNames(*cells) : Names{"none"};
    }
    engine::Color Colour(int x, int y) {
        return Cell(x, y).GetComponent<engine::SpriteRenderer>()->color;
    }

    // Each string is a row and each character a column, so the L at the end of the first string is
    // cell (2, 0).
    const LevelLayout layout = grid_test::Layout({"EEL", "EEE", "EEE"});
    // Two squares side by side along x. Dragged to a cell's centre, the item covers that cell with
    // its first square and the cell to the right with its second.
    const ShapeData bar = grid_test::Shape({"XX"});
    BagItemUseData weaponUse{"weapon"};
    BagItemUseData gridUse{"grid"};
    BagItemTypeData type;
    BagItemData data{"Sword"};
    BagItemTypeData gridType;
    BagItemData gridData{"Unlock"};
    engine::SceneObject* dock = nullptr;
    InventoryManager* inventory = nullptr;
    engine::SignalBus* bus = nullptr;
    Names journal;
};

TEST_F(DraggableItemTest, AShortPressIsATapThatAsksForTheItemsDetails) {
    DraggableItem& item = Item(data);
    Input::PressPointer(0, Screen(item.transform().position()));
    app->Step(grid_test::kStep);
    // Released after one step, well before the press turns into a drag. The journal must hold the
    // detail request alone, with no DragStarted.
    Input::ReleasePointer(0);
    app->Step(grid_test::kStep);
    EXPECT_EQ(journal, (Names{"Detail Sword"}));
    EXPECT_FALSE(item.IsDragging());
    EXPECT_EQ(item.transform().parent(), &dock->transform());

    // A grid-cell item's tap does nothing.
    DraggableItem& unlock = Item(gridData, "Unlock");
    // Three units left of the dock is world x = 2, pixel 700. The colliders are 80 pixels wide, so
    // the press cannot hit the Sword at pixel 1000.
    unlock.transform().SetLocalPosition({-3.0f, 0.0f, 0.0f});
    journal.clear();
    Input::PressPointer(0, Screen(unlock.transform().position()));
    app->Step(grid_test::kStep);
    Input::ReleasePointer(0);
    app->Step(grid_test::kStep);
    EXPECT_TRUE(journal.empty());
}

TEST_F(DraggableItemTest, APressHeldForTheThresholdBecomesADragEvenWithoutMoving) {
    DraggableItem& item = Item(data);
    Input::PressPointer(0, Screen(item.transform().position()));
    app->Step(grid_test::kStep);  // 0.0625 s: still a press
    EXPECT_FALSE(item.IsDragging());
    std::vector<bool> dragging;
    for (int i = 0; i < 3; ++i) {
        app->Step(grid_test::kStep);
        dragging.push_back(item.IsDragging());
    }
    // These are steps two to four: the drag shows from the third step on, and its start is
    // signalled once although it lasts for two.
    EXPECT_EQ(dragging, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(journal, (Names{"DragStarted weapon"}));
    // Lifted out of the dock, a placeholder keeping its slot, drawn over everything.
    EXPECT_EQ(item.transform().parent(), nullptr);
    ASSERT_EQ(dock->transform().childCount(), 1);
    EXPECT_EQ(dock->transform().GetChild(0)->sceneObject().name(), "Temp Placeholder for Item");
    EXPECT_EQ(Layer(item), "Overlay");
}

TEST_F(DraggableItemTest, ABoardPieceGoneNoLongerMovesTheSpritesBetweenLayers) {
    DraggableItem& item = Item(data);
    // Set directly, without a pointer, to look at the layer switch alone.
    item.SetIsDragging(true);
    EXPECT_EQ(Layer(item), "Overlay");
    item.SetIsDragging(false);
    EXPECT_EQ(Layer(item), "Buildings");

    engine::Destroy(item.GetComponent<BagDraggableItem>());
    // The destroyed component is gone after a step. Without it the dragging flag can still be set,
    // but nothing moves the sprite to the overlay.
    app->Step(grid_test::kStep);
    ASSERT_EQ(item.GetComponent<BagDraggableItem>(), nullptr);
    item.SetIsDragging(true);
    EXPECT_EQ(Layer(item), "Buildings");
}

TEST_F(DraggableItemTest, TheCellsUnderTheSquaresAreTrackedWhileDragging) {
    DraggableItem& item = Item(data);
    PickUp(item);
    // Both squares over the grid: two active cells.
    MoveTo({-1.5f, 1.5f, 0.0f});
    // Cell names start with x * 3 + y, so the right-hand neighbour of cell 0 is cell 3.
    EXPECT_EQ(Placement(item), (Names{"0_GridCell_0x0", "3_GridCell_1x0"}));
    EXPECT_EQ(Colour(0, 0), grid_test::kActive);
    EXPECT_EQ(Colour(1, 0), grid_test::kActive);
    EXPECT_EQ(Colour(0, 1), grid_test::kNormal);
    // One square off the grid: the cell hit shows inactive and there is no placement.
    MoveTo({0.5f, 0.5f, 0.0f});
    EXPECT_EQ(Placement(item), (Names{"none"}));
    EXPECT_EQ(Colour(2, 1), grid_test::kInactive);
    EXPECT_EQ(Colour(0, 0), grid_test::kNormal);
    // Over the locked cell: tracked, but it never shows as a target.
    MoveTo({-0.5f, 1.5f, 0.0f});
    EXPECT_EQ(Placement(item), (Names{"3_GridCell_1x0", "6_GridCell_2x0"}));
    EXPECT_EQ(Colour(1, 0), grid_test::kActive);
    EXPECT_EQ(Colour(2, 0), grid_test::kInactive);

    // Dropped over free cells: bought and placed, back at rest.
    MoveTo({-1.5f, -0.5f, 0.0f});
    // y = -0.5 is row 2, so the squares rest on (0, 2) and (1, 2). One step is enough to buy and
    // place the item.
    Input::ReleasePointer(0);
    app->Step(grid_test::kStep);
    EXPECT_FALSE(item.IsDragging());
    EXPECT_TRUE(item.IsPlaced());
    EXPECT_EQ(CellNames(item.UsedCells()), (Names{"2_GridCell_0x2", "5_GridCell_1x2"}));
    EXPECT_EQ(Cell(0, 2).OccupyingShape(), item.Shape()->ActiveShapeSquares()[0].Get());
    EXPECT_EQ(Layer(item), "Buildings");
    EXPECT_EQ(inventory->AvailableSilverCoins(), 20);
}

TEST_F(DraggableItemTest, BlockedInputMidDragSendsTheItemBackToWhereItWasPickedUp) {
    DraggableItem& item = Item(data);
    PickUp(item);
    MoveTo({-1.5f, 1.5f, 0.0f});
    journal.clear();
    // The item hovers over two free cells, so only the closed gate can explain why it is not
    // placed. The drag ends on the next step, with the pointer still down.
    gameManager->AllowSceneInput(false);
    app->Step(grid_test::kStep);
    EXPECT_FALSE(item.IsDragging());
    EXPECT_FALSE(item.InDrag());
    EXPECT_EQ(journal, (Names{"DragEnded weapon"}));
    EXPECT_EQ(item.transform().parent(), &dock->transform());
    EXPECT_EQ(Colour(0, 0), grid_test::kNormal);
    EXPECT_EQ(Layer(item), "Buildings");
    // Letting go after the cancelled drag must not count as a drop.
    Input::ReleasePointer(0);
    app->Step(grid_test::kStep);
    EXPECT_FALSE(item.IsPlaced());
    EXPECT_EQ(dock->transform().childCount(), 1);  // the placeholder is gone
    gameManager->AllowSceneInput(true);

    // A placed item picked up from the grid goes back onto its cells.
    Steps(5);  // the return ends
    PickUp(item);
    MoveTo({-1.5f, -0.5f, 0.0f});
    Input::ReleasePointer(0);
    app->Step(grid_test::kStep);
    ASSERT_TRUE(item.IsPlaced());
    PickUp(item);
    // Lifting the item already frees its cells, so going back has to occupy them again.
    EXPECT_TRUE(Cell(0, 2).IsEmpty());
    // Cells (1, 1) and (2, 1) are free as well; the cancelled drag must still choose the cells the
    // item came from.
    MoveTo({-0.5f, 0.5f, 0.0f});
    journal.clear();
    // The item's own gate cancels a drag just as the scene's gate does. This time the way back is
    // a placement, hence ItemPlaced and InventoryUpdated after DragEnded.
    item.AllowInteraction(false);
    app->Step(grid_test::kStep);
    EXPECT_TRUE(item.IsPlaced());
    EXPECT_EQ(CellNames(item.UsedCells()), (Names{"2_GridCell_0x2", "5_GridCell_1x2"}));
    EXPECT_EQ(Cell(0, 2).OccupyingShape(), item.Shape()->ActiveShapeSquares()[0].Get());
    EXPECT_EQ(journal, (Names{"DragEnded weapon", "ItemPlaced Item", "InventoryUpdated Item"}));
}

TEST_F(DraggableItemTest, ClosedGatesIgnoreThePointer) {
    DraggableItem& item = Item(data);
    gameManager->AllowSceneInput(false);
    Input::PressPointer(0, Screen(item.transform().position()));
    // Five steps would be enough for a drag. Reopening the gate under the held pointer must not
    // revive the press, neither as a drag nor as a tap on release.
    Steps(5);
    gameManager->AllowSceneInput(true);
    Steps(2);
    Input::ReleasePointer(0);
    app->Step(grid_test::kStep);
    EXPECT_FALSE(item.IsDragging());
    EXPECT_TRUE(journal.empty());

    // The same check with the scene open and only this item closed.
    item.AllowInteraction(false);
    Input::PressPointer(0, Screen(item.transform().position()));
    Steps(5);
    Input::ReleasePointer(0);
    app->Step(grid_test::kStep);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(item.Interactable());
}

TEST_F(DraggableItemTest, UnplacingFreesOnlyTheItemsOwnCells) {
    DraggableItem& item = Item(data);
    item.UnplaceItem();  // not placed: nothing
    EXPECT_TRUE(journal.empty());
    // Placed directly, so neither the pointer nor the coins play a part.
    item.PlaceItem({&Cell(0, 0), &Cell(1, 0)});
    // Another square has taken the second cell meanwhile.
    ShapeSquare& stranger = Cell(2, 2).sceneObject().AddComponent<ShapeSquare>();
    // The item still lists this cell as used, but its occupant is now another square. Unplacing
    // must compare the occupant before emptying a cell, or it would evict the stranger.
    Cell(1, 0).SetOccupyingShape(&stranger);
    journal.clear();
    item.UnplaceItem();
    EXPECT_FALSE(item.IsPlaced());
    // An unplaced item counts as being dragged, even though no pointer lifted it.
    EXPECT_TRUE(item.IsDragging());
    EXPECT_TRUE(item.UsedCells().empty());
    EXPECT_TRUE(Cell(0, 0).IsEmpty());
    EXPECT_EQ(Cell(1, 0).OccupyingShape(), &stranger);
    EXPECT_EQ(journal, (Names{"InventoryUpdated -", "ItemUnplaced Item"}));
}

}  // namespace
