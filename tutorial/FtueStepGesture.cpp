/*
 * Shows a drag from a child of one transform to another transform and listens on the signal bus
 * for the player's answer. Starting the step checks the child index, starts the hand and connects
 * the handlers; a drag start hides the hand, and an inventory update for the remembered item
 * completes the step. Without a view or a destination the hand is left out but the handlers are
 * still connected.
 */
#include "tutorial/FtueStepGesture.hpp"

#include <string>

#include "board/DraggableItem.hpp"
#include "board/InventorySignals.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "tutorial/GestureView.hpp"

void FtueStepGesture::Inject(engine::Resolver& resolver) {
    FtueStep::Inject(resolver);
    _gestureView = resolver.TryResolve<GestureView>();
    _signal = &resolver.signalBus();
}

void FtueStepGesture::StartStep() {
    FtueStep::StartStep();
    engine::Transform* parent = dropFromParent.Get();
    if (!parent || childIndexToDrop < 0 || childIndexToDrop >= parent->childCount()) {
        engine::Log::Error(Describe("FtueStepGesture") + " has no item at index " +
                           std::to_string(childIndexToDrop) + " to drop.");
        return;
    }
    engine::Transform* item = parent->GetChild(childIndexToDrop);
    if (!_gestureView) {
        engine::Log::Error("GestureView is null");
    } else if (dropTo) {
        _gestureView->DropGesture(item->position(), dropTo->position(), 0.75f);
    }
    _activeItem = item->sceneObject().GetComponent<DraggableItem>();
    // Starting the step again would otherwise leave two sets of handlers, each reacting to the
    // same signal.
    _subscriptions.Clear();
    if (!_signal) return;
    _subscriptions += _signal->Connect<InventorySignals::DragStarted>([this] {
        if (_gestureView) _gestureView->Hide();
        if (completeOnDragStart) CompleteStep();
    });
    _subscriptions += _signal->Connect<InventorySignals::InventoryUpdated>(
        [this](const InventorySignals::InventoryUpdated& signal) {
            // The first test keeps a signal without an item from matching when _activeItem is null
            // too.
            if (signal.DraggableItem && signal.DraggableItem == _activeItem.Get()) CompleteStep();
        });
}

void FtueStepGesture::CompleteStep() {
    FtueStep::CompleteStep();
    // Disconnects so that later drags and updates cannot complete the step again.
    _subscriptions.Clear();
}
