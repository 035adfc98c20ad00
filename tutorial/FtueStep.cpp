/*
 * Raises a step's start and completion notices. _isRunning changes after the listeners have been
 * called, so during OnCompleted the step still counts as running.
 */
#include "tutorial/FtueStep.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/routine/Cancellation.hpp"

void FtueStep::StartStep() {
    for (auto& object : turnOffDuringStep)
        if (object) object->SetActive(false);
    OnStarted.Raise(this);
    _isRunning = true;
}

void FtueStep::CompleteStep() {
    for (auto& object : turnOffDuringStep)
        if (object) object->SetActive(true);
    // A delay of 1.0 gives 1000 and waits; 0.0005 gives 0 and completes at once.
    const int milliseconds = static_cast<int>(delayToComplete * 1000.0f);
    if (milliseconds <= 0) {
        RaiseCompleted();
        return;
    }
    engine::RunTask(WaitAndComplete(milliseconds, engine::GetDestroyToken(*this)));
}

void FtueStep::CompleteStepImmediate() {
    RaiseCompleted();
}

void FtueStep::RaiseCompleted() {
    OnCompleted.Raise(this);
    _isRunning = false;
}

engine::Task FtueStep::WaitAndComplete(int milliseconds, engine::CancellationToken token) {
    co_await engine::DelayUnscaled(static_cast<float>(milliseconds) / 1000.0f, token);
    RaiseCompleted();
}

std::string FtueStep::Describe(const char* kind) const {
    return std::string(kind) + " '" + sceneObject().name() + "'";
}
