/*
 * Turns board and combat signals into two records, the level progress and the list of placed
 * items, and passes them on through events. Board signals only set flags, and OnLateUpdate takes a
 * frame's changes in together; the end of a wave or level bypasses the flags, raising and writing
 * at once. Inject must run before OnEnable, which connects nothing without the bus. OnUpdate calls
 * Begin once, which restores the battle from the loaded records or starts new ones, so the setters
 * must have delivered them by then.
 */
#include "board/InventoryTracker.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "battle/lanes/LevelWaveData.hpp"
#include "board/BagDraggableItem.hpp"
#include "board/DraggableItem.hpp"
#include "board/GridManager.hpp"
#include "board/GridUnitManager.hpp"
#include "board/InventoryManager.hpp"
#include "board/InventorySignals.hpp"
#include "board/LevelLayout.hpp"
#include "board/Shape.hpp"
#include "board/ShapeSquare.hpp"
#include "combat/PlayerHealth.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/save/SaveStore.hpp"
#include "flow/SkillCard.hpp"
#include "flow/SkillData.hpp"
#include "flow/SkillSelection.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/scenes/GameLoader.hpp"

namespace {

// Where restored items are made before they land on their cells, as the set-up does.
constexpr float kSpawnHeight = 1000.0f;

// Truncates towards zero, so (2.9, 3.0) gives (2, 3). Coordinates that differ only in their
// fractions share a key, which the duplicate check in SnapshotFits relies on.
std::pair<int, int> CellKey(engine::Vector2 coordinate) {
    return {static_cast<int>(std::trunc(coordinate.x)), static_cast<int>(std::trunc(coordinate.y))};
}

}  // namespace

void InventoryTracker::Inject(engine::Resolver& resolver) {
    _signalBus = &resolver.signalBus();
    _gameLoader = resolver.TryResolve<GameLoader>();
    _inventoryManager = resolver.TryResolve<InventoryManager>();
    _skillSelection = resolver.TryResolve<SkillSelection>();
    _gridManager = resolver.TryResolve<GridManager>();
    _playerHealth = resolver.TryResolve<PlayerHealth>();
}

void InventoryTracker::OnEnable() {
    // A second enable without a disable between would connect each handler twice; the non-empty
    // list prevents that.
    if (!_signalBus || !_subscriptions.empty()) return;
    engine::SignalBus& bus = *_signalBus;
    using I = InventorySignals;
    using S = CombatSignals;
    using T = InventoryTracker;
    _subscriptions += bus.Connect<I::InventoryUpdated>(this, &T::OnInventoryUpdated);
    _subscriptions += bus.Connect(this, &T::OnWaveCompleted);
    _subscriptions +=
        bus.Connect<I::SilverCoinCountUpdated>(this, &T::UpdateSilverCoinsInLevelProgress);
    _subscriptions += bus.Connect<I::ItemUnplaced>(this, &T::OnItemUnPlaced);
    // Placing, unplacing and refreshing share one handler because it only marks the dock: the dock
    // is read again as a whole, whichever way an item went.
    _subscriptions += bus.Connect<I::ItemPlaced>(this, &T::OnItemUnPlaced);
    _subscriptions += bus.Connect<I::RefreshInventory>(this, &T::OnItemUnPlaced);
    _subscriptions += bus.Connect<I::ItemMerged>(this, &T::OnItemMerged);
    _subscriptions += bus.Connect<S::LevelCompleted>(this, &T::OnLevelComplete);
    _subscriptions += bus.Connect<S::InventoryModificationCompleted>([this] { _inFight = true; });
    // A lost battle keeps the snapshot of its last completed wave.
    _subscriptions += bus.Connect<S::PlayerDied>([this] { _inFight = true; });
    // The board is open again (after a wave, or a revive that cleared one).
    _subscriptions += bus.Connect<S::OpenInventory>([this] { _inFight = false; });
    // The deal is an event of the manager, not of the bus, but its connection sits in the same
    // list, so OnDisable ends it too.
    if (InventoryManager* inventory = _inventoryManager.Get())
        _subscriptions += inventory->OnDockDealt.Connect(this, &T::OnItemUnPlaced);
}

