/*
 * Keeps a background rectangle in step with the bounds of the grid. When the grid is generated,
 * the bounds and the rectangle's size are recorded as a baseline; each update then works out the
 * size from that baseline and not from the previous frame, so growth does not add up over time.
 * The drag signals only switch whether blocked cells count, and the next update picks the change
 * up.
 */
#include "board/BagImageResizer.hpp"

#include "board/GridDimension.hpp"
#include "board/GridManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/ui/RectTransform.hpp"

void BagImageResizer::Inject(engine::Resolver& resolver) {
    _gridManager = resolver.TryResolve<GridManager>();
    _signal = &resolver.signalBus();
}

void BagImageResizer::OnEnable() {
    // A second enable without a disable in between would otherwise connect each handler twice.
    if (!_subscriptions.empty()) return;
    if (GridManager* grid = _gridManager.Get())
        _subscriptions += grid->OnGridGenerated.Connect(this, &BagImageResizer::OnGridGenerated);
    if (_signal) {
        _subscriptions += _signal->Connect(this, &BagImageResizer::OnDragStarted);
        _subscriptions += _signal->Connect(this, &BagImageResizer::OnDragEnded);
    }
    // Switched on after the grid was built: it starts from the grid as it is.
    if (!_ready && _gridManager && _gridManager->HasGrid()) OnGridGenerated();
}

void BagImageResizer::OnDisable() {
    _subscriptions.Clear();
}

void BagImageResizer::OnGridGenerated() {
    const GridManager* grid = _gridManager.Get();
    const engine::RectTransform* rect = bagRect.Get();
    if (!grid || !rect) {
        engine::Log::Warning("BagImageResizer on '" + name() +
                             "' needs a grid and a background rectangle; it stays as it is.");
        return;
    }
    // The two baseline values belong together and are taken at the same moment, with the blocked
    // cells left out of the bounds.
    _startingBounds = grid->GetGridBounds(false);
    _startingSizeDelta = rect->sizeDelta();
    _ready = true;
}

void BagImageResizer::OnDragStarted(const InventorySignals::DragStarted& signal) {
    // A drag of an item without a type carries a null use; the check on gridUse keeps that from
    // matching when gridUse is unset.
    if (gridUse && signal.BagItemUseData == gridUse) _includeBlocked = true;
}

void BagImageResizer::OnDragEnded(const InventorySignals::DragEnded&) {
    _includeBlocked = false;
}

void BagImageResizer::OnUpdate() {
    if (!_ready) return;
    const GridManager* grid = _gridManager.Get();
    engine::RectTransform* rect = bagRect.Get();
    if (!grid || !rect) return;
    const ::GridDimension plane = grid->GridDimension();
    const engine::Bounds bounds = grid->GetGridBounds(_includeBlocked);
    // Centred on the cells along the columns and the rows; its own height off the board.
    engine::Vector3 position = transform().position();
    position.x = bounds.center.x;
    position = BoardPlane::WithAlong(position, BoardPlane::Along(bounds.center, plane), plane);
    transform().SetPosition(position);
    const engine::Vector3 size = bounds.Size();
    const engine::Vector3 startSize = _startingBounds.Size();
    // With a baseline of 4 by 3, current bounds of 5 by 3 and a factor of 100, the rectangle
    // becomes 100 units wider than at the start and keeps its height.
    rect->SetSizeDelta(
        _startingSizeDelta +
        engine::Vector2(size.x - startSize.x,
                        BoardPlane::Along(size, plane) - BoardPlane::Along(startSize, plane)) *
            boundsToRectFactor);
}
