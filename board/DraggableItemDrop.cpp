// What a released item does: sold, cells unlocked, merged on the dock or in the grid, bought
// and placed, pushing others back, swapped, or returned to the dock or to its last cells.
#include <algorithm>
#include <cstddef>
#include <string>

#include "board/BagDraggableItem.hpp"
#include "board/DraggableItem.hpp"
#include "board/GridCell.hpp"
#include "board/GridManager.hpp"
#include "board/InventoryManager.hpp"
#include "board/InventorySignals.hpp"
#include "board/Shape.hpp"
#include "board/ShapeSquare.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "framework/audio/HapticManager.hpp"
#include "framework/audio/SoundManager.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"

namespace {

constexpr float kSellCellDimmed = 0.25f;
// Shared by the scale tween and the delayed reset of _isReturning, so the item counts as returning
// for as long as it is scaling back.
constexpr float kReturnDuration = 0.25f;
constexpr float kSellDestroyDelay = 0.1f;

// Compares by address. An entry whose Get() is null would match a null item, so callers rule out
// null before asking.
bool ContainsItem(const DraggableItem::ItemList& list, const DraggableItem* item) {
    for (const auto& entry : list)
        if (entry.Get() == item) return true;
    return false;
}

bool ContainsCell(const GridCellList& cells, const GridCell* cell) {
    for (const auto& entry : cells)
        if (entry.Get() == cell) return true;
    return false;
}

}  // namespace

// Tries the outcomes in a fixed order and stops at the first that applies: sell, unlock cells,
// merge on the dock, merge or make room in the grid, plain placement. Each branch leaves the item
// sold, used up, merged, placed or sent back, so a new branch must also end in one of these and
// return.
void DraggableItem::DragEnd() {
    // The tweens on the placeholder are stopped before it is destroyed, so none is left driving a
    // transform that is going away.
    if (engine::SceneObject* placeholder = _tempPlaceholder.Get()) {
        engine::Tween::KillOn(&placeholder->transform());
        engine::Destroy(placeholder);
    }
    _tempPlaceholder.Reset();
    _dragInputRecorded = false;
    // The drop ends the drag, whoever ends it: a later fight start or input block must not
    // cancel a drag that is over.
    _inDrag = false;
    const BagItemData* data = ItemData();
    // Listeners receive the item's use, or null when the item has no data or no type.
    if (_signalBus)
        _signalBus->Fire(InventorySignals::DragEnded{
            data && data->itemType ? data->itemType->itemUse : nullptr});
    // Evaluates the cells once more at the release position. ItemPlacementCells(), read further
    // down and again in ForcePlaceItem and SwapItems, returns what this call stored, so it has to
    // come before any decision about the drop.
    ProcessPlacementCells();
    GridManager* grid = _gridManager.Get();
    if (grid) {
        grid->HideInactiveCells();
        grid->ResetMergableCells();
    }
    if (_hapticManager) _hapticManager->HapticImpact(HapticImpactType::Light);
    InventoryManager* inventory = _inventoryManager.Get();
    GridCell* sellCell = inventory ? inventory->unitSellCell.Get() : nullptr;
    // The sell cell goes back to its dimmed look on every drop, whether or not the item ends up
    // sold.
    if (sellCell)
        if (auto* group = sellCell->GetComponent<engine::CanvasGroup>())
            group->alpha = kSellCellDimmed;

    const bool selling = inventory && inventory->unitSellingEnabled;
    // Points at the member list rather than a copy, and is null unless every square found a cell.
    const GridCellList* cells = ItemPlacementCells();
    // A refused drop goes back to where the item belongs: its last cells if it has been on the
    // grid, the dock if it has not.
    auto fallBack = [this] {
        if (_wasPlaced)
            ReturnToLastPosition();
        else
            ReturnToStartPosition();
    };

    // The first square alone decides a sale. Only an item that was already placed can be sold; one
    // from the dock just returns there. This test comes before CanReceive, which turns down cells
    // that are not in the grid's own list.
    if (selling && sellCell && cells && !cells->empty() && (*cells)[0].Get() == sellCell) {
        if (_wasPlaced)
            SellItem();
        else
            ReturnToStartPosition();
        return;
    }
    // Items that unlock cells never reach the merging and pushing below. When PlaceGridCell
    // returns false it has already sent the item back, so nothing more is done here.
    if (IsGridCellItem()) {
        if (!CanReceive(cells)) {
            fallBack();
            return;
        }
        if (PlaceGridCell(*cells)) {
            // Used up: it leaves the dock lists before it goes.
            if (_signalBus) _signalBus->Fire(InventorySignals::InventoryUpdated{this});
            engine::Destroy(&sceneObject());
        }
        return;
    }
    // Has to run before CanReceive: an item dropped over another one on the dock has no grid cells
    // under it and would otherwise be sent back before the merge is tried.
    if (!selling && TryMergeOutsideGrid()) return;
    if (!CanReceive(cells)) {
        fallBack();
        return;
    }
    ItemList itemsUnderThis;
    // True means the drop is settled, even if the result was a return to the dock. On false,
    // itemsUnderThis has still been filled and steers the remaining branches.
    if (TryMergeInsideGrid(itemsUnderThis)) return;
    if (itemsUnderThis.empty()) {
        // The short circuit keeps an item that has been on the grid from being bought a second
        // time; only a first placement goes through BuyItem.
        if (_wasPlaced || BuyItem()) {
            PlaceItem(*cells);
            if (_signalBus) _signalBus->Fire(InventorySignals::InventoryUpdated{this});
        } else {
            ReturnToStartPosition();
        }
        return;
    }
    // Reached when the first occupied cell found belongs to this item itself while other squares
    // cover someone else. Outside selling mode the others are pushed back to the dock.
    if (!selling) {
        if (!_wasPlaced && !BuyItem()) {
            ReturnToStartPosition();
            return;
        }
        ForcePlaceItem(itemsUnderThis, this);
        if (_signalBus) _signalBus->Fire(InventorySignals::InventoryUpdated{this});
        return;
    }
    fallBack();
}

