#pragma once

#include "engine/routine/Routine.hpp"
#include "tutorial/FtueStep.hpp"

namespace engine {
class SignalBus;
}

// Starts the fight as the fight button would, a few frames after the step starts, and completes.
class FtueStartAttackStep : public FtueStep {
public:
    void Inject(engine::Resolver& resolver) override;
    void StartStep() override;
    void StartAttack();

private:
    engine::Routine Attack();

    engine::SignalBus* _signalBus = nullptr;
};