void InventoryTracker::OnDisable() {
    _subscriptions.Clear();
}

void InventoryTracker::OnUpdate() {
    // Asks again each frame until the set-up has landed. With no set-up assigned, the first update
    // begins at once.
    if (_begun) return;
    const GridUnitManager* setUp = gridUnitManager.Get();
    if (!setUp || setUp->SetUpDone()) Begin();
}

void InventoryTracker::OnLateUpdate() {
    if (!_placementsChanged && !_dockChanged && !_coinsChanged) return;
    const bool placements = _placementsChanged;
    // The flags are cleared before the checks below, so a change seen during a fight is dropped,
    // not kept for later. Nothing is lost by it: OnWaveCompleted reads the coins, dock and board
    // afresh.
    _placementsChanged = _dockChanged = _coinsChanged = false;
    if (!Tracking() || _inFight || !_trackLevelProgress) return;
    // The dock and the coins of this moment go with the board of this moment.
    if (InventoryManager* inventory = _inventoryManager.Get()) {
        _trackLevelProgress->ExistingDockBagItems = DockItems();
        _trackLevelProgress->AvailableSilverCoins = inventory->AvailableSilverCoins();
    }
    // A board that cannot be listed keeps the last list; the record still follows.
    if (placements) BuildPlacements();
    RaiseBoth();
}

// ---- Savers ---------------------------------------------------------------------------------

void InventoryTracker::SetEntitiesForLevelProgress(const LevelProgress& entities) {
    if (!entities) return;
    _trackLevelProgress = entities;
}

void InventoryTracker::SetEntitiesForInventoryItems(const PlacementList& entities) {
    _bagItemPlacementData.clear();
    _bagItemPlacementData = entities;
}

// ---- Snapshot -------------------------------------------------------------------------------

int InventoryTracker::CurrentProgression() const {
    GameLoader* loader = _gameLoader.Get();
    return loader ? loader->CurrentProgression() : 0;
}

bool InventoryTracker::Tracking() const {
    // Without a loader the progression counts as 0, so nothing is tracked. The same holds for
    // progression 1, for the time before Begin and while a restore is firing its own signals.
    return _begun && !_restoring && CurrentProgression() > 1;
}

// Keeps the dock's order and its duplicates: two equal items give two entries. Items already
// marked for destruction are left out, as they would otherwise come back on a resume.
std::vector<BagItemReference> InventoryTracker::DockItems() const {
    std::vector<BagItemReference> dock;
    if (const InventoryManager* inventory = _inventoryManager.Get())
        for (const auto& item : inventory->DockItems())
            if (item && !item->IsPendingDestroy())
                if (const BagItemData* data = item->ItemData()) dock.emplace_back(data);
    return dock;
}

// Fills a new record and moves it in whole, so no field of the previous wave survives; where a
// manager is missing, its fields keep their defaults. It raises the record but does not ask for a
// write, which is left to the caller.
void InventoryTracker::TrackLevelProgress(int lastPlayedWaveNumber, int playerCurrentHealth) {
    TrackLevelProgressData record;
    record.LastPlayedWaveNumber = lastPlayedWaveNumber;
    if (const InventoryManager* inventory = _inventoryManager.Get()) {
        record.AvailableSilverCoins = inventory->AvailableSilverCoins();
        record.AvailableRefreshTokens = inventory->FreeRefreshAvailable();
    }
    record.SelectedSkillsIndexNumbers = GetIndexNumberFromSkillSelection();
    record.PlayerCurrentHealth = playerCurrentHealth;
    record.ExistingDockBagItems = DockItems();
    if (const GridManager* grid = _gridManager.Get())
        for (const auto& cell : grid->ActiveGridCells())
            if (cell) record.ListOfActiveCells.push_back(cell->CellCoordinate());
    _trackLevelProgress = std::move(record);
    _lastPlayedWaveNumber = lastPlayedWaveNumber;
    OnLevelProgressChanged.Raise(_trackLevelProgress);
}