// All or nothing: one missing, refusing or foreign cell rejects the whole drop. Occupied cells are
// not tested against other items here, since merging, swapping and pushing deal with those later.
bool DraggableItem::CanReceive(const GridCellList* cells) const {
    if (!cells || cells->empty()) return false;
    const bool gridCellItem = IsGridCellItem();
    const GridManager* grid = _gridManager.Get();
    for (const auto& entry : *cells) {
        const GridCell* cell = entry.Get();
        if (!cell || !cell->AcceptsItem(gridCellItem)) return false;
        // Only the grid's own cells take items: the sell cell is no cell a key could open.
        if (grid && !ContainsCell(grid->AllCells(), cell)) return false;
        // Other items rest on usable cells only, never on locked or pre-filled ones.
        if (!gridCellItem && cell->CellType() != CellType::EmptyCell) return false;
    }
    return true;
}

// The inventory is told first, then the object is hidden at once but destroyed only after a short
// delay, so the InventoryUpdated signal still carries an existing item.
void DraggableItem::SellItem() {
    if (::BagDraggableItem* bag = BagDraggableItem())
        if (InventoryManager* inventory = _inventoryManager.Get()) inventory->OnItemSell(bag);
    sceneObject().SetActive(false);
    if (_hapticManager) _hapticManager->HapticImpact(HapticImpactType::Medium);
    if (_signalBus) _signalBus->Fire(InventorySignals::InventoryUpdated{this});
    engine::Destroy(&sceneObject(), kSellDestroyDelay);
}

// Fails when the item has no data component or there is no inventory; otherwise the inventory's
// answer decides. Callers must check _wasPlaced first, because nothing in here does.
bool DraggableItem::BuyItem() {
    ::BagDraggableItem* bag = BagDraggableItem();
    InventoryManager* inventory = _inventoryManager.Get();
    if (!bag || !inventory) return false;
    return inventory->OnItemBuy(bag);
}

