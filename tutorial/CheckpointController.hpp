#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "tutorial/CheckpointEntity.hpp"

class Checkpoint;

// Owns a scene's goals: decides which are due, presents them, re-evaluates when one is
// completed and asks its saver to keep their states.
class CheckpointController : public engine::Component {
public:
    bool logsEnabled = false;
    // Editor-set; the tie-break order and the save order.
    std::vector<Checkpoint*> checkpoints;
    // Raised whenever the state should be written.
    engine::Event<> OnSave;

    const std::vector<Checkpoint*>& Checkpoints() const { return checkpoints; }
    const std::vector<Checkpoint*>& ActiveCheckpoints() const { return _activeCheckpoints; }
    bool Lists(const Checkpoint* checkpoint) const;

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    void PresentCheckpoint(Checkpoint* checkpoint);
    virtual void TryPresentNext();
    void UpdateActiveCheckpoints();
    void OnCheckpointComplete(Checkpoint* checkpoint);
    CheckpointControllerEntity GetEntity() const;
    CheckpointControllerEntity GetEntityDefault() const { return GetEntity(); }
    void SetEntity(const CheckpointControllerEntity& entity);
    void Log(const std::string& message) const;

private:
    std::vector<Checkpoint*> _activeCheckpoints;
    engine::ScopedConnections _subscriptions;
};