// Stores each picked card as its position in SkillCards: with cards A, B, C and the picks C, A, C
// the result is 2, 0. The positions are only good while the card list keeps its order. The
// returned reference is to a member that the next call clears.
const std::vector<int>& InventoryTracker::GetIndexNumberFromSkillSelection() {
    _selectedSkillsIndexNumber.clear();
    const SkillSelection* selection = _skillSelection.Get();
    if (!selection) return _selectedSkillsIndexNumber;
    const SkillSelection::CardList& cards = selection->SkillCards();
    for (const auto& chosen : selection->SelectedCards()) {
        const auto found = std::find(cards.begin(), cards.end(), chosen);
        // The null test stands beside the search because an empty pick could match an empty entry
        // of the card list.
        if (!chosen || found == cards.end()) {
            const SkillData* skill = chosen ? chosen->SkillData() : nullptr;
            engine::Log::Warning("Selected skill " + (skill ? skill->name : std::string("none")) +
                                 " not found in SkillCards list.");
            continue;
        }
        const int index = static_cast<int>(found - cards.begin());
        if (std::find(_selectedSkillsIndexNumber.begin(), _selectedSkillsIndexNumber.end(),
                      index) == _selectedSkillsIndexNumber.end())
            _selectedSkillsIndexNumber.push_back(index);
    }
    return _selectedSkillsIndexNumber;
}

// Works in the scratch list and swaps it in at the end, so an early return leaves the last good
// list untouched. With no inventory manager the result is an empty list and true.
bool InventoryTracker::BuildPlacements() {
    _scratchPlacements.clear();
    if (const InventoryManager* inventory = _inventoryManager.Get()) {
        for (const auto& entry : inventory->ActiveBagItems()) {
            const BagDraggableItem* bagItem = entry.Get();
            const DraggableItem* item = bagItem ? bagItem->BagDraggable() : nullptr;
            if (!item) continue;
            // One item without cells gives up the whole list. Leaving out just that item would
            // save a board on which it is missing.
            if (item->UsedCells().empty()) {
                engine::Log::Warning("Used Cell is null");
                return false;
            }
            BagItemPlacementData placement;
            placement.BagItemData = BagItemReference(bagItem->ItemData());
            for (const auto& cell : item->UsedCells())
                if (cell) placement.PlacementCellsCoordinates.push_back(cell->CellCoordinate());
            placement.LastKnownPosition = item->transform().position();
            _scratchPlacements.push_back(std::move(placement));
        }
    }
    // Kept whole until a list of the whole board stands in for it.
    std::swap(_bagItemPlacementData, _scratchPlacements);
    return true;
}

// Raises the list whatever the flags or Tracking say, and does not ask for a write.
bool InventoryTracker::TrackInventory() {
    if (!BuildPlacements()) return false;
    OnInventoryItemChanged.Raise(_bagItemPlacementData);
    return true;
}

void InventoryTracker::UpdateDockItemsInLevelProgress() {
    _dockChanged = true;
}

void InventoryTracker::UpdateSilverCoinsInLevelProgress() {
    _coinsChanged = true;
}

// The only handler that marks the placements: while the board is open, ItemPlaced or ItemUnplaced
// alone does not rebuild the list. Coins need no mark here, since OnLateUpdate reads them again on
// any change.
void InventoryTracker::OnInventoryUpdated() {
    _placementsChanged = true;
    _dockChanged = true;
}

void InventoryTracker::OnItemUnPlaced() {
    UpdateDockItemsInLevelProgress();
}

