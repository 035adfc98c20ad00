/*
 * Loads boards through the shared ray fixture and checks how lights and pieces get onto the grid,
 * then how rays are recast when the board changes or a fight begins or ends. The placement tests
 * load a level and let simulated time pass until the items have landed, before they read cells,
 * the unit list and the power line. The refresh tests start from a source and a target on one row,
 * then fire signals or move pieces and watch which rays arrive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "tests/board/RayTestSupport.hpp"

namespace ray_test {
namespace {

// ---- Level set-up ---------------------------------------------------------------------------

class BoardSetUp : public RayFixture {
protected:
    // Beside the grid unless a test says otherwise, so the light takes no cell.
    BoardSetUp() { assets.level.defaultSourcePosition = {-1.0f, 0.0f}; }
    // The time scale belongs to the engine and not to one test's app, so a case run at 0.5 would
    // otherwise slow the tests that follow.
    ~BoardSetUp() override { engine::Time::SetTimeScale(1.0f); }

    // The level's light: casts along the board's columns, with a connection point for the power
    // line.
    const BagItemData* Light() {
        // The output points along the local right axis, so the 90 degrees about z used in
        // SourcePlacement turn the ray up a column. The connection point is a child and turns with
        // the light, which is why its world position is read and not worked out.
        return Kind("Light", [](engine::SceneObject& root) {
            auto& unit = root.AddComponent<LightSourceUnit>();
            unit.unitType = UnitType::source;
            unit.LightRayPrefab = &kRay;
            unit.unitLayerMask = engine::LayerMask::Of({kItemLayer});
            unit.SourceOutputs.push_back(Port(root, "Out", engine::Vector3::right()));
            engine::SceneObject& point = root.CreateChild("Main");
            point.transform().SetLocalPosition({-0.5f, 0.0f, 0.0f});
            unit.mainSourceConnectionPoint = point.transform();
        });
    }
    // With hold true the board waits for Begin(), so a test can change the time scale before
    // placement starts. Level data is written before this call.
    void LoadLevel(bool hold = false) {
        const BagItemData* light = Light();
        LoadBoard(
            [this, light](GridUnitManager& u) {
                u.LightSourceItemData = light;
                engine::Scene& scene = u.sceneObject().scene();
                engine::SceneObject& front = scene.CreateObject("Front");
                front.transform().SetPosition({-5.0f, 0.0f, 0.0f});
                engine::SceneObject& bend = scene.CreateObject("Bend");
                bend.transform().SetPosition({-5.0f, -9.0f, 0.0f});
                u.frontSourceInputPoint = front.transform();
                u.gridBottomLeftConnectionPoint = bend.transform();
                u.powerlineRenderer =
                    &scene.CreateObject("Line").AddComponent<engine::LineRenderer>();
            },
            hold);
    }
    std::vector<LightSourceUnit*> Lights() {
        std::vector<LightSourceUnit*> lights;
        scene()->FindComponents<LightSourceUnit>(lights);
        return lights;
    }
    // Null means an empty cell. The coordinates must lie on the grid, as the cell is dereferenced
    // without a check.
    DraggableItem* ItemOn(int x, int y) {
        const ShapeSquare* square = Cell(x, y)->OccupyingShape();
        return square ? square->DraggableItem() : nullptr;
    }
};

// A flight of 0.1 s of scaled time takes 2 frames at scale 1 and 4 at scale 0.5, where a frame
// counts for 0.025 s. A flight of 0.2 s of unscaled time takes 4 frames at both.
struct LandingCase {
    float timeScale;
    // Frames of 0.05 s from the making of the items to their landing.
    int sourceFrames, pieceFrames;
};

class Landing : public BoardSetUp, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(Landing, SourcesLandOnScaledTimeAndPiecesOnUnscaledTime) {
    const LandingCase& c = GetParam();
    assets.level.defaultSourcePosition = {0.0f, 2.0f};
    assets.level.predefinedUnitItemsToPlace = {{Target("Piece"), false, {3.0f, 2.0f}}};
    LoadLevel(true);
    engine::Time::SetTimeScale(c.timeScale);
    Begin();
    // Here -1 means not seen yet, and each variable keeps the first frame in which its condition
    // held. An item that has not landed within the 12 frames leaves -1; with made at 2 the
    // difference is -3 and the check fails.
    int made = -1, sourceLanded = -1, pieceLanded = -1;
    for (int frame = 1; frame <= 12; ++frame) {
        app->Step(kStep);
        if (made < 0 && !Lights().empty()) made = frame;
        if (sourceLanded < 0 && ItemOn(0, 2)) sourceLanded = frame;
        if (pieceLanded < 0 && ItemOn(3, 2)) pieceLanded = frame;
    }
    // Activated before frame 1: made 0.1 s later, at the end of frame 2.
    EXPECT_EQ(made, 2);
    EXPECT_EQ(sourceLanded - made, c.sourceFrames);
    EXPECT_EQ(pieceLanded - made, c.pieceFrames);
}

// Since the items are made at frame 2 in both cases, the wait before that is unscaled too: a
// scaled wait would last 4 frames at 0.5.
INSTANTIATE_TEST_SUITE_P(TimeScales, Landing,
                         ::testing::Values(LandingCase{1.0f, 2, 4}, LandingCase{0.5f, 4, 4}));

// There must be at least one position, as the test reads the first unconditionally; a second one
// switches on the additional light. The expected places must be in string order, because the test
// sorts what it finds: "-1,1+" comes before "3,3".
struct SourceCase {
    std::vector<engine::Vector2> positions;
    // Where each lands: a cell "x,y", or beside one "x,y+" (outside the grid).
    std::vector<std::string> landed;
    // Points of the power line; 3 with the bend shown.
    int linePoints;
};

class SourcePlacement : public BoardSetUp, public ::testing::WithParamInterface<SourceCase> {};

// A light on the grid is recognised by its used cells. One beside the grid uses none and has to be
// found by its position.
TEST_P(SourcePlacement, SourcesStandOnTheirCellOrBesideTheGridAndCannotBeMoved) {
    const SourceCase& c = GetParam();
    assets.level.defaultSourcePosition = c.positions[0];
    assets.level.defaultSourceRotation = {0.0f, 0.0f, 90.0f};
    if (c.positions.size() > 1) {
        assets.level.additionalFixedSource = true;
        assets.level.defaultSourcePositionAdditional = c.positions[1];
        assets.level.defaultSourceRotationAdditional = {0.0f, 0.0f, 90.0f};
    }
    LoadLevel();
    app->Advance(0.3f);
    std::vector<std::string> landed;
    for (const auto& unitRef : units->GridUnitList()) {
        const auto* item = unitRef->GetComponent<DraggableItem>();
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->IsPlaced());
        EXPECT_FALSE(item->Interactable());
        EXPECT_TRUE(item->isFrozen);
        EXPECT_NEAR(item->transform().eulerAngles().z, 90.0f, 1e-3f);
        if (!item->UsedCells().empty()) {
            const GridCell* cell = item->UsedCells()[0].Get();
            EXPECT_FALSE(cell->CanReceive());
            landed.push_back(std::to_string(cell->CellPosition().x) + "," +
                             std::to_string(cell->CellPosition().y));
            continue;
        }
        // Walks a range one cell wider than the grid on each side and keeps its rim. On a grid 5
        // wide, x runs from -1 to 5, so a light asked for at x = 8 is found as "5,1+". A light
        // that matches no rim position adds nothing, and the comparison with the expected places
        // fails.
        for (int x = -1; x <= grid->gridWidth(); ++x)
            for (int y = -1; y <= grid->gridHeight(); ++y) {
                const bool outside =
                    x == -1 || y == -1 || x == grid->gridWidth() || y == grid->gridHeight();
                if (!outside) continue;
                const engine::Vector3 beside = grid->GetPlacementPositionByCoordinate(
                    {static_cast<float>(x), static_cast<float>(y)});
                if ((beside - item->transform().position()).Magnitude() < 1e-4f)
                    landed.push_back(std::to_string(x) + "," + std::to_string(y) + "+");
            }
    }
    std::sort(landed.begin(), landed.end());
    EXPECT_EQ(landed, c.landed);
    EXPECT_EQ(units->powerlineRenderer->positionCount(), c.linePoints);
    // The line starts at the front point and ends at the light's own connection point, with the
    // bend between them when there are three points. Without a line there are no points to read.
    if (c.linePoints > 0) {
        EXPECT_EQ(units->powerlineRenderer->GetPosition(0), (engine::Vector3{-5.0f, 0.0f, 0.0f}));
        EXPECT_EQ(units->gridBottomLeftConnectionPoint->sceneObject().active(), c.linePoints == 3);
        const auto* light = units->GridUnitList()[0]->GetComponent<LightSourceUnit>();
        EXPECT_EQ(units->powerlineRenderer->GetPosition(c.linePoints - 1),
                  light->MainSourceConnectionPoint()->position());
    }
}

// An x far outside is pulled in to the column beside the grid: -5 ends at -1 and 8 at 5. In these
// cases a lone light beside or on the left column gets a line; one in the middle or on the right,
// or a pair, gets none. At x = -1 the bend appears between row 3 and row 4.
INSTANTIATE_TEST_SUITE_P(Positions, SourcePlacement,
                         ::testing::Values(SourceCase{{{-1.0f, 3.0f}}, {"-1,3+"}, 2},
                                           SourceCase{{{-5.0f, 2.0f}}, {"-1,2+"}, 2},
                                           SourceCase{{{-1.0f, 4.0f}}, {"-1,4+"}, 3},
                                           SourceCase{{{0.0f, 2.0f}}, {"0,2"}, 2},
                                           SourceCase{{{2.0f, 2.0f}}, {"2,2"}, 0},
                                           SourceCase{{{8.0f, 1.0f}}, {"5,1+"}, 0},
                                           SourceCase{
                                               {{-1.0f, 1.0f}, {3.0f, 3.0f}}, {"-1,1+", "3,3"}, 0},
                                           // The second would stand next to the first: destroyed.
                                           SourceCase{{{1.0f, 1.0f}, {1.0f, 2.0f}}, {"1,1"}, 0}));

TEST_F(BoardSetUp, PredefinedPiecesLandFixedOrMovableAndFailingOnesAreDestroyed) {
    const BagItemData* piece = Target("Piece");
    // Covers two squares, so it breaks the rule of exactly one square and brings up the message
    // expected at the end.
    const BagItemData* wide =
        assets.Item(assets.Type("Wide", 1, assets.Shape(1, 2), {},
                                [](engine::SceneObject& root) { root.AddComponent<UnitBase>(); }),
                    1);
    // The flag is true for a piece that may be moved. (2,1) adjoins the piece on (2,2), (9,9) is
    // off the grid, and the entry without item data is passed over without a message. (4.7, 4.2)
    // lands on cell (4,4): the fraction is dropped, as rounding would give column 5.
    assets.level.predefinedUnitItemsToPlace = {
        {piece, false, {2.0f, 2.0f}}, {piece, true, {4.0f, 0.0f}}, {piece, false, {2.0f, 1.0f}},
        {piece, false, {9.0f, 9.0f}}, {wide, false, {0.0f, 4.0f}}, {nullptr, false, {0.0f, 0.0f}},
        {piece, true, {4.7f, 4.2f}}};
    LoadLevel();
    app->Advance(0.5f);
    DraggableItem* fixed = ItemOn(2, 2);
    DraggableItem* movable = ItemOn(4, 0);
    ASSERT_NE(fixed, nullptr);
    ASSERT_NE(movable, nullptr);
    EXPECT_NE(ItemOn(4, 4), nullptr);
    EXPECT_FALSE(Cell(2, 2)->CanReceive());
    EXPECT_FALSE(fixed->Interactable());
    EXPECT_TRUE(fixed->isFrozen);
    EXPECT_EQ(fixed->GetComponent<UnitBase>()->materialImage->material, &frozen);
    EXPECT_TRUE(Cell(4, 0)->CanReceive());
    EXPECT_TRUE(movable->Interactable());
    EXPECT_FALSE(movable->isFrozen);
    EXPECT_EQ(movable->GetComponent<UnitBase>()->materialImage->material, &inactive);
    EXPECT_EQ(ItemOn(2, 1), nullptr);
    EXPECT_EQ(ItemOn(0, 4), nullptr);
    // Searching the scene as well as the unit list shows that rejected pieces are really gone and
    // not merely unlisted.
    std::vector<DraggableItem*> items;
    scene()->FindComponents<DraggableItem>(items);
    // With the level's light beside the grid.
    EXPECT_EQ(items.size(), 4u);
    EXPECT_EQ(units->GridUnitList().size(), 4u);
    EXPECT_EQ(Problems(), (std::vector<std::string>{
                              "The predefined piece 'Wide 1' does not have exactly one square; "
                              "it is not placed."}));
}

TEST_F(BoardSetUp, NeighbourFiltersDecideWhereASetUpPieceMayStand) {
    LoadLevel();
    // Both pieces touch (2,2) at a corner, so the first case shows that diagonal neighbours do not
    // count.
    Put(Source("S", {}), 1, 1);
    Put(Target("U"), 3, 3);
    // Nothing stands on this cell, yet with the filter for all unit types on it also rules out its
    // neighbour (1,4).
    Cell(0, 4)->SetReceiving(false);
    struct Case {
        bool all, source;
        int x, y;
        bool valid;
    };
    // (2,1) and (1,2) touch the source, (3,2) touches the plain unit. The source filter alone
    // rejects (2,1) but accepts (3,2) and (1,4). With both filters off (2,1) is valid, while an
    // occupied or closed cell still is not.
    const Case cases[] = {
        {true, true, 2, 2, true},   {true, true, 1, 2, false},   {true, true, 3, 2, false},
        {true, true, 1, 4, false},  {true, true, 1, 1, false},   {true, false, 2, 1, false},
        {false, true, 2, 1, false}, {false, true, 3, 2, true},   {false, true, 1, 4, true},
        {false, false, 2, 1, true}, {false, false, 1, 1, false}, {false, false, 0, 4, false},
        {true, true, 4, 4, true},
    };
    for (const Case& c : cases) {
        units->filterAdjacentGridCellsWithAllUnitTypes = c.all;
        units->filterAdjacentGridCellsWithSourceUnit = c.source;
        const engine::Vector2 p{static_cast<float>(c.x), static_cast<float>(c.y)};
        EXPECT_EQ(units->IsValidPositioning(Cell(c.x, c.y), p), c.valid)
            << c.all << c.source << " " << c.x << "," << c.y;
    }
    EXPECT_FALSE(units->IsValidPositioning(nullptr, {2.0f, 2.0f}));
}

// ---- Refresh and phases ---------------------------------------------------------------------

class Refresh : public RayFixture {
protected:
    // Both stand on row 2 with nothing between them, so the ray to the right reaches the target.
    // The 0.2 s let the first delayed cast happen before a test begins.
    void SetUp() override {
        LoadBoard();
        source = Put(Source("Src", {right}), 0, 2);
        target = Put(Target("Unit"), 3, 2);
        app->Advance(0.2f);
    }
    UnitBase& Unit() { return UnitOf<UnitBase>(target); }

    DraggableItem* source = nullptr;
    DraggableItem* target = nullptr;
};

TEST_F(Refresh, EveryChangeOfTheBoardRecastsTheRaysATenthOfASecondLater) {
    ASSERT_EQ(Incoming(Unit()), (std::vector<std::string>{"Src 1"}));
    // A piece placed in the ray's way.
    DraggableItem* inWay = Put(Target("Way"), 1, 2);
    // The change drops the old rays at once but leaves the unit activated. Two frames of 0.05 s
    // make up the delay; then the new piece takes the ray and the unit behind it stays without
    // one.
    EXPECT_TRUE(Unit().incomingRays.empty());
    EXPECT_TRUE(Unit().isActivated);
    app->Step(kStep);
    EXPECT_TRUE(Unit().incomingRays.empty());
    app->Step(kStep);
    EXPECT_TRUE(Unit().incomingRays.empty());
    EXPECT_EQ(Incoming(UnitOf<UnitBase>(inWay)), (std::vector<std::string>{"Src 1"}));
    // Taken away again.
    inWay->UnplaceItem();
    // Moved out of row 2 by hand, so that the object itself cannot stand in the way of the new
    // ray.
    inWay->transform().SetPosition({0.0f, -20.0f, 0.0f});
    EXPECT_FALSE(UnitOf<UnitBase>(inWay).isActivated);
    EXPECT_TRUE(UnitOf<UnitBase>(inWay).incomingRays.empty());
    app->Step(kStep);
    app->Step(kStep);
    EXPECT_EQ(Incoming(Unit()), (std::vector<std::string>{"Src 1"}));
    EXPECT_TRUE(UnitOf<UnitBase>(inWay).incomingRays.empty());
    EXPECT_EQ(units->GridUnitList().size(), 2u);
}

TEST_F(Refresh, WaveEndBaseDeathAndOpeningTheBoardRearmEveryUnit) {
    inventory->unitSellCell = sellCell;
    inventory->unitSellingEnabled = true;
    Bus().Fire(CombatSignals::InventoryModificationCompleted{});
    EXPECT_TRUE(Unit().IsBattleReady());
    EXPECT_TRUE(UnitOf<UnitBase>(source).IsBattleReady());
    EXPECT_FALSE(sellCell->sceneObject().active());
    EXPECT_EQ(Unit().materialImage->material, &active);

    // Opening the board comes last because the sell cell check after the loop looks at the state
    // the final signal leaves.
    const std::vector<std::function<void()>> signals = {
        [this] { Bus().Fire(CombatSignals::WaveCompleted{}); },
        [this] { Bus().Fire(CombatSignals::PlayerDied{}); },
        [this] { Bus().Fire(CombatSignals::OpenInventory{}); }};
    for (std::size_t i = 0; i < signals.size(); ++i) {
        // Returns to the fight first, so that each signal meets battle-ready units and has
        // something to undo.
        Bus().Fire(CombatSignals::InventoryModificationCompleted{});
        signals[i]();
        EXPECT_TRUE(Unit().isActivated) << i;
        EXPECT_FALSE(Unit().IsBattleReady()) << i;
        EXPECT_TRUE(Unit().incomingRays.empty()) << i;
        EXPECT_EQ(Unit().materialImage->material, &inactive) << i;
        app->Advance(0.15f);
        EXPECT_EQ(Incoming(Unit()), (std::vector<std::string>{"Src 1"})) << i;
    }
    // Only opening the board shows the sell cell.
    EXPECT_TRUE(sellCell->sceneObject().active());
}

TEST_F(Refresh, DockUnitsStayInactive) {
    engine::SceneObject* object = engine::Spawn(*Target("Offer")->draggableItemPrefab, dock);
    auto& offered = *object->GetComponent<UnitBase>();
    // Set by hand so that the update has something to clear; flags that were already false would
    // prove nothing.
    offered.isActivated = true;
    offered.battleReady = true;
    Bus().Fire(InventorySignals::InventoryUpdated{});
    EXPECT_FALSE(offered.isActivated);
    EXPECT_FALSE(offered.IsBattleReady());
    offered.isActivated = true;
    Bus().Fire(InventorySignals::ItemUnplaced{});
    EXPECT_FALSE(offered.isActivated);

    // Placed straight from the dock, without a drag taking it out, it is a grid unit.
    auto* draggable = object->GetComponent<DraggableItem>();
    draggable->Shape()->CreateShape(draggable->ItemData()->itemType->shapeData, 0);
    draggable->PlaceItem(GridCellList{engine::Ref<GridCell>(Cell(4, 4))});
    EXPECT_TRUE(offered.isActivated);
    Bus().Fire(InventorySignals::InventoryUpdated{});
    EXPECT_TRUE(offered.isActivated);
}

// No InventoryModificationCompleted has been fired here, so taking the blocker away counts as
// rearranging the board. The same removal during a fight, in the next test, makes the units battle
// ready.
TEST_F(Refresh, BlockerMovedWhileTheBoardIsOpenStartsNoFight) {
    inventory->unitSellCell = sellCell;
    DraggableItem* blocker = Put(Target<BlockerUnit>("Blocker"), 1, 4);
    app->Advance(0.2f);
    blocker->UnplaceItem();
    EXPECT_FALSE(Unit().IsBattleReady());
    EXPECT_FALSE(UnitOf<UnitBase>(source).IsBattleReady());
    EXPECT_TRUE(sellCell->sceneObject().active());
    EXPECT_EQ(units->GridUnitList().size(), 2u);
}

TEST_F(Refresh, BrokenBlockerRestartsTheFightAndTheRaysPassWhereItStood) {
    // Source → blocker at (1,4) → unit at (3,4); the fixture's unit keeps its own ray.
    Put(Source("Low", {right}), 0, 4);
    DraggableItem* blocker = Put(Target<BlockerUnit>("Blocker"), 1, 4);
    DraggableItem* behind = Put(Target("Behind"), 3, 4);
    app->Advance(0.2f);
    Bus().Fire(CombatSignals::InventoryModificationCompleted{});
    UnitBase& behindUnit = UnitOf<UnitBase>(behind);
    EXPECT_TRUE(behindUnit.incomingRays.empty());

    // The blocker leaves the grid while it still exists, and its object is destroyed before the
    // rays are recast 0.1 s later, so it cannot stop them.
    blocker->UnplaceItem();
    engine::Destroy(&blocker->sceneObject());
    // The fight restarts at once, before any ray is back.
    EXPECT_TRUE(behindUnit.IsBattleReady());
    EXPECT_TRUE(Unit().IsBattleReady());
    EXPECT_TRUE(Unit().incomingRays.empty());
    app->Advance(0.15f);
    EXPECT_EQ(Incoming(behindUnit), (std::vector<std::string>{"Low 1"}));
    EXPECT_EQ(Incoming(Unit()), (std::vector<std::string>{"Src 1"}));
    EXPECT_TRUE(behindUnit.IsBattleReady());
    // Src, Unit, Low and Behind remain.
    EXPECT_EQ(units->GridUnitList().size(), 4u);
}

}  // namespace
}  // namespace ray_test