// Puts square i on cell i and records the occupancy on both sides: the cell's occupyingShape and
// the item's _usedCells. All checks come before the first change, so a refused call leaves the
// item and the cells as they were. Cells beyond the number of squares are ignored.
void DraggableItem::PlaceItem(const GridCellList& cells) {
    ::Shape* shape = _shape.Get();
    if (!shape) return;
    const auto& squares = shape->ActiveShapeSquares();
    if (squares.empty() || cells.size() < squares.size()) {
        engine::Log::Error("DraggableItem on '" + name() + "' cannot be placed on " +
                           std::to_string(cells.size()) + " cells with " +
                           std::to_string(squares.size()) + " squares.");
        return;
    }
    for (std::size_t i = 0; i < squares.size(); ++i)
        if (!squares[i] || !cells[i]) {
            engine::Log::Error("DraggableItem on '" + name() + "' lost a square or a cell.");
            return;
        }
    const engine::Vector3 offset =
        _gridManager ? _gridManager->PlacementOffsetVector() : _gridPlacementOffset;
    _usedCells.clear();
    // Both positions are read before the loop moves the squares, because their difference is the
    // item's offset from its first square. With the item at (5, 3), its first square at (4, 3) and
    // the target at (10, 6), the item ends at (11, 6).
    const engine::Vector3 itemStart = transform().position();
    const engine::Vector3 firstSquareStart = squares[0]->transform().position();
    std::vector<engine::Vector3> placed;
    placed.reserve(squares.size());
    for (std::size_t i = 0; i < squares.size(); ++i) {
        GridCell& cell = *cells[i];
        const engine::Vector3 at = cell.transform().position() + offset;
        squares[i]->transform().SetPosition(at);
        cell.occupyingShape = squares[i];
        _usedCells.push_back(cells[i]);
        placed.push_back(at);
    }
    // The item follows its first square; the squares keep the cells' pitch.
    transform().SetPosition(itemStart - firstSquareStart + placed[0]);
    // Moving the item can carry its squares along, so they are set to their cells' positions a
    // second time.
    for (std::size_t i = 0; i < squares.size(); ++i) squares[i]->transform().SetPosition(placed[i]);
    // ReturnToLastPosition passes _lastUsedCells itself as cells, so this list must not be
    // overwritten until the loops above have finished reading it.
    _lastUsedCells = _usedCells;
    // Written directly rather than through SetIsDragging, so this line raises no
    // OnDraggingStateChanged.
    _isDragging = false;
    _wasPlaced = true;
    _isPlaced = true;
    if (_signalBus) _signalBus->Fire(InventorySignals::ItemPlaced{this});
    if (placedAudioClip && _soundManager) _soundManager->Play(placedAudioClip);
    if (_gridManager) _gridManager->ResetAllCellsHighlight();
}

// Unlocks the cells under the item. One cell that is already an EmptyCell rejects the whole drop
// and returns the item to the dock. True tells DragEnd that the item is used up and can be
// destroyed.
bool DraggableItem::PlaceGridCell(const GridCellList& cells) {
    for (const auto& cell : cells)
        if (cell && cell->CellType() == CellType::EmptyCell) {
            ReturnToStartPosition();
            return false;
        }
    ::Shape* shape = _shape.Get();
    const auto* squares = shape ? &shape->ActiveShapeSquares() : nullptr;
    if (!squares || squares->empty() || cells.size() < squares->size()) {
        ReturnToStartPosition();
        return false;
    }
    const engine::Vector3 offset =
        _gridManager ? _gridManager->PlacementOffsetVector() : _gridPlacementOffset;
    const engine::Vector3 itemStart = transform().position();
    const engine::Vector3 firstSquareStart =
        (*squares)[0] ? (*squares)[0]->transform().position() : itemStart;
    // Pairs with a missing cell or square are skipped in the loop, and their entries keep the
    // item's own position as a default.
    std::vector<engine::Vector3> placed(squares->size(), itemStart);
    for (std::size_t i = 0; i < squares->size(); ++i) {
        GridCell* cell = cells[i].Get();
        ShapeSquare* square = (*squares)[i].Get();
        if (!cell || !square) continue;
        placed[i] = cell->transform().position() + offset;
        square->transform().SetPosition(placed[i]);
        // The item does not stay on the cells it unlocks, so they are left without an occupying
        // shape, unlike in PlaceItem.
        cell->occupyingShape.Reset();
    }
    transform().SetPosition(itemStart - firstSquareStart + placed[0]);
    for (std::size_t i = 0; i < squares->size(); ++i)
        if ((*squares)[i]) (*squares)[i]->transform().SetPosition(placed[i]);
    _isPlaced = true;
    if (_hapticManager) _hapticManager->HapticImpact(HapticImpactType::Medium);
    if (placedAudioClip && _soundManager) _soundManager->Play(placedAudioClip);
    if (_gridManager) {
        _gridManager->ResetAllCellsHighlight();
        _gridManager->ActivateGridCell(cells);
    }
    return true;
}

