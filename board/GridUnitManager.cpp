/*
 * Spawns the level's pieces high above the board, lets them land after a short delay, and from
 * then on keeps one list of standing units in step with the placement signals. Placement and
 * removal handlers edit that list and then go through RefreshGridRays, which re-arms the listed
 * units at once and casts the source rays a moment later. A fight flag decides whether a refresh
 * also restarts the battle phase. Inject has to run before OnEnable, because without a signal bus
 * nothing is subscribed and no placement is registered.
 */
#include "board/GridUnitManager.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/DraggableItem.hpp"
#include "board/GridCell.hpp"
#include "board/GridManager.hpp"
#include "board/InventoryManager.hpp"
#include "board/LightSourceUnit.hpp"
#include "board/Shape.hpp"
#include "board/ShapeSquare.hpp"
#include "board/UnitBase.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/signals/CombatSignals.hpp"

void GridUnitManager::Inject(engine::Resolver& resolver) {
    _inventoryManager = resolver.Resolve<InventoryManager>();
    _levelManager = resolver.Resolve<GameLoader>();
    _signalBus = &resolver.signalBus();
    _gridManager = resolver.Resolve<GridManager>();
}

void GridUnitManager::OnEnable() {
    // A second enable without a disable in between finds the subscriptions non-empty and returns,
    // so no handler is connected twice.
    if (!_signalBus || !_subscriptions.empty()) return;
    engine::SignalBus& bus = *_signalBus;
    using S = CombatSignals;
    using M = GridUnitManager;
    _subscriptions += bus.Connect(this, &M::OnItemPlaced);
    _subscriptions += bus.Connect(this, &M::OnItemUnPlaced);
    _subscriptions += bus.Connect<InventorySignals::InventoryUpdated>(this, &M::OnInventoryUpdated);
    _subscriptions +=
        bus.Connect<S::InventoryModificationCompleted>(this, &M::OnInventoryModificationCompleted);
    // OpenInventory has two handlers: this one ends the fight and refreshes the rays, the next one
    // shows the sell cell.
    _subscriptions += bus.Connect<S::OpenInventory>(this, &M::OnFightEnded);
    _subscriptions += bus.Connect<S::OpenInventory>(this, &M::OpenInventory);
    _subscriptions += bus.Connect<S::WaveCompleted>(this, &M::OnFightEnded);
    _subscriptions += bus.Connect<S::PlayerDied>(this, &M::OnFightEnded);
}

void GridUnitManager::OnDisable() {
    _subscriptions.Clear();
}

void GridUnitManager::OnStart() {
    engine::Tween::InvokeLater(
        *this, kSetUpDelay,
        [](GridUnitManager& self) {
            // Light sources are queued first. At normal time scale they land after 0.1 seconds and
            // the predefined pieces after 0.2, so the neighbour check for a predefined piece
            // already sees the sources on the board.
            self.GenerateDefaultLightSources();
            self.GeneratePredefinedItems();
            // Set even when nothing was spawned, so a level without pieces also reports SetUpDone.
            self._setUpStarted = true;
        },
        true);
}

// ---- Set-up ---------------------------------------------------------------------------------

DraggableItem* GridUnitManager::MakeItem(const BagItemData& data) {
    // The template pointer is dereferenced without a check; both callers skip data that has none.
    // The piece starts at height 1000 and waits there for its landing call.
    engine::SceneObject* object =
        engine::Spawn(*data.draggableItemPrefab, engine::Vector3{0.0f, kSpawnHeight, 0.0f},
                      engine::Quaternion::Identity());
    if (!object) return nullptr;
    DraggableItem* item = object->GetComponent<DraggableItem>();
    if (!item) {
        engine::Log::Error("The item template '" + data.draggableItemPrefab->name +
                           "' has no DraggableItem; it is not placed.");
        engine::Destroy(object);
        return nullptr;
    }
    // The shape comes from the template's own item, whatever the level names.
    const BagItemData* own = item->ItemData();
    // The type in the data is only a fallback for a template item without one. The shape has to be
    // built here, before landing, because PlacePredefined counts its squares.
    const BagItemTypeData* type = own && own->itemType ? own->itemType : data.itemType;
    if (::Shape* shape = item->Shape(); shape && type) shape->CreateShape(type->shapeData, 0);
    return item;
}

