#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"

class Checkpoint;
class CheckpointController;

// Listens to a controller's goals and names them for events: index, "_", the goal's name.
class CheckpointsEventSender : public engine::Component {
public:
    engine::Ref<CheckpointController> checkpointController;
    // A copy of the controller's list.
    std::vector<Checkpoint*> checkpoints;

    void OnEnable() override;
    void OnDisable() override;
    // The editor's hook: the controller on this object when none is set, and a fresh copy of
    // its list when the lengths differ.
    void OnValidate();

    void UpdateCheckpoints();
    void OnCheckpointPresent(Checkpoint* checkpoint);
    void OnCheckpointComplete(Checkpoint* checkpoint);
    std::string GetEventName(const Checkpoint* checkpoint) const;

private:
    engine::ScopedConnections _subscriptions;
};