// Needs another, unfrozen item of the same type and level, and a next level to merge into. Two
// level 2 items of one type merge if GetMergedUpItem finds a successor; a level 2 and a level 3 do
// not.
bool DraggableItem::CanMergeWith(const DraggableItem* item) const {
    if (!item || item == this || item->isFrozen) return false;
    const BagItemData* mine = ItemData();
    const BagItemData* theirs = item->ItemData();
    if (!mine || !theirs || mine->itemType != theirs->itemType) return false;
    if (mine->itemLevel != theirs->itemLevel) return false;
    const InventoryManager* inventory = _inventoryManager.Get();
    return inventory && inventory->GetMergedUpItem(theirs) != nullptr;
}

// Only the first item found is considered; if it cannot merge, the others are not tried and
// DragEnd carries on. BuyItem is not called on this path.
bool DraggableItem::TryMergeOutsideGrid() {
    const ItemList candidates = GetItemsUnderThisOutsideGrid();
    if (candidates.empty()) return false;
    DraggableItem* target = candidates.front().Get();
    if (!CanMergeWith(target)) return false;
    InventoryManager* inventory = _inventoryManager.Get();
    const BagItemData* next = inventory ? inventory->GetMergedUpItem(ItemData()) : nullptr;
    if (!next) return false;
    if (_signalBus) _signalBus->Fire(InventorySignals::MergeStartedOnDock{this, target});
    DraggableItem* merged = Merge(target, next, false);
    if (_signalBus) {
        _signalBus->Fire(InventorySignals::MergeCompletedOnDock{merged});
        _signalBus->Fire(InventorySignals::InventoryUpdated{nullptr});
    }
    return true;
}

// Settles a drop onto cells held by someone else. In order: merge with a single match, swap in
// selling mode, push the others back to the dock. It returns false only when
// HasDifferentItemInstance finds no other owner.
bool DraggableItem::TryMergeInsideGrid(ItemList& itemsUnderThis) {
    const bool different = HasDifferentItemInstance();
    // Filled before the early return because DragEnd reads the list after a false result.
    itemsUnderThis = GetItemsUnderThis();
    if (!different) return false;
    DraggableItem* mergeable = nullptr;
    int mergeableCount = 0;
    for (const auto& item : itemsUnderThis)
        if (CanMergeWith(item.Get())) {
            mergeable = item.Get();
            ++mergeableCount;
        }
    InventoryManager* inventory = _inventoryManager.Get();
    const BagItemData* next = inventory ? inventory->GetMergedUpItem(ItemData()) : nullptr;
    // Exactly one match is required. With squares over two items that could both merge, the count
    // is 2, no target is chosen and the drop is treated as a swap or a push. The count also
    // guarantees that mergeable is not null here.
    if (mergeableCount == 1 && next && mergeable->Interactable()) {
        // A first-time item is paid for before Merge, which consumes both items. A refused
        // purchase sends it back and returns true, so DragEnd does nothing further.
        if (!_wasPlaced && !BuyItem()) {
            ReturnToStartPosition();
            return true;
        }
        DraggableItem* merged = Merge(mergeable, next, true);
        if (_signalBus) _signalBus->Fire(InventorySignals::MergeCompletedInGrid{merged});
        return true;
    }
    const bool selling = inventory && inventory->unitSellingEnabled;
    // While selling is enabled nothing is pushed to the dock: the drop either becomes a swap or is
    // undone.
    if (selling) {
        if (!_wasPlaced) {
            ReturnToStartPosition();
            return true;
        }
        // Only one item can take the cells this one left, and only if its squares fit there.
        DraggableItem* other = itemsUnderThis.size() == 1 ? itemsUnderThis.front().Get() : nullptr;
        bool fits = other && other->Shape() && _hasPlacementCells;
        if (fits) {
            const std::size_t squares = other->Shape()->ActiveShapeSquares().size();
            fits = squares > 0 && squares <= _lastUsedCells.size();
            // Checks the cells the other item would receive, one per square: with 2 squares and 3
            // cells left behind, the first two count. Each must lie outside this item's new cells
            // and be empty or held by the other item, which is unplaced before it moves.
            for (std::size_t i = 0; fits && i < squares; ++i) {
                const GridCell* cell = _lastUsedCells[i].Get();
                fits = cell && !ContainsCell(_itemPlacementCells, cell) &&
                       (cell->IsEmpty() || cell->OccupyingShape()->DraggableItem() == other);
            }
        }
        if (fits)
            SwapItems(other, this);
        else
            ReturnToLastPosition();
        return true;
    }
    if (itemsUnderThis.empty()) {
        // Whatever is under it is no item that could make way.
        if (_wasPlaced)
            ReturnToLastPosition();
        else
            ReturnToStartPosition();
        return true;
    }
    if (!_wasPlaced && !BuyItem()) {
        ReturnToStartPosition();
        return true;
    }
    ForcePlaceItem(itemsUnderThis, this);
    if (_signalBus) _signalBus->Fire(InventorySignals::InventoryUpdated{this});
    return true;
}

