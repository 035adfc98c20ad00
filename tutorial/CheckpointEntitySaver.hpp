#pragma once

#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "framework/saving/EntitySaver.hpp"
#include "tutorial/CheckpointEntity.hpp"

class CheckpointController;

// Keeps the goals of the controller on its object, one record per controller.
class CheckpointEntitySaver : public EntitySaver<CheckpointControllerEntity> {
public:
    // Reads the record before the scene's lessons start, so none is offered from the reset
    // state and a finished one never comes back.
    static constexpr int kExecutionOrder = -100;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetEntity(const CheckpointControllerEntity& entity) override;
    CheckpointControllerEntity GetEntity(bool defaultValues) override;

protected:
    bool HasOwner() const override { return static_cast<bool>(_checkpointController); }

private:
    void OnControllerSave() { Save(); }

    engine::Ref<CheckpointController> _checkpointController;
    engine::ScopedConnections _subscriptions;
};
