#pragma once

#include "board/InventorySignals.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/math/Bounds.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {
class RectTransform;
class SignalBus;
}  // namespace engine
class BagItemUseData;
class GridManager;

// The bag background behind the board: once the grid is generated it stays centred on the
// grid's usable cells and grows or shrinks with them, taking in the blocked cells too while a
// grid-cell item is dragged. Positions and sizes are taken in the board's plane (its columns
// and its rows); the background keeps its own distance from that plane.
class BagImageResizer : public engine::Component {
public:
    // The rectangle of the background image.
    engine::Ref<engine::RectTransform> bagRect;
    // Rectangle units per world unit of the grid.
    float boundsToRectFactor = 1.0f;
    // The use that marks grid-cell items.
    const BagItemUseData* gridUse = nullptr;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    bool Ready() const { return _ready; }
    bool IncludesBlocked() const { return _includeBlocked; }

private:
    void OnGridGenerated();
    void OnDragStarted(const InventorySignals::DragStarted& signal);
    void OnDragEnded(const InventorySignals::DragEnded& signal);

    engine::Ref<GridManager> _gridManager;
    engine::SignalBus* _signal = nullptr;
    engine::Bounds _startingBounds{};
    engine::Vector2 _startingSizeDelta;
    bool _ready = false;
    bool _includeBlocked = false;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