void InventoryTracker::OnItemMerged() {
    UpdateDockItemsInLevelProgress();
}

void InventoryTracker::OnWaveCompleted(const CombatSignals::WaveCompleted& signal) {
    _inFight = false;
    if (!Tracking()) return;
    // Health is saved as a whole number, cut and not rounded: 37.9 is kept as 37.
    const float health = _playerHealth ? _playerHealth->CurrentBaseHealth() : 0.0f;
    // The board and the record of the wave's end go to the file in the wave's own write.
    BuildPlacements();
    // Raises the level record itself, so only the item list is left to raise after it.
    TrackLevelProgress(signal.WaveNumber, static_cast<int>(std::trunc(health)));
    OnInventoryItemChanged.Raise(_bagItemPlacementData);
    // Both records are fresh now; a flag left standing would raise them again at the frame's end.
    _placementsChanged = _dockChanged = _coinsChanged = false;
    WriteNow();
}

// Runs without asking Tracking, so the records are emptied at any progression. With the level
// record set to none, OnLateUpdate also stops raising until a new record is made.
void InventoryTracker::OnLevelComplete() {
    _bagItemPlacementData.clear();
    _trackLevelProgress.reset();
    _placementsChanged = _dockChanged = _coinsChanged = false;
    // Lives until the method returns, so it spans the raises and the write request as well as the
    // groups opened inside them.
    engine::SaveGroup both;
    RaiseBoth();
    // The clearing reaches the file with the advanced progression, never after it.
    WriteNow();
    if (GameLoader* loader = _gameLoader.Get()) loader->SetUnfinishedProgressFound(false);
}

void InventoryTracker::RaiseBoth() {
    engine::SaveGroup both;
    OnInventoryItemChanged.Raise(_bagItemPlacementData);
    OnLevelProgressChanged.Raise(_trackLevelProgress);
}

// The event carries no record, so every caller raises the current ones first.
void InventoryTracker::WriteNow() {
    engine::SaveGroup both;
    OnWriteNow.Raise();
}

// ---- Start ----------------------------------------------------------------------------------

void InventoryTracker::Begin() {
    // Set before the early return, so that OnUpdate stops asking even when nothing is to be
    // tracked. In that case the loaded records are neither restored nor replaced here.
    _begun = true;
    GameLoader* loader = _gameLoader.Get();
    if (!loader || CurrentProgression() <= 1) return;
    if (loader->UnfinishedProgressFound())
        RestoreProgress();
    else
        StartNewSnapshot();
}

void InventoryTracker::StartNewSnapshot() {
    // Whatever an earlier battle left is not this battle's.
    _trackLevelProgress = TrackLevelProgressData{};
    _lastPlayedWaveNumber = 0;
    _placementsChanged = _dockChanged = _coinsChanged = false;
    engine::SaveGroup both;
    // A failed build keeps the old list, which here could be an earlier battle's, so it is emptied
    // instead.
    if (!BuildPlacements()) _bagItemPlacementData.clear();
    RaiseBoth();
    WriteNow();
}

// ---- Restore --------------------------------------------------------------------------------

void InventoryTracker::RestoreProgress() {
    // A resume needs at least one completed wave; a record that still says 0 leads to a fresh
    // start.
    if (!_trackLevelProgress || _trackLevelProgress->LastPlayedWaveNumber <= 0) {
        engine::Log::Info("No Unfinished Progress Found");
        StartNewSnapshot();
        return;
    }
    std::string why;
    // Checked in full before the board is touched, so a misfit in the last item cannot leave a
    // half-restored battle. The check also fills in the item pointers that the restore steps use.
    if (!SnapshotFits(why)) {
        engine::Log::Warning("The unfinished battle does not fit this level (" + why +
                             "); the battle starts fresh.");
        StartNewSnapshot();
        return;
    }
    _restoring = true;
    // Level progress goes first, so the saved cells are open before items land on them.
    if (RestoreLevelProgress()) RestoreInventory();
    _restoring = false;
    _restored = true;
    _lastPlayedWaveNumber = _trackLevelProgress->LastPlayedWaveNumber;
    // The restored battle, as one moment: the list rebuilt from the board, never an empty one
    // ahead of it.
    _placementsChanged = _dockChanged = _coinsChanged = false;
    engine::SaveGroup both;
    // Asked again because this method is public and can be reached without Begin's check. The
    // level record is raised as loaded; only the item list is rebuilt.
    if (CurrentProgression() > 1) {
        if (!BuildPlacements()) _bagItemPlacementData.clear();
        RaiseBoth();
        WriteNow();
    }
}

