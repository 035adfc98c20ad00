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

// Teaches merging: the hand drags a dock item onto an equal one on the board; only the target
// cells accept items, and any merge completes the step.
class FtueStepGestureMerge : public FtueStep {
public:
    engine::Ref<engine::Transform> dropFromParent;
    int childIndexToDrop = 0;
    std::vector<Vector2Int> targetCells;

    void Inject(engine::Resolver& resolver) override;
    void StartStep() override;
    void Complete();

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
