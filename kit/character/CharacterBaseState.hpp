#pragma once

class CharacterMoverStateMachine;
class CharacterStateGenerator;

// One state of the character's hierarchical machine: a root (falling, grounded) or a child
// of one; the active chain runs from the machine's root down its sub-state links.
class CharacterBaseState {
public:
    CharacterBaseState(CharacterMoverStateMachine& context, CharacterStateGenerator& generator)
        : Context(&context), Generator(&generator) {}
    virtual ~CharacterBaseState() = default;
    CharacterBaseState(const CharacterBaseState&) = delete;
    CharacterBaseState& operator=(const CharacterBaseState&) = delete;

    virtual void EnterState() = 0;
    virtual void UpdateState() = 0;
    virtual void ExitState() = 0;
    virtual void CheckSwitchStates() = 0;
    virtual void InitializeSubState() = 0;

    CharacterBaseState* GetCurrentSuperState() const { return CurrentSuperState; }
    CharacterBaseState* GetCurrentSubState() const { return CurrentSubState; }

    // This state's update, then each sub-state's as linked after the one above it updated.
    void UpdateStates();
    void SwitchState(CharacterBaseState* newState);
    void SetSuperState(CharacterBaseState* newSuperState) { CurrentSuperState = newSuperState; }
    void SetSubState(CharacterBaseState* newSubState);
    void DisposeSubStates() { CurrentSubState = nullptr; }

    bool IsRootState = false;
    CharacterMoverStateMachine* Context = nullptr;
    CharacterStateGenerator* Generator = nullptr;
    CharacterBaseState* CurrentSubState = nullptr;
    CharacterBaseState* CurrentSuperState = nullptr;
};