// Changes nothing on the board, but writes the catalogue items it finds into both records, even
// when it then returns false.
bool InventoryTracker::SnapshotFits(std::string& why) {
    TrackLevelProgressData& record = *_trackLevelProgress;
    const InventoryManager* inventory = _inventoryManager.Get();
    const GridManager* grid = _gridManager.Get();
    const LevelSetting* level = _gameLoader ? _gameLoader->CurrentLevelSetting() : nullptr;
    if (!inventory || !grid || !grid->HasGrid() || !level) {
        why = "no board to restore onto";
        return false;
    }
    const int waves =
        level->levelWaveData ? static_cast<int>(level->levelWaveData->waves.size()) : 0;
    // At least one wave must be left to play: of 10 waves, 9 completed fits and 10 does not. A
    // level without wave data counts 0 waves, so every record fails.
    if (record.LastPlayedWaveNumber >= waves) {
        why =
            "wave " + std::to_string(record.LastPlayedWaveNumber) + " of " + std::to_string(waves);
        return false;
    }
    if (record.PlayerCurrentHealth <= 0) {
        why = "a base without health";
        return false;
    }
    // Looks the item up by its saved name. One without a prefab is refused too, since
    // RestoreInventory spawns from it.
    auto resolve = [inventory, &why](BagItemReference& reference) {
        reference.item = inventory->FindCatalogueItem(reference.name);
        if (!reference.item || !reference.item->draggableItemPrefab) {
            why = "no item named '" + reference.name + "'";
            return false;
        }
        return true;
    };
    auto usable = [grid](engine::Vector2 coordinate) {
        const GridCell* cell = grid->GetGridCellUsingCoordinate(coordinate);
        if (!cell) return false;
        // The layout's type decides where there is a layout, and the cell's present type only
        // where there is none.
        const CellType type =
            grid->LevelLayout()
                ? grid->LevelLayout()->CellAt(CellKey(coordinate).first, CellKey(coordinate).second)
                : cell->CellType();
        // Only cells a run can open: usable ones and locked ones.
        return type == CellType::EmptyCell || type == CellType::Locked;
    };
    for (BagItemReference& dockItem : record.ExistingDockBagItems)
        if (!resolve(dockItem)) return false;
    for (const engine::Vector2 cell : record.ListOfActiveCells)
        if (!usable(cell)) {
            why = "a cell outside the grid";
            return false;
        }
    // Shared by all placements, so it finds an overlap between two items as well as a cell listed
    // twice by one.
    std::set<std::pair<int, int>> taken;
    for (BagItemPlacementData& placement : _bagItemPlacementData) {
        if (!resolve(placement.BagItemData)) return false;
        const BagItemTypeData* type = placement.BagItemData.item->itemType;
        // The saved cells must match the shape exactly: a shape of 3 squares saved on 2 or 4 cells
        // is refused.
        const int squares = Shape::GetNumberOfCubes(type ? type->shapeData : nullptr);
        if (squares <= 0 ||
            static_cast<int>(placement.PlacementCellsCoordinates.size()) != squares) {
            why = "'" + placement.BagItemData.name + "' saved on " +
                  std::to_string(placement.PlacementCellsCoordinates.size()) + " cells";
            return false;
        }
        // Must come after resolve, because IsSetUpPiece compares the item pointer that resolve
        // fills in.
        const bool setUpPiece = IsSetUpPiece(placement);
        for (const engine::Vector2 coordinate : placement.PlacementCellsCoordinates) {
            if (!usable(coordinate)) {
                why = "a cell outside the grid";
                return false;
            }
            if (!taken.insert(CellKey(coordinate)).second) {
                why = "two items on one cell";
                return false;
            }
            // A fixed piece the set-up placed holds its cell for good.
            const GridCell* cell = grid->GetGridCellUsingCoordinate(coordinate);
            const ShapeSquare* square = cell ? cell->OccupyingShape() : nullptr;
            const DraggableItem* owner = square ? square->DraggableItem() : nullptr;
            // Movable set-up pieces do not count as a clash, since RestoreInventory removes them
            // before it places anything.
            if (!setUpPiece && owner && owner->isFrozen) {
                why = "an item on a fixed piece's cell";
                return false;
            }
        }
    }
    return true;
}