void GridUnitManager::GenerateDefaultLightSources() {
    if (!LightSourceItemData || !LightSourceItemData->draggableItemPrefab) return;
    const LevelSetting* level = _levelManager ? _levelManager->CurrentLevelSetting() : nullptr;
    if (!level || !_gridManager) {
        engine::Log::Warning("GridUnitManager on '" + name() +
                             "' has no level or grid; no light sources are placed.");
        return;
    }
    const std::vector<SourceSettings> sources = level->SourceSettings();
    if (sources.empty()) return;
    // A line is drawn only for a single source that ends up in column 0 or just left of it. With
    // two or more sources the flag starts false and stays false.
    bool drawLine = sources.size() == 1;
    const float width = static_cast<float>(_gridManager->gridWidth());
    const float height = static_cast<float>(_gridManager->gridHeight());
    for (const SourceSettings& source : sources) {
        // Limits the position to the board plus a border one cell wide: with a width of 5, x = 7
        // becomes 5 and x = -3 becomes -1, both outside columns 0 to 4. The cast drops the
        // fraction toward zero, so -0.5 gives column 0.
        const int x = static_cast<int>(std::clamp(source.sourcePosition.x, -1.0f, width));
        const int y = static_cast<int>(std::clamp(source.sourcePosition.y, -1.0f, height));
        DraggableItem* item = MakeItem(*LightSourceItemData);
        if (!item) continue;
        if (drawLine) drawLine = x <= 0;
        // The item can be destroyed during the delay, so the callback carries a Ref and
        // PlaceSource looks the item up again instead of keeping the raw pointer.
        engine::Ref<DraggableItem> ref(item);
        const engine::Vector3 rotation = source.sourceRotation;
        const bool line = drawLine;
        // Counted up before the call is queued and down as the callback's first step, so a piece
        // that PlaceSource refuses still leaves the count and does not hold up SetUpDone.
        ++_pendingPlacements;
        engine::Tween::InvokeLater(*this, kSourceLandingDelay,
                                   [ref, x, y, rotation, line](GridUnitManager& self) {
                                       --self._pendingPlacements;
                                       self.PlaceSource(ref, x, y, rotation, line);
                                   });
    }
}

void GridUnitManager::PlaceSource(engine::Ref<DraggableItem> ref, int x, int y,
                                  engine::Vector3 rotation, bool drawLine) {
    DraggableItem* item = ref.Get();
    if (!item || item->IsPendingDestroy() || !_gridManager) return;
    const GridManager& grid = *_gridManager;
    const engine::Vector2 coordinate{static_cast<float>(x), static_cast<float>(y)};
    // After the clamp, -1 and the grid size are the only values off the board. There is no cell to
    // occupy there, so such a source skips the neighbour check and the cell bookkeeping.
    const bool outside = x == -1 || x == grid.gridWidth() || y == -1 || y == grid.gridHeight();
    if (!outside) {
        GridCell* cell = grid.GetGridCellUsingCoordinate(coordinate);
        // Passing this check also rules out a null cell, which the placement below depends on.
        if (!IsValidPositioning(cell, coordinate)) {
            engine::Destroy(&item->sceneObject());
            return;
        }
        item->PlaceItem(GridCellList{engine::Ref<GridCell>(cell)});
        // Closes the cell, so later IsValidPositioning calls refuse it as a target and, while the
        // filter for all unit types is on, refuse its side neighbours too.
        cell->SetReceiving(false);
    } else {
        item->SetIsPlaced(true);
        // PlaceItem is not called for a source off the board, so the signal is fired by hand and
        // OnItemPlaced registers the unit. Position and rotation are set after it, still ahead of
        // the ray cast, which RefreshGridRays delays by 0.1 seconds.
        if (_signalBus) _signalBus->Fire(InventorySignals::ItemPlaced{item});
        item->transform().SetPosition(grid.GetPlacementPositionByCoordinate(coordinate));
    }
    item->transform().SetEulerAngles(rotation);
    item->AllowInteraction(false);
    item->isFrozen = true;
    if (drawLine) DrawPowerLine(*item, y);
}

// Uses the grid without a check, relying on PlaceSource having tested it. If either end point, the
// source or the renderer is missing, the line is left as it was.
void GridUnitManager::DrawPowerLine(const DraggableItem& item, int y) {
    const auto* source = item.GetComponent<LightSourceUnit>();
    engine::LineRenderer* line = powerlineRenderer.Get();
    const engine::Transform* front = frontSourceInputPoint.Get();
    const engine::Transform* end = source ? source->MainSourceConnectionPoint() : nullptr;
    if (!source || !line || !front || !end) return;
    engine::Vector3 points[3];
    int count = 0;
    points[count++] = front->position();
    engine::Transform* bend = gridBottomLeftConnectionPoint.Get();
    // With a height of 5, a source at y = 4 or 5 gets three points, through the bend; at y = 3 it
    // gets two and the bend is hidden. With no bend assigned the line is straight for every y.
    if (y >= _gridManager->gridHeight() - 1) {
        if (bend) {
            bend->sceneObject().SetActive(true);
            points[count++] = bend->position();
        }
    } else if (bend) {
        bend->sceneObject().SetActive(false);
    }
    points[count++] = end->position();
    line->SetPositions(std::span<const engine::Vector3>(points, static_cast<std::size_t>(count)));
}

