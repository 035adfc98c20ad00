/*
 * Runs the state chain and relinks it: a root is replaced through the machine, a child through its
 * parent.
 */
#include "kit/character/CharacterBaseState.hpp"

#include "kit/character/CharacterMoverStateMachine.hpp"

void CharacterBaseState::UpdateStates() {
    for (CharacterBaseState* state = this; state; state = state->CurrentSubState)
        state->UpdateState();
}

void CharacterBaseState::SwitchState(CharacterBaseState* newState) {
    ExitState();
    if (IsRootState) {
        newState->EnterState();
        Context->SetCurrentState(newState);
    } else if (CurrentSuperState) {
        CurrentSuperState->SetSubState(newState);
    }
}

void CharacterBaseState::SetSubState(CharacterBaseState* newSubState) {
    if (!newSubState || newSubState == CurrentSubState) return;
    CurrentSubState = newSubState;
    // The parent link is set after EnterState, so the new state cannot rely on it there.
    newSubState->EnterState();
    newSubState->CurrentSuperState = this;
}