// Looks only at the first saved cell: a frozen owner there with the same catalogue item counts as
// the piece. The item must already be resolved.
bool InventoryTracker::IsSetUpPiece(const BagItemPlacementData& placement) const {
    const GridManager* grid = _gridManager.Get();
    if (!grid || placement.PlacementCellsCoordinates.empty()) return false;
    const GridCell* cell = grid->GetGridCellUsingCoordinate(placement.PlacementCellsCoordinates[0]);
    const ShapeSquare* square = cell ? cell->OccupyingShape() : nullptr;
    const DraggableItem* owner = square ? square->DraggableItem() : nullptr;
    return owner && owner->isFrozen && !owner->IsPendingDestroy() &&
           owner->ItemData() == placement.BagItemData.item;
}

bool InventoryTracker::RestoreLevelProgress() {
    if (!_trackLevelProgress || _trackLevelProgress->LastPlayedWaveNumber <= 0) {
        engine::Log::Warning("No TrackLevelProgressData found");
        return false;
    }
    // Refers into the member and is read up to the last step, so nothing called from here may
    // reset that member.
    const TrackLevelProgressData& record = *_trackLevelProgress;
    _signalBus->Fire(CombatSignals::InGameProgressFound{record.LastPlayedWaveNumber});
    if (InventoryManager* inventory = _inventoryManager.Get()) {
        // The coins are the saved ones: the level-start grant is not added on top.
        inventory->SkipStartGrant();
        inventory->SetFreeRefreshCount(record.AvailableRefreshTokens);
        inventory->SetAvailableSilverCoins(record.AvailableSilverCoins);
    }
    if (GridManager* grid = _gridManager.Get())
        grid->ActivateGridCell(GetGridCellListWithCoordinates(record.ListOfActiveCells));
    // The cards first: a card that heals or raises the base on its pick must not move the
    // saved health.
    ActivateLoadedSkills(record.SelectedSkillsIndexNumbers);
    if (PlayerHealth* base = _playerHealth.Get())
        base->SetCurrentBaseHealth(static_cast<float>(record.PlayerCurrentHealth));
    if (!record.ExistingDockBagItems.empty())
        if (InventoryManager* inventory = _inventoryManager.Get()) {
            InventoryManager::ItemList dock;
            for (const BagItemReference& item : record.ExistingDockBagItems)
                dock.push_back(item.item);
            inventory->GenerateItems(dock);
        }
    return true;
}