// Replaces both items with one spawned from mergedItemData. The target is called itemInGrid on the
// dock path as well. The new item takes over the target's cells or dock slot, not the place where
// the dragged item was dropped.
DraggableItem* DraggableItem::Merge(DraggableItem* itemInGrid, const BagItemData* mergedItemData,
                                    bool inGrid) {
    if (!itemInGrid || !mergedItemData || !mergedItemData->draggableItemPrefab) {
        engine::Log::Error("DraggableItem on '" + name() + "' has nothing to merge into.");
        return nullptr;
    }
    // Copied before UnplaceItem runs on the target, so the new item's cells do not depend on what
    // unplacing does to that list.
    const GridCellList cells = itemInGrid->_usedCells;
    const engine::Vector3 originalScale = itemInGrid->_originalScale;
    itemInGrid->UnplaceItem();
    UnplaceItem();
    engine::Transform& old = itemInGrid->transform();
    const engine::Vector3 position = old.position();
    engine::SceneObject* object =
        engine::Spawn(*mergedItemData->draggableItemPrefab, position, old.rotation());
    DraggableItem* merged = object ? object->GetComponent<DraggableItem>() : nullptr;
    if (!merged) {
        engine::Log::Error("The item template '" + mergedItemData->draggableItemPrefab->name +
                           "' has no DraggableItem; nothing is merged.");
        if (object) engine::Destroy(object);
        return nullptr;
    }
    ::Shape* newShape = merged->Shape();
    // The squares have to exist before PlaceNewItem, which pairs the shape's active squares with
    // the cells.
    if (newShape && mergedItemData->itemType)
        newShape->CreateShape(mergedItemData->itemType->shapeData, 0);
    InventoryManager* inventory = _inventoryManager.Get();
    const engine::Transform* dock = inventory ? inventory->GeneratedItemsParent() : nullptr;
    // The new item's start position is the dock even when it is created in the grid, with the
    // target's original scale.
    merged->SetStartPositionOfItem(dock ? dock->position() : position, originalScale);
    if (inGrid) {
        merged->PlaceNewItem(newShape, cells);
    } else {
        // Takes the parent and sibling index from the target while it still exists, so the new
        // item appears in the same dock slot.
        merged->transform().SetParent(old.parent());
        merged->transform().SetSiblingIndex(old.GetSiblingIndex());
        merged->_siblingIndex = old.GetSiblingIndex();
    }
    if (mergedAudioClip && _soundManager) _soundManager->Play(mergedAudioClip);
    if (_gridManager) _gridManager->ResetAllCellsHighlight();
    if (mergeParticle) engine::Spawn(*mergeParticle, position, engine::Quaternion::Identity());
    if (inventory) inventory->Popup(position, mergedItemData->itemLevel);
    // Sent before either source is destroyed, so listeners can still look at all three items.
    if (_signalBus) _signalBus->Fire(InventorySignals::ItemMerged{itemInGrid, this, merged});
    engine::Destroy(&itemInGrid->sceneObject());
    if (itemInGrid != this) engine::Destroy(&sceneObject());
    if (_signalBus) {
        _signalBus->Fire(InventorySignals::ItemPlaced{merged});
        _signalBus->Fire(InventorySignals::InventoryUpdated{merged});
    }
    return merged;
}

