#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class CheckpointController;

// The base of behaviours that follow a checkpoint controller; it keeps the controller and leaves
// the rest to its subclasses.
class CheckpointsBehaviorBase : public engine::Component {
public:
    virtual void Init(CheckpointController* controller);
    virtual void Enable() {}
    virtual void Disable() {}
    virtual void SetEntity() {}
    virtual void ConfigureCheckpoints() {}

    CheckpointController* Controller() const { return _checkpointsController.Get(); }

protected:
    engine::Ref<CheckpointController> _checkpointsController;
};
