#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"

class CheckpointController;

// A tutorial goal reached once. Goals are shared assets: their run-time state is reset by the
// controller that lists them in the current scene and restored by its saver.
class Checkpoint {
public:
    std::string name;
    bool presentAutomatically = true;
    std::vector<Checkpoint*> preconditions;
    int priority = 0;
    bool presentUntilComplete = false;
    bool presented = false;
    bool completed = false;
    engine::Event<Checkpoint*> OnPresent;
    engine::Event<Checkpoint*> OnComplete;

    // Empty once the owning controller is gone (the goal outlives its scene).
    CheckpointController* Controller() const { return _controller.Get(); }

    void Init(CheckpointController* controller);
    bool IsPreconditionsMet() const;
    // Marks every precondition completed without raising their OnComplete.
    void ForcePreconditionsMet();
    void Present();
    void SetComplete();
    void SetCompleteIfPreconditionsMet();
    void Editor_ForceSatisfyPreconditions();

private:
    engine::Ref<CheckpointController> _controller;
};
