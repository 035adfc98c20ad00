/*
 * Waits three frames after the step starts, then fires InventoryModificationCompleted and
 * completes the step.
 */
#include "tutorial/FtueStartAttackStep.hpp"

#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "framework/signals/CombatSignals.hpp"

void FtueStartAttackStep::Inject(engine::Resolver& resolver) {
    FtueStep::Inject(resolver);
    _signalBus = &resolver.signalBus();
}

void FtueStartAttackStep::StartStep() {
    FtueStep::StartStep();
    engine::StartRoutine(*this, Attack());
}

engine::Routine FtueStartAttackStep::Attack() {
    for (int i = 0; i < 3; ++i) co_await engine::NextFrame();
    StartAttack();
}

void FtueStartAttackStep::StartAttack() {
    // The signal goes out before the step completes; without a bus the step still completes, so
    // the sequence can go on.
    if (_signalBus) _signalBus->Fire(CombatSignals::InventoryModificationCompleted{});
    CompleteStep();
}
