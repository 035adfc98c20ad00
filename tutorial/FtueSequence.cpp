/*
 * Runs a list of steps by index, listening to one step at a time: its completion raises the index
 * and starts the next, or ends the sequence. Sequences of a scene coordinate without a manager: a
 * starting one searches for a running one and joins its queue, and on completion the queue is
 * handed to whichever sequence runs next.
 */
#include "tutorial/FtueSequence.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "tutorial/FtueStep.hpp"

FtueStep* FtueSequence::CurrentStep() const {
    if (currentStepIndex < 0 || currentStepIndex >= static_cast<int>(ftueSteps.size()))
        return nullptr;
    return ftueSteps[static_cast<std::size_t>(currentStepIndex)].Get();
}

void FtueSequence::StartSequence() {
    if (ftueSteps.empty()) {
        engine::Log::Error("FtueSequence '" + sceneObject().name() + "' has no steps.");
        return;
    }
    // A repeated start while waiting would otherwise put this sequence in the queue twice.
    if (_waitingForMask) return;
    // Two sequences never share the mask: this one waits for the one that runs.
    if (FtueSequence* other = RunningOther()) {
        _running = true;
        _waitingForMask = true;
        other->_queued.emplace_back(this);
        return;
    }
    Begin();
}

FtueSequence* FtueSequence::RunningOther() const {
    std::vector<FtueSequence*> sequences;
    sceneObject().scene().FindComponents<FtueSequence>(sequences);
    // Waiting sequences also have _running set, so the second flag is what tells the holder of the
    // mask from those in line.
    for (FtueSequence* other : sequences)
        if (other != this && other->_running && !other->_waitingForMask) return other;
    return nullptr;
}

void FtueSequence::Begin() {
    _running = true;
    _waitingForMask = false;
    // Drops the link to a step left over from an earlier run, so its late completion cannot
    // advance this one.
    _stepCompleted.Reset();
    for (auto& object : turnOffDuringSequence)
        if (object) object->SetActive(false);
    currentStepIndex = 0;
    StartCurrentStep();
}

void FtueSequence::StartCurrentStep() {
    FtueStep* step = CurrentStep();
    if (!step) {
        engine::Log::Error("FtueSequence '" + sceneObject().name() + "' has no step at index " +
                           std::to_string(currentStepIndex) + ".");
        return;
    }
    step->StartStep();
    _stepCompleted = step->OnCompleted.Connect(this, &FtueSequence::OnStepCompleted);
    _isActive = true;
}

void FtueSequence::SkipTo(FtueStep* step) {
    // A null step matches no entry, not even an empty one, and ends in the error below.
    const auto found = std::find_if(ftueSteps.begin(), ftueSteps.end(),
                                    [step](const auto& entry) { return step && entry == step; });
    if (found == ftueSteps.end()) {
        engine::Log::Error("FtueSequence '" + sceneObject().name() + "' cannot skip to '" +
                           (step ? step->sceneObject().name() : std::string("nothing")) +
                           "': not one of its steps.");
        return;
    }
    _stepCompleted.Reset();
    currentStepIndex = static_cast<int>(found - ftueSteps.begin());
    StartCurrentStep();
}

void FtueSequence::OnStepCompleted(FtueStep*) {
    _isActive = false;
    _stepCompleted.Reset();
    // With three steps, completing index 2 gives 3, which equals the size and leads to Complete.
    ++currentStepIndex;
    if (currentStepIndex < static_cast<int>(ftueSteps.size())) {
        StartCurrentStep();
        return;
    }
    Complete();
}

void FtueSequence::Complete() {
    // Cleared before the notice so that a sequence started by a listener does not find this one
    // running and can begin at once.
    _running = false;
    OnSequenceCompleted.Raise(this);
    for (auto& object : turnOffDuringSequence)
        if (object) object->SetActive(true);
    // The next one in line takes the mask, and the rest wait behind it.
    std::vector<engine::Ref<FtueSequence>> queued = std::move(_queued);
    _queued.clear();
    // A listener started a sequence of its own on this completion: the waiting ones follow it.
    if (FtueSequence* follow = RunningOther()) {
        for (auto& waiting : queued) follow->_queued.push_back(waiting);
        return;
    }
    for (std::size_t i = 0; i < queued.size(); ++i) {
        FtueSequence* next = queued[i].Get();
        // Passes over entries that are gone or no longer waiting: from A (gone), B and C, B
        // inherits C and begins.
        if (!next || !next->_waitingForMask) continue;
        for (std::size_t j = i + 1; j < queued.size(); ++j) next->_queued.push_back(queued[j]);
        next->Begin();
        return;
    }
}
