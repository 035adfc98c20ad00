/*
 * Waits a second after start, then launches the sequence if the loader reports progression 1.
 * Separately, the roll step's start and completion signals switch the roll button off and on.
 */
#include "tutorial/FTUEDice.hpp"

#include "engine/di/Resolver.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "tutorial/FtueSequence.hpp"
#include "tutorial/FtueStep.hpp"

void FTUEDice::Inject(engine::Resolver& resolver) {
    _gameLoader = resolver.TryResolve<GameLoader>();
    _signalBus = &resolver.signalBus();
}

// Without a roll step _subscribed stays false, so a later enable can still connect.
void FTUEDice::OnEnable() {
    // Once: a second enable would otherwise add the handlers again.
    if (_subscribed || !rollInstructionStep) return;
    _subscribed = true;
    _subscriptions +=
        rollInstructionStep->OnStarted.Connect(this, &FTUEDice::OnRollInstructionStart);
    _subscriptions +=
        rollInstructionStep->OnCompleted.Connect(this, &FTUEDice::OnRollInstructionComplete);
}

void FTUEDice::OnStart() {
    engine::Tween::InvokeLater(
        *this, 1.0f,
        [](FTUEDice& self) {
            // Tested when the delay ends, not in OnStart, so the progression read is the one
            // current at that moment. Without a loader the sequence does not start.
            if (self._gameLoader && self._gameLoader->CurrentProgression() == 1 &&
                self.ftueSequence)
                self.ftueSequence->StartSequence();
        },
        true);
}

void FTUEDice::OnRollInstructionStart(FtueStep*) {
    if (rollButton) rollButton->SetEnabled(false);
}

void FTUEDice::OnRollInstructionComplete(FtueStep*) {
    if (rollButton) rollButton->SetEnabled(true);
}