// Works on the item that owns the shape, while the offset, sound and haptics come from the item it
// is called on. Missing cells or squares are skipped rather than refusing the placement.
// ItemPlaced is not fired here; Merge does that once the sources are gone.
void DraggableItem::PlaceNewItem(::Shape* shape, const GridCellList& cellList) {
    DraggableItem* item = shape ? shape->Draggable() : nullptr;
    if (!item) return;
    const auto& squares = shape->ActiveShapeSquares();
    if (cellList.size() < squares.size()) {
        engine::Log::Error("DraggableItem on '" + item->name() + "' has more squares than cells.");
        return;
    }
    const engine::Vector3 offset =
        _gridManager ? _gridManager->PlacementOffsetVector() : _gridPlacementOffset;
    item->_usedCells.clear();
    for (std::size_t i = 0; i < squares.size(); ++i) {
        GridCell* cell = cellList[i].Get();
        if (!cell || !squares[i]) continue;
        squares[i]->transform().SetPosition(cell->transform().position() + offset);
        cell->occupyingShape = squares[i];
        item->_usedCells.push_back(cellList[i]);
    }
    item->_wasPlaced = true;
    item->_isPlaced = true;
    item->_lastUsedCells = item->_usedCells;
    if (_hapticManager) _hapticManager->HapticImpact(HapticImpactType::Medium);
    if (mergedAudioClip && _soundManager) _soundManager->Play(mergedAudioClip);
}

// Places a shape on given cells without signals, sound or haptics. It also fills the item's
// placement cells, so ItemPlacementCells() returns this list without a new evaluation.
void DraggableItem::PlaceShapeInCells(::Shape* shape, const GridCellList* cellList,
                                      engine::Vector3 lastKnownPosition) {
    if (!cellList || !shape) return;
    DraggableItem* item = shape->Draggable();
    if (!item) return;
    const auto& squares = shape->ActiveShapeSquares();
    if (cellList->size() < squares.size()) {
        engine::Log::Error("DraggableItem on '" + item->name() + "' has more squares than cells.");
        return;
    }
    transform().SetPosition(lastKnownPosition);
    const engine::Vector3 offset =
        _gridManager ? _gridManager->PlacementOffsetVector() : _gridPlacementOffset;
    item->_usedCells.clear();
    item->_itemPlacementCells.clear();
    item->_hasPlacementCells = true;
    for (std::size_t i = 0; i < squares.size(); ++i) {
        GridCell* cell = (*cellList)[i].Get();
        if (!cell || !squares[i]) continue;
        squares[i]->transform().SetPosition(cell->transform().position() + offset);
        cell->occupyingShape = squares[i];
        item->_usedCells.push_back((*cellList)[i]);
        item->_itemPlacementCells.push_back((*cellList)[i]);
    }
    item->_isPlaced = true;
    item->_wasPlaced = true;
    item->_lastUsedCells = item->_usedCells;
}

// Sends the covered items to the dock, then places this item on its own placement cells. The order
// matters: PlaceItem overwrites occupyingShape, and an item not yet unplaced would still list the
// same cells as its own. newItem is only checked for null.
void DraggableItem::ForcePlaceItem(const ItemList& existingItems, DraggableItem* newItem) {
    if (existingItems.empty() || !newItem) return;
    for (const auto& entry : existingItems) {
        DraggableItem* existing = entry.Get();
        if (!existing || existing == this) continue;
        existing->UnplaceItem();
        existing->SetToStartPosition();
    }
    if (const GridCellList* cells = ItemPlacementCells()) PlaceItem(*cells);
    if (_gridManager) _gridManager->ResetAllCellsHighlight();
}

void DraggableItem::SwapItems(DraggableItem* staticItem, DraggableItem* pickedItem) {
    if (!staticItem || !pickedItem) return;
    // The picked item's former cells are copied up front, and the static item leaves its cells
    // before the picked item is placed on them. The caller has already checked that the static
    // item's squares fit.
    const GridCellList cells = pickedItem->_lastUsedCells;
    staticItem->UnplaceItem();
    staticItem->PlaceItem(cells);
    // Placed again, not lifted: it draws at rest.
    staticItem->SetIsDragging(false);
    if (_signalBus) _signalBus->Fire(InventorySignals::InventoryUpdated{staticItem});
    if (const GridCellList* placement = ItemPlacementCells()) pickedItem->PlaceItem(*placement);
    if (_signalBus) _signalBus->Fire(InventorySignals::InventoryUpdated{pickedItem});
}

