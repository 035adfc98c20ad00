#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/character/CharacterState.hpp"

class CharacterBaseState;
class CharacterMoverStateMachine;

// Owns one object of each state of a machine, registered in enumeration order.
class CharacterStateGenerator {
public:
    explicit CharacterStateGenerator(CharacterMoverStateMachine& context);
    ~CharacterStateGenerator();
    CharacterStateGenerator(const CharacterStateGenerator&) = delete;
    CharacterStateGenerator& operator=(const CharacterStateGenerator&) = delete;

    // Null for Undefined or a state not yet registered.
    CharacterBaseState* GetCharacterBaseState(CharacterState characterState) const;
    // The root and each sub-state below it, top first.
    std::vector<CharacterBaseState*> GetCharacterStateChain(
        CharacterBaseState* activeRootState) const;
    std::string GetCharacterStateChainLog(CharacterBaseState* activeRootState) const;
    // The same into `out`, reusing its storage.
    void WriteCharacterStateChainLog(CharacterBaseState* activeRootState, std::string& out) const;
    CharacterState GetStateEnumFromStateClass(const CharacterBaseState* stateClass) const;

private:
    CharacterMoverStateMachine* _context;
    std::vector<std::pair<CharacterState, std::unique_ptr<CharacterBaseState>>> _statesDictionary;
};