void GridUnitManager::GeneratePredefinedItems() {
    const LevelSetting* level = _levelManager ? _levelManager->CurrentLevelSetting() : nullptr;
    if (!level) return;
    const std::vector<PredefinedUnitItem> items = level->PredefinedUnitItemsToPlace();
    for (const PredefinedUnitItem& entry : items) {
        if (!entry.itemToPlace || !entry.itemToPlace->draggableItemPrefab) continue;
        DraggableItem* item = MakeItem(*entry.itemToPlace);
        if (!item) continue;
        engine::Ref<DraggableItem> ref(item);
        const engine::Vector2 position = entry.placementPosition;
        const bool movable = entry.isMovable;
        ++_pendingPlacements;
        // Runs on unscaled time, unlike the landing of the sources, so a changed time scale does
        // not shift it.
        engine::Tween::InvokeLater(
            *this, kPredefinedLandingDelay,
            [ref, position, movable](GridUnitManager& self) {
                --self._pendingPlacements;
                self.PlacePredefined(ref, position, movable);
            },
            true);
    }
}

void GridUnitManager::PlacePredefined(engine::Ref<DraggableItem> ref, engine::Vector2 position,
                                      bool isMovable) {
    DraggableItem* item = ref.Get();
    if (!item || item->IsPendingDestroy()) return;
    // Fractions are dropped, not rounded: (2.7, 3.2) means cell (2, 3).
    const engine::Vector2 coordinate{std::trunc(position.x), std::trunc(position.y)};
    GridCell* cell = _gridManager ? _gridManager->GetGridCellUsingCoordinate(coordinate) : nullptr;
    if (!cell || !IsValidPositioning(cell, coordinate)) {
        engine::Destroy(&item->sceneObject());
        return;
    }
    // A piece of several squares cannot stand on its one cell; it would hang off the board.
    const ::Shape* shape = item->Shape();
    // Counts the squares that MakeItem built; a piece with no shape is refused as well.
    if (!shape || shape->ActiveShapeSquares().size() != 1) {
        engine::Log::Warning("The predefined piece '" + item->sceneObject().name() +
                             "' does not have exactly one square; it is not placed.");
        engine::Destroy(&item->sceneObject());
        return;
    }
    item->PlaceItem(GridCellList{engine::Ref<GridCell>(cell)});
    // A movable piece leaves its cell open and can be dragged. A fixed one closes the cell and, if
    // it carries a unit, is frozen and shown in the frozen material.
    cell->SetReceiving(isMovable);
    item->AllowInteraction(isMovable);
    if (UnitBase* unit = item->GetComponent<UnitBase>(); unit && !isMovable) {
        item->isFrozen = true;
        unit->SetFrozenMaterial();
    }
}

// The target must be open and empty, and its four side neighbours must pass the active filter.
// Diagonals are not looked at: under the filter for all unit types, a closed cell at (2, 3)
// refuses (2, 4) but not (3, 4).
bool GridUnitManager::IsValidPositioning(const GridCell* gridCell,
                                         engine::Vector2 unitPosition) const {
    if (!gridCell || !_gridManager) return false;
    const int x = static_cast<int>(unitPosition.x);
    const int y = static_cast<int>(unitPosition.y);
    const GridCell* neighbours[4] = {_gridManager->GetCellAtGridPosition(x - 1, y),
                                     _gridManager->GetCellAtGridPosition(x + 1, y),
                                     _gridManager->GetCellAtGridPosition(x, y - 1),
                                     _gridManager->GetCellAtGridPosition(x, y + 1)};
    // This filter takes precedence: the one for source units is consulted only when this one is
    // off. A null neighbour passes in both.
    if (filterAdjacentGridCellsWithAllUnitTypes) {
        for (const GridCell* neighbour : neighbours)
            if (neighbour && (!neighbour->CanReceive() || !neighbour->IsEmpty())) return false;
    } else if (filterAdjacentGridCellsWithSourceUnit) {
        for (const GridCell* neighbour : neighbours) {
            const ShapeSquare* square = neighbour ? neighbour->OccupyingShape() : nullptr;
            const DraggableItem* owner = square ? square->DraggableItem() : nullptr;
            const UnitBase* unit = owner ? owner->GetComponent<UnitBase>() : nullptr;
            if (unit && unit->UnitType() == UnitType::source) return false;
        }
    }
    return gridCell->CanReceive() && gridCell->IsEmpty();
}

// ---- Rays -----------------------------------------------------------------------------------