// Unknown coordinates are skipped, so the result can be shorter than the input. With one usable
// cell, one locked and one outside the grid, it returns two cells and activates one.
GridCellList InventoryTracker::GetGridCellListWithCoordinates(
    const std::vector<engine::Vector2>& coordinates) {
    GridCellList cells;
    GridManager* grid = _gridManager.Get();
    if (!grid) return cells;
    GridCellList locked;
    for (const engine::Vector2 coordinate : coordinates) {
        GridCell* cell = grid->GetGridCellUsingCoordinate(coordinate);
        if (!cell) continue;
        cells.emplace_back(cell);
        if (cell->CellType() != CellType::EmptyCell) locked.emplace_back(cell);
    }
    if (!locked.empty()) grid->ActivateGridCell(locked);
    return cells;
}

// Selects in the order of the card list, not of the picks: 2, 0 selects card 0 and then card 2. An
// index beyond the list matches no card and is ignored.
void InventoryTracker::ActivateLoadedSkills(const std::vector<int>& indexList) {
    SkillSelection* selection = _skillSelection.Get();
    if (!selection) return;
    const SkillSelection::CardList& cards = selection->SkillCards();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const int count =
            static_cast<int>(std::count(indexList.begin(), indexList.end(), static_cast<int>(i)));
        for (int k = 0; k < count; ++k)
            if (SkillCard* card = cards[i].Get()) card->Select();
    }
}

void InventoryTracker::RemoveMovableSetUpPieces() {
    const GridManager* grid = _gridManager.Get();
    if (!grid) return;
    // The grid itself: the set-up's drops do not rebuild the inventory's list.
    std::vector<engine::Ref<DraggableItem>> movable;
    // Collects first and removes afterwards, so the cells are not changed while they are walked.
    // An item on three cells is met three times but listed once.
    for (const auto& cell : grid->AllCells()) {
        const ShapeSquare* square = cell ? cell->OccupyingShape() : nullptr;
        DraggableItem* item = square ? square->DraggableItem() : nullptr;
        if (!item || item->isFrozen || item->IsPendingDestroy()) continue;
        if (std::find(movable.begin(), movable.end(), item) == movable.end())
            movable.emplace_back(item);
    }
    for (auto& ref : movable) {
        DraggableItem* item = ref.Get();
        if (!item) continue;
        // Unplaced before it is destroyed, as a destroyed item can stay around as pending and its
        // cells are needed for the saved items.
        item->UnplaceItem();
        engine::Destroy(&item->sceneObject());
    }
}

void InventoryTracker::RestoreInventory() {
    // The saved board holds the pieces the player could move where the player left them.
    RemoveMovableSetUpPieces();
    for (const BagItemPlacementData& placement : _bagItemPlacementData) {
        // This piece already stands on its cells; spawning it again would put two on the same
        // place.
        if (IsSetUpPiece(placement)) continue;
        const BagItemData* data = placement.BagItemData.item;
        if (!data || !data->draggableItemPrefab) continue;
        engine::SceneObject* object =
            engine::Spawn(*data->draggableItemPrefab, engine::Vector3{0.0f, kSpawnHeight, 0.0f},
                          engine::Quaternion::Identity());
        DraggableItem* item = object ? object->GetComponent<DraggableItem>() : nullptr;
        if (!item) {
            // An object without a DraggableItem cannot be placed, so it is removed and not left in
            // the scene.
            if (object) engine::Destroy(object);
            continue;
        }
        const GridCellList cells =
            GetGridCellListWithCoordinates(placement.PlacementCellsCoordinates);
        ::Shape* shape = item->Shape();
        // The shape is built from the item's type before the placing, which takes it together with
        // the cells.
        if (shape && data->itemType) shape->CreateShape(data->itemType->shapeData, 0);
        item->PlaceShapeInCells(shape, &cells, placement.LastKnownPosition);
        // Fired while the list is being walked. This class's own handler only sets a flag, so the
        // list is not swapped during the loop.
        _signalBus->Fire(InventorySignals::ItemPlaced{item});
    }
    // Emptied only after the loop that reads it; RestoreProgress then rebuilds it from the board.
    _bagItemPlacementData.clear();
    _signalBus->Fire(InventorySignals::InventoryUpdated{nullptr});
}
