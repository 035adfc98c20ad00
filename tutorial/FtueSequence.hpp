#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"

namespace engine {
class SceneObject;
}
class FtueStep;

// A scripted tutorial: its steps run one after another; after the last one it tells its
// listeners, then shows again what it hid. The overlay is shared, so a sequence started while
// another one of its scene runs begins when that one has completed; one that a listener starts on
// a completion goes before those already waiting.
class FtueSequence : public engine::Component {
public:
    int currentStepIndex = 0;
    std::vector<engine::Ref<engine::SceneObject>> turnOffDuringSequence;
    std::vector<engine::Ref<FtueStep>> ftueSteps;
    engine::Event<FtueSequence*> OnSequenceCompleted;

    bool IsActive() const { return _isActive; }
    // Started and not yet completed (waiting for its own start included).
    bool IsRunning() const { return _running; }
    bool IsWaiting() const { return _waitingForMask; }
    FtueStep* CurrentStep() const;

    void StartSequence();
    // Abandons the current step (left as it is) and goes on with `step`, one of the steps.
    void SkipTo(FtueStep* step);
    void OnStepCompleted(FtueStep* step);

private:
    void Begin();
    void StartCurrentStep();
    // Another sequence of the scene that holds the mask, or null.
    FtueSequence* RunningOther() const;
    void Complete();

    bool _isActive = false;
    bool _running = false;
    bool _waitingForMask = false;
    engine::ScopedConnection _stepCompleted;
    // Started while this one ran: they begin in turn once it completes.
    std::vector<engine::Ref<FtueSequence>> _queued;
};
