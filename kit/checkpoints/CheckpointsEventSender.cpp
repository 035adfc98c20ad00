/*
 * Keeps a copy of a controller's checkpoints and listens to their present and complete events
 * while enabled. The copy's order matters, since a checkpoint's position in it becomes part of its
 * event name.
 */
#include "kit/checkpoints/CheckpointsEventSender.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "tutorial/Checkpoint.hpp"
#include "tutorial/CheckpointController.hpp"

void CheckpointsEventSender::OnEnable() {
    engine::Component::OnEnable();
    // Connects to the list as it is now; checkpoints copied in later are heard from the next
    // enabling.
    for (Checkpoint* checkpoint : checkpoints) {
        if (!checkpoint) continue;
        _subscriptions +=
            checkpoint->OnComplete.Connect(this, &CheckpointsEventSender::OnCheckpointComplete);
        _subscriptions +=
            checkpoint->OnPresent.Connect(this, &CheckpointsEventSender::OnCheckpointPresent);
    }
}

void CheckpointsEventSender::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

void CheckpointsEventSender::OnValidate() {
    if (!checkpointController) checkpointController = GetComponent<CheckpointController>();
    if (const CheckpointController* controller = checkpointController.Get();
        controller && controller->Checkpoints().size() != checkpoints.size())
        UpdateCheckpoints();
}

void CheckpointsEventSender::UpdateCheckpoints() {
    if (const CheckpointController* controller = checkpointController.Get())
        checkpoints = controller->Checkpoints();
}

void CheckpointsEventSender::OnCheckpointPresent(Checkpoint*) {}

void CheckpointsEventSender::OnCheckpointComplete(Checkpoint*) {}

// The index counts from zero: the third checkpoint, named "Gate", gives "2_Gate". One that is not
// in the list gives "-1_Gate", and a null pointer leaves the name part empty.
std::string CheckpointsEventSender::GetEventName(const Checkpoint* checkpoint) const {
    const auto it = std::find(checkpoints.begin(), checkpoints.end(), checkpoint);
    const long index = it == checkpoints.end() ? -1 : static_cast<long>(it - checkpoints.begin());
    return std::to_string(index) + "_" + (checkpoint ? checkpoint->name : std::string());
}
