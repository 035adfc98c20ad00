#pragma once

#include <vector>

#include "board/GridDimension.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "tutorial/CellRestriction.hpp"
#include "tutorial/FtueStep.hpp"

namespace engine {
class Camera;
class SignalBus;
class Transform;
}  // namespace engine
class DraggableItem;
class GestureView;
class GridManager;

// Teaches putting a dock item on chosen cells: only the target cells accept items while it runs,
// and the hand drags the item to the first of them. Placing the taught item, or merging it,
// completes the step.
class FtueStepGestureGrid : public FtueStep {
public:
    engine::Ref<engine::Transform> dropFromParent;
    int childIndexToDrop = 0;
    std::vector<Vector2Int> targetCells;

    void Inject(engine::Resolver& resolver) override;
    void StartStep() override;
    void Complete();

    DraggableItem* ActiveItem() const { return _activeItem.Get(); }

private:
    GestureView* _gestureView = nullptr;
    engine::SignalBus* _signal = nullptr;
    GridManager* _grid = nullptr;
    engine::Ref<engine::Transform> _dropTo;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<DraggableItem> _activeItem;
    CellRestriction _restriction;
    engine::ScopedConnections _subscriptions;
};
