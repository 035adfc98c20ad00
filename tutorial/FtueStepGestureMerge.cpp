/*
 * Teaches a merge by looping the hand from a child of the dock parent to the first target cell
 * while the cells outside the target list are closed. Starting the step first gathers all it
 * needs, and only then saves and restricts the board, shows the gesture and connects the handlers.
 * The merge signal is bound straight to Complete, which undoes the restriction.
 */
#include "tutorial/FtueStepGestureMerge.hpp"

#include <algorithm>
#include <string>

#include "board/DraggableItem.hpp"
#include "board/GridCell.hpp"
#include "board/GridManager.hpp"
#include "board/InventorySignals.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "tutorial/GestureView.hpp"

void FtueStepGestureMerge::Inject(engine::Resolver& resolver) {
    FtueStep::Inject(resolver);
    _gestureView = resolver.TryResolve<GestureView>();
    _signal = &resolver.signalBus();
    _grid = resolver.TryResolve<GridManager>();
}

void FtueStepGestureMerge::StartStep() {
    FtueStep::StartStep();
    engine::Transform* parent = dropFromParent.Get();
    const bool hasItem = parent && childIndexToDrop >= 0 && childIndexToDrop < parent->childCount();
    // Cleared first, so that a null grid, an empty target list or a position without an active
    // cell all end as a missing target.
    _dropTo = nullptr;
    if (_grid && !targetCells.empty())
        for (const auto& cell : _grid->ActiveGridCells())
            if (cell && cell->CellPosition() == targetCells.front()) _dropTo = cell->transform();
    // Tested before Save and SetReceiving, so a start that fails here leaves the board unchanged.
    // It also guarantees a non-null grid below, since _dropTo can only be set through one.
    if (!_gestureView || !_dropTo || !hasItem) {
        // Names just the first problem, in the order view, cell, item; a bad index goes
        // unmentioned while the target cell is missing.
        engine::Log::Error(Describe("FtueStepGestureMerge") +
                           (!_gestureView ? " has no GestureView."
                            : !_dropTo    ? " has no target cell."
                                          : " has no item at index " +
                                             std::to_string(childIndexToDrop) + " to drop."));
        return;
    }
    _restriction.Save(*_grid);
    // Only closes cells: the targets keep the receiving state they already had.
    for (const auto& cell : _grid->ActiveGridCells())
        if (cell && std::find(targetCells.begin(), targetCells.end(), cell->CellPosition()) ==
                        targetCells.end())
            cell->SetReceiving(false);
    engine::Transform* item = parent->GetChild(childIndexToDrop);
    _gestureView->DropGesture(item->position(), _dropTo->position(), 0.75f);
    _activeItem = item->sceneObject().GetComponent<DraggableItem>();
    _subscriptions.Clear();
    _subscriptions += _signal->Connect<InventorySignals::DragStarted>([this] {
        if (_gestureView) _gestureView->Hide();
    });
    _subscriptions +=
        _signal->Connect<InventorySignals::ItemMerged>(this, &FtueStepGestureMerge::Complete);
}

// Restores the cells ahead of CompleteStep, so that anything started by the completion does not
// meet this step's restriction.
void FtueStepGestureMerge::Complete() {
    engine::Log::Info("Item merged on step " + sceneObject().name());
    _restriction.Restore();
    CompleteStep();
    _subscriptions.Clear();
}
