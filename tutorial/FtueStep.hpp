#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/routine/Task.hpp"

namespace engine {
class SceneObject;
}

// One step of a tutorial sequence: it shows something, waits for the player to do what it asks,
// then completes: its hidden objects show again at once, and its completion notice comes after
// `delayToComplete` seconds of real time.
class FtueStep : public engine::Component {
public:
    float delayToComplete = 1.0f;
    engine::Event<FtueStep*> OnStarted;
    engine::Event<FtueStep*> OnCompleted;
    std::vector<engine::Ref<engine::SceneObject>> turnOffDuringStep;

    bool IsRunning() const { return _isRunning; }

    virtual void StartStep();
    // The wait is whole milliseconds, truncated; with none the notice comes before this returns.
    // A wait still running when the step is destroyed never ends.
    virtual void CompleteStep();
    // The notice at once, without showing the hidden objects again.
    void CompleteStepImmediate();

protected:
    // "<Kind> '<object name>'", for the log.
    std::string Describe(const char* kind) const;

private:
    engine::Task WaitAndComplete(int milliseconds, engine::CancellationToken token);
    void RaiseCompleted();

    bool _isRunning = false;
};
