/*
 * Teaches a drop onto chosen board cells by closing the others for as long as the step runs.
 * Starting the step validates its settings, saves the board's state, walks the active cells once
 * to restrict them and find the hand's destination, then starts the gesture and connects the
 * handlers. Both a placement and a merge of the taught item end in Complete, which undoes the
 * restriction.
 */
#include "tutorial/FtueStepGestureGrid.hpp"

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

void FtueStepGestureGrid::Inject(engine::Resolver& resolver) {
    FtueStep::Inject(resolver);
    _gestureView = resolver.TryResolve<GestureView>();
    _signal = &resolver.signalBus();
    _grid = resolver.TryResolve<GridManager>();
}

void FtueStepGestureGrid::StartStep() {
    FtueStep::StartStep();
    engine::Transform* parent = dropFromParent.Get();
    if (targetCells.empty() || !_grid) {
        engine::Log::Error(Describe("FtueStepGestureGrid") + " has no target cells.");
        return;
    }
    if (!parent || childIndexToDrop < 0 || childIndexToDrop >= parent->childCount()) {
        engine::Log::Error(Describe("FtueStepGestureGrid") + " has no item at index " +
                           std::to_string(childIndexToDrop) + " to drop.");
        return;
    }
    // Has to come before the loop changes any cell, because Complete restores from what is saved
    // here.
    _restriction.Save(*_grid);
    _dropTo = nullptr;
    for (const auto& cell : _grid->ActiveGridCells()) {
        if (!cell) continue;
        const Vector2Int at = cell->CellPosition();
        // With targets (2,3) and (2,4), both cells are highlighted, the remaining ones stop
        // receiving, and the hand goes to (2,3). The order of targetCells therefore matters for
        // its first entry.
        if (std::find(targetCells.begin(), targetCells.end(), at) != targetCells.end())
            cell->ShowActiveHighlightHint();
        else
            cell->SetReceiving(false);
        if (at == targetCells.front()) _dropTo = cell->transform();
    }
    if (!_gestureView) {
        engine::Log::Error("GestureView is null");
        return;
    }
    if (!_dropTo) {
        engine::Log::Error("DropTo is null");
        return;
    }
    engine::Transform* item = parent->GetChild(childIndexToDrop);
    _gestureView->DropGesture(item->position(), _dropTo->position(), 0.75f);
    _activeItem = item->sceneObject().GetComponent<DraggableItem>();
    _subscriptions.Clear();
    _subscriptions += _signal->Connect<InventorySignals::DragStarted>([this] {
        if (_gestureView) _gestureView->Hide();
    });
    _subscriptions += _signal->Connect<InventorySignals::InventoryUpdated>([] {});
    _subscriptions += _signal->Connect<InventorySignals::ItemPlaced>(
        [this](const InventorySignals::ItemPlaced& signal) {
            // Placing some other item leaves the step running; the null test stops an empty signal
            // from matching an empty _activeItem.
            if (signal.DraggableItem && signal.DraggableItem == _activeItem.Get()) Complete();
        });
    _subscriptions += _signal->Connect<InventorySignals::ItemMerged>(
        [this](const InventorySignals::ItemMerged& signal) {
            // The taught item can be on either side of the merge, so both are compared.
            DraggableItem* taught = _activeItem.Get();
            if (taught && (signal.DraggableItem1 == taught || signal.DraggableItem2 == taught))
                Complete();
        });
}

// Lifts the restriction before CompleteStep, so that code reacting to the completion finds the
// cells as they were before the step.
void FtueStepGestureGrid::Complete() {
    _restriction.Restore();
    CompleteStep();
    _subscriptions.Clear();
}
