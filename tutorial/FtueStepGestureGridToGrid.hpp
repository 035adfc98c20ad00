#pragma once

#include "board/GridDimension.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "tutorial/CellRestriction.hpp"
#include "tutorial/FtueStep.hpp"

namespace engine {
class SignalBus;
class Transform;
}  // namespace engine
class GestureView;
class GridManager;

// Teaches moving an item from one cell to another: only the destination accepts items, and a
// placement that covers it completes the step.
class FtueStepGestureGridToGrid : public FtueStep {
public:
    Vector2Int fromCellPosition;
    Vector2Int toCellPosition;

    void Inject(engine::Resolver& resolver) override;
    void StartStep() override;

private:
    GestureView* _gestureView = nullptr;
    engine::SignalBus* _signal = nullptr;
    GridManager* _grid = nullptr;
    engine::Ref<engine::Transform> _fromCellTransform;
    engine::Ref<engine::Transform> _toCellTransform;
    CellRestriction _restriction;
    engine::ScopedConnections _subscriptions;
};
