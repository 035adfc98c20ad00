#pragma once

#include "engine/core/ScopedConnection.hpp"
#include "tutorial/FtueStep.hpp"

namespace engine {
class Camera;
class SignalBus;
class Transform;
}  // namespace engine
class DraggableItem;
class GestureView;

// Shows the hand dragging one of `dropFromParent`'s items to `dropTo` until the player moves
// that item (or touches any item, with completeOnDragStart).
class FtueStepGesture : public FtueStep {
public:
    engine::Ref<engine::Transform> dropFromParent;
    int childIndexToDrop = 0;
    engine::Ref<engine::Transform> dropTo;
    bool completeOnDragStart = false;

    void Inject(engine::Resolver& resolver) override;
    void StartStep() override;
    void CompleteStep() override;

    DraggableItem* ActiveItem() const { return _activeItem.Get(); }

private:
    GestureView* _gestureView = nullptr;
    engine::SignalBus* _signal = nullptr;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<DraggableItem> _activeItem;
    engine::ScopedConnections _subscriptions;
};
