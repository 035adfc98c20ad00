/*
 * Teaches a move between two board cells. Starting the step saves the board's state, finds both
 * cells by position while setting which ones receive items, then loops the hand between them and
 * waits for a placement. The placement handler holds the whole completion: it restores the cells,
 * completes the step, hides the hand and disconnects. A missing grid ends in the same error as a
 * position that matches no active cell.
 */
#include "tutorial/FtueStepGestureGridToGrid.hpp"

#include <algorithm>

#include "board/DraggableItem.hpp"
#include "board/GridCell.hpp"
#include "board/GridManager.hpp"
#include "board/InventorySignals.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "tutorial/GestureView.hpp"

void FtueStepGestureGridToGrid::Inject(engine::Resolver& resolver) {
    FtueStep::Inject(resolver);
    _gestureView = resolver.TryResolve<GestureView>();
    _signal = &resolver.signalBus();
    _grid = resolver.TryResolve<GridManager>();
}

void FtueStepGestureGridToGrid::StartStep() {
    FtueStep::StartStep();
    // Reset so that a repeated start cannot go on with cells found by an earlier one.
    _fromCellTransform = nullptr;
    _toCellTransform = nullptr;
    if (_grid) {
        _restriction.Save(*_grid);
        for (const auto& cell : _grid->ActiveGridCells()) {
            if (!cell) continue;
            const Vector2Int at = cell->CellPosition();
            // The source is tested first. If both positions are equal, the cell counts as the
            // source only, the destination stays null and the step stops at the error below.
            if (at == fromCellPosition) {
                _fromCellTransform = cell->transform();
                cell->SetReceiving(false);
            } else if (at == toCellPosition) {
                _toCellTransform = cell->transform();
                // Opened explicitly, so the destination accepts items even if it was closed before
                // the step.
                cell->SetReceiving(true);
                cell->ShowActiveHighlightHint();
            } else {
                cell->SetReceiving(false);
            }
        }
    }
    if (!_fromCellTransform || !_toCellTransform) {
        engine::Log::Error("Invalid from/to grid cell positions.");
        return;
    }
    if (_gestureView)
        _gestureView->DropGesture(_fromCellTransform->position(), _toCellTransform->position(),
                                  0.75f);
    _subscriptions.Clear();
    _subscriptions += _signal->Connect<InventorySignals::ItemPlaced>(
        [this](const InventorySignals::ItemPlaced& signal) {
            const GridCellList* cells =
                signal.DraggableItem ? signal.DraggableItem->ItemPlacementCells() : nullptr;
            if (!cells) return;
            // An item can cover several cells and one match is enough: covering (1,1) and (1,2)
            // completes a move to (1,2). The item itself is not compared with the one shown by the
            // hand.
            const bool covers = std::any_of(cells->begin(), cells->end(), [this](const auto& c) {
                return c && &c->transform() == _toCellTransform.Get();
            });
            if (!covers) return;
            _restriction.Restore();
            CompleteStep();
            if (_gestureView) _gestureView->Hide();
            _subscriptions.Clear();
        });
}