// Scales the item back and hands it to the dock by parent and sibling index; no position is
// written here. Without a dock the item stays under its current parent. The index is set after the
// parent because it counts among that parent's children.
void DraggableItem::ReturnToStartPosition() {
    _isReturning = true;
    engine::Tween::InvokeLater(
        *this, kReturnDuration, [](DraggableItem& item) { item._isReturning = false; }, true);
    engine::Tween::Scale(transform(), _originalScale, kReturnDuration);
    if (_gridManager) _gridManager->ResetAllCellsHighlight();
    InventoryManager* inventory = _inventoryManager.Get();
    engine::Transform* dock = inventory ? inventory->GeneratedItemsParent() : nullptr;
    if (!dock) return;
    transform().SetParent(dock);
    transform().SetSiblingIndex(_siblingIndex);
}

// The last cells are checked again, since others may have taken them. A cell still held by this
// item counts as free. With 3 squares, all of the first three cells must pass, or the item goes to
// the dock.
void DraggableItem::ReturnToLastPosition() {
    ::Shape* shape = _shape.Get();
    const std::size_t squares = shape ? shape->ActiveShapeSquares().size() : 0;
    // Cells another item has taken meanwhile (or none left) send it to the dock instead.
    bool free = squares > 0 && _lastUsedCells.size() >= squares;
    for (std::size_t i = 0; free && i < squares; ++i) {
        const GridCell* cell = _lastUsedCells[i].Get();
        free = cell && (cell->IsEmpty() || cell->OccupyingShape()->DraggableItem() == this);
    }
    if (!free) {
        ReturnToStartPosition();
        return;
    }
    PlaceItem(_lastUsedCells);
    if (_signalBus) _signalBus->Fire(InventorySignals::InventoryUpdated{this});
}

// Used for items pushed out by another one. _isReturning is cleared straight after the return
// begins, so a pushed item does not count as returning while it scales back.
void DraggableItem::SetToStartPosition() {
    UnplaceItem();
    _isPlaced = false;
    SetIsDragging(false);
    ReturnToStartPosition();
    _isReturning = false;
    _allowDragging = true;
    // Its old cells now belong to whoever pushed it out.
    _lastUsedCells.clear();
}

// The first occupied cell decides and later squares are not looked at. An occupying shape without
// an owning item also counts as different when this item has data, which is how TryMergeInsideGrid
// can end up with an empty list.
bool DraggableItem::HasDifferentItemInstance() const {
    const ::Shape* shape = _shape.Get();
    if (!shape) return false;
    const ::BagDraggableItem* mine = BagDraggableItem();
    for (const auto& square : shape->ActiveShapeSquares()) {
        if (!square) continue;
        const GridCell* cell = square->CastRay();
        if (!cell || cell->IsEmpty()) continue;
        const DraggableItem* owner = cell->OccupyingShape()->DraggableItem();
        const ::BagDraggableItem* theirs = owner ? owner->BagDraggableItem() : nullptr;
        return theirs != mine;
    }
    return false;
}

// Lists each covered item once, in square order, leaving out this one. With two squares over A and
// one over B the result is A, B.
DraggableItem::ItemList DraggableItem::GetItemsUnderThis() const {
    ItemList result;
    const ::Shape* shape = _shape.Get();
    if (!shape) return result;
    for (const auto& square : shape->ActiveShapeSquares()) {
        if (!square) continue;
        const GridCell* cell = square->CastRay();
        if (!cell || cell->IsEmpty()) continue;
        DraggableItem* owner = cell->OccupyingShape()->DraggableItem();
        if (!owner || owner->Shape() == shape || ContainsItem(result, owner)) continue;
        result.emplace_back(owner);
    }
    return result;
}

// Casts from every square along one shared direction, the line from the camera to the item, or
// from the world origin without a camera. Items with used cells are in the grid and are left out,
// so what remains can be merged with on the dock.
DraggableItem::ItemList DraggableItem::GetItemsUnderThisOutsideGrid() const {
    ItemList result;
    const ::Shape* shape = _shape.Get();
    const engine::Camera* camera = _mainCamera ? _mainCamera.Get() : engine::Camera::main();
    if (!shape) return result;
    const engine::Vector3 from = camera ? camera->transform().position() : engine::Vector3::zero();
    const engine::Vector3 direction = transform().position() - from;
    for (const auto& square : shape->ActiveShapeSquares()) {
        if (!square) continue;
        DraggableItem* hit = square->CastRayForItem(direction);
        if (!hit || hit == this || !hit->_usedCells.empty() || ContainsItem(result, hit)) continue;
        result.emplace_back(hit);
    }
    return result;
}