void GridUnitManager::RefreshGridRays() {
    // Entries whose unit is gone are dropped first, because the loop below dereferences each one
    // without a check.
    std::erase_if(_gridUnitList, [](const engine::Ref<UnitBase>& unit) { return !unit; });
    for (const auto& unit : _gridUnitList) {
        unit->OnDeactivated();
        unit->OnActivated();
    }
    // A change during the fight (a broken blocker, an item that was held when the fight began
    // and went back to its cells) leaves every unit in its battle phase with the new rays.
    if (_inFight) StartBattlePhase();
    // A lambda that holds nothing keeps the delayed call off the heap (a member pointer does not
    // fit the call's own storage).
    engine::Tween::InvokeLater(
        *this, kCastDelay, [](GridUnitManager& self) { self.CastSourceRays(); }, true);
    UpdateInventoryItems();
}

void GridUnitManager::CastSourceRays() {
    // A unit registered after the refresh was armed when it was placed, and one removed since
    // is no longer listed, so the list as it stands now is the one to cast from.
    for (std::size_t i = 0; i < _gridUnitList.size(); ++i) {
        UnitBase* unit = _gridUnitList[i].Get();
        if (!unit || unit->UnitType() != UnitType::source) continue;
        // A unit that reports the source type but is of another class is skipped.
        if (auto* source = dynamic_cast<LightSourceUnit*>(unit)) source->CastRays();
    }
}

void GridUnitManager::UpdateInventoryItems() {
    engine::Transform* dock =
        _inventoryManager ? _inventoryManager->GeneratedItemsParent() : nullptr;
    if (!dock) return;
    // The raw pointers are valid only for this call, so the list is emptied at both ends; keeping
    // it as a member lets repeated refreshes reuse its storage.
    _dockUnits.clear();
    dock->sceneObject().GetComponentsInChildren<UnitBase>(_dockUnits, true);
    // An item that stands on the grid keeps its unit armed even while it still hangs under the
    // dock (placed straight from there, without a drag taking it out).
    for (UnitBase* unit : _dockUnits) {
        const auto* item = unit->GetComponent<DraggableItem>();
        if (item && item->IsPlaced()) continue;
        unit->OnDeactivated();
    }
    _dockUnits.clear();
}

// ---- Registration and phases ----------------------------------------------------------------

void GridUnitManager::OnItemPlaced(const InventorySignals::ItemPlaced& signal) {
    DraggableItem* item = signal.DraggableItem;
    if (UnitBase* unit = item ? item->GetComponent<UnitBase>() : nullptr) {
        // A unit that is already listed is not added again; a duplicate entry would cast its rays
        // twice per refresh.
        if (std::find(_gridUnitList.begin(), _gridUnitList.end(), unit) == _gridUnitList.end())
            _gridUnitList.emplace_back(unit);
        unit->OnActivated();
    }
    RefreshGridRays();
}

void GridUnitManager::OnItemUnPlaced(const InventorySignals::ItemUnplaced& signal) {
    DraggableItem* item = signal.DraggableItem;
    if (!item) {
        RefreshGridRays();
        return;
    }
    if (UnitBase* unit = item->GetComponent<UnitBase>()) {
        // Taken off the list before the refresh, which would otherwise activate the unit again.
        std::erase_if(_gridUnitList,
                      [unit](const engine::Ref<UnitBase>& entry) { return entry == unit; });
        unit->OnDeactivated();
    }
    // A blocker that broke during the fight: the refresh keeps every unit fighting. One moved
    // while the board is open starts no fight.
    RefreshGridRays();
}

void GridUnitManager::OnInventoryUpdated() {
    UpdateInventoryItems();
}

void GridUnitManager::OpenInventory() {
    InventoryManager* inventory = _inventoryManager.Get();
    // Opening the board shows the sell cell only while selling is enabled; the start of a fight
    // hides it regardless.
    if (!inventory || !inventory->unitSellCell || !inventory->unitSellingEnabled) return;
    inventory->unitSellCell->sceneObject().SetActive(true);
}

void GridUnitManager::OnInventoryModificationCompleted() {
    // From here on every RefreshGridRays call also puts all listed units back into the battle
    // phase.
    _inFight = true;
    StartBattlePhase();
    InventoryManager* inventory = _inventoryManager.Get();
    if (inventory && inventory->unitSellCell)
        inventory->unitSellCell->sceneObject().SetActive(false);
}

void GridUnitManager::OnFightEnded() {
    // Cleared before the refresh; otherwise RefreshGridRays would start the battle phase again.
    _inFight = false;
    RefreshGridRays();
}

void GridUnitManager::StartBattlePhase() {
    // Indexing against the current size means that a list growing during the loop leaves no
    // invalid iterator behind.
    for (std::size_t i = 0; i < _gridUnitList.size(); ++i)
        if (UnitBase* unit = _gridUnitList[i].Get()) unit->OnBattleStart();
}
