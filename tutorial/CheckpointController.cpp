/*
 * Works out which goals are due and presents them in priority order. The scene's start, a restored
 * save and the completion of a due goal all end in TryPresentNext, which rebuilds the due list and
 * walks it. OnSave tells the saver when to read the state through GetEntity, and SetEntity puts it
 * back.
 */
#include "tutorial/CheckpointController.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "tutorial/Checkpoint.hpp"

bool CheckpointController::Lists(const Checkpoint* checkpoint) const {
    return std::find(checkpoints.begin(), checkpoints.end(), checkpoint) != checkpoints.end();
}

void CheckpointController::OnCreate() {
    for (Checkpoint* checkpoint : checkpoints)
        if (checkpoint) checkpoint->Init(this);
}

void CheckpointController::OnEnable() {
    for (Checkpoint* checkpoint : checkpoints)
        if (checkpoint)
            _subscriptions +=
                checkpoint->OnComplete.Connect(this, &CheckpointController::OnCheckpointComplete);
}

void CheckpointController::OnDisable() {
    _subscriptions.Clear();
}

void CheckpointController::OnStart() {
    TryPresentNext();
}

void CheckpointController::UpdateActiveCheckpoints() {
    _activeCheckpoints.clear();
    for (Checkpoint* checkpoint : checkpoints)
        if (checkpoint && checkpoint->presentAutomatically && checkpoint->IsPreconditionsMet() &&
            !checkpoint->completed)
            _activeCheckpoints.push_back(checkpoint);
    // Higher priority first, and stable so that equal ones keep the editor's order: A, B, C with
    // priorities 0, 5, 0 become B, A, C.
    std::stable_sort(
        _activeCheckpoints.begin(), _activeCheckpoints.end(),
        [](const Checkpoint* a, const Checkpoint* b) { return a->priority > b->priority; });
}

void CheckpointController::TryPresentNext() {
    UpdateActiveCheckpoints();
    // A copy: presenting may add a goal to the due list.
    const std::vector<Checkpoint*> due = _activeCheckpoints;
    // A goal completed by a handler earlier in this loop is still in the copy, but
    // PresentCheckpoint skips it. With nothing due, no save is raised here.
    for (Checkpoint* checkpoint : due) {
        if (!checkpoint->presented || checkpoint->presentUntilComplete)
            PresentCheckpoint(checkpoint);
        OnSave.Raise();
    }
}

void CheckpointController::PresentCheckpoint(Checkpoint* checkpoint) {
    if (!checkpoint || checkpoint->completed) return;
    // A goal presented by hand joins the due list, so completing it triggers a re-evaluation too.
    if (std::find(_activeCheckpoints.begin(), _activeCheckpoints.end(), checkpoint) ==
        _activeCheckpoints.end())
        _activeCheckpoints.push_back(checkpoint);
    // Set before the event, so a re-evaluation started by a handler doesn't present the goal again
    // unless it has presentUntilComplete.
    checkpoint->presented = true;
    checkpoint->OnPresent.Raise(checkpoint);
}

void CheckpointController::OnCheckpointComplete(Checkpoint* checkpoint) {
    // Every goal of the list is kept done, whether it was due or presented by hand (a goal
    // presented by hand leaves the due list at the next re-evaluation).
    const bool due = std::find(_activeCheckpoints.begin(), _activeCheckpoints.end(), checkpoint) !=
                     _activeCheckpoints.end();
    if (due) TryPresentNext();
    // TryPresentNext raises no save when nothing more is due, so this one records the completion
    // of the last goal.
    if (Lists(checkpoint)) OnSave.Raise();
}

CheckpointControllerEntity CheckpointController::GetEntity() const {
    CheckpointControllerEntity entity;
    entity.checkpoints.reserve(checkpoints.size());
    for (const Checkpoint* checkpoint : checkpoints) {
        if (!checkpoint) {
            // A blank record keeps the slot, because SetEntity matches by index and not by name.
            entity.checkpoints.push_back({});
            continue;
        }
        entity.checkpoints.push_back({checkpoint->name, checkpoint->IsPreconditionsMet(),
                                      checkpoint->presented, checkpoint->completed});
    }
    return entity;
}

void CheckpointController::SetEntity(const CheckpointControllerEntity& entity) {
    // The list may have changed length since the save: with five goals and three records, the last
    // two goals keep their present state.
    const std::size_t count = std::min(checkpoints.size(), entity.checkpoints.size());
    for (std::size_t i = 0; i < count; ++i) {
        Checkpoint* checkpoint = checkpoints[i];
        if (!checkpoint) continue;
        const CheckpointEntity& saved = entity.checkpoints[i];
        // Flags are written directly, so loading raises no OnComplete. A precondition later in the
        // list still gets its own record afterwards.
        if (saved.preconditionsMet) checkpoint->ForcePreconditionsMet();
        checkpoint->presented = saved.presented;
        checkpoint->completed = saved.completed;
    }
    TryPresentNext();
}

void CheckpointController::Log(const std::string& message) const {
    if (logsEnabled) engine::Log::Info(message);
}
