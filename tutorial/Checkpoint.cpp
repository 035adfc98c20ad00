/*
 * Moves a goal through its two run-time flags, presented and completed. Presenting goes through
 * the controller set by Init, which raises OnPresent; completing is done here and raises
 * OnComplete, which an enabled controller listens to.
 */
#include "tutorial/Checkpoint.hpp"

#include "engine/core/Log.hpp"
#include "tutorial/CheckpointController.hpp"

void Checkpoint::Init(CheckpointController* controller) {
    _controller = controller;
    presented = false;
    completed = false;
}

bool Checkpoint::IsPreconditionsMet() const {
    for (const Checkpoint* precondition : preconditions)
        if (precondition && !precondition->completed) return false;
    return true;
}

void Checkpoint::ForcePreconditionsMet() {
    // Sets the flag directly, and only one level deep: the preconditions of a precondition stay as
    // they are.
    for (Checkpoint* precondition : preconditions)
        if (precondition) precondition->completed = true;
}

void Checkpoint::Present() {
    CheckpointController* controller = _controller.Get();
    // A goal of an earlier scene, or of none: there is nobody to present it.
    if (!controller || !controller->Lists(this)) {
        engine::Log::Warning("Checkpoint " + name + " has no controller in this scene");
        return;
    }
    controller->PresentCheckpoint(this);
}

void Checkpoint::SetComplete() {
    if (completed) return;
    // Set before the event, so a handler that completes the goal again returns at once.
    completed = true;
    OnComplete.Raise(this);
}

void Checkpoint::SetCompleteIfPreconditionsMet() {
    if (IsPreconditionsMet() && !completed) SetComplete();
}

void Checkpoint::Editor_ForceSatisfyPreconditions() {
    if (completed) return;
    ForcePreconditionsMet();
    Present();
}
