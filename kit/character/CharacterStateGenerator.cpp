/*
 * Builds the eight state objects of one character machine, owns them, and translates between enum
 * keys, state pointers and readable text. The constructor fills _statesDictionary one state at a
 * time, and the lookups in both directions scan that list. The chain methods start from a root
 * state the caller supplies and follow CurrentSubState down to null, so they describe whatever is
 * linked at that moment.
 */
#include "kit/character/CharacterStateGenerator.hpp"

#include "kit/character/CharacterFallState.hpp"
#include "kit/character/CharacterGroundedFlatIdleState.hpp"
#include "kit/character/CharacterGroundedFlatMoveState.hpp"
#include "kit/character/CharacterGroundedFlatState.hpp"
#include "kit/character/CharacterGroundedState.hpp"
#include "kit/character/CharacterGroundedUnevenIdle.hpp"
#include "kit/character/CharacterGroundedUnevenMove.hpp"
#include "kit/character/CharacterGroundedUnevenState.hpp"

// A value outside the enumerators passes through the switch and reads "Undefined" too, so the
// result is a valid literal for any input and needs no freeing.
const char* ToString(CharacterState state) {
    switch (state) {
        case CharacterState::Undefined:
            return "Undefined";
        case CharacterState::Fall:
            return "Fall";
        case CharacterState::Grounded:
            return "Grounded";
        case CharacterState::GroundedFlat:
            return "GroundedFlat";
        case CharacterState::GroundedFlatIdle:
            return "GroundedFlatIdle";
        case CharacterState::GroundedFlatMove:
            return "GroundedFlatMove";
        case CharacterState::GroundedUneven:
            return "GroundedUneven";
        case CharacterState::GroundedUnevenIdle:
            return "GroundedUnevenIdle";
        case CharacterState::GroundedUnevenMove:
            return "GroundedUnevenMove";
    }
    return "Undefined";
}

// The states receive *this while the list is still filling, so a lookup made during their
// construction finds just those added earlier. While GroundedFlat is being made, for instance,
// Fall and Grounded can be found but GroundedFlat itself cannot.
CharacterStateGenerator::CharacterStateGenerator(CharacterMoverStateMachine& context)
    : _context(&context) {
    // One at a time: the flat and uneven states look up Grounded while they are made.
    const auto add = [this](CharacterState key, auto made) {
        // Growth of the vector moves the owning pointers and not the states, so raw pointers
        // handed out earlier stay valid.
        _statesDictionary.emplace_back(key, std::move(made));
    };
    add(CharacterState::Fall, std::make_unique<CharacterFallState>(context, *this));
    add(CharacterState::Grounded, std::make_unique<CharacterGroundedState>(context, *this));
    add(CharacterState::GroundedFlat, std::make_unique<CharacterGroundedFlatState>(context, *this));
    add(CharacterState::GroundedFlatIdle,
        std::make_unique<CharacterGroundedFlatIdleState>(context, *this));
    add(CharacterState::GroundedFlatMove,
        std::make_unique<CharacterGroundedFlatMoveState>(context, *this));
    add(CharacterState::GroundedUneven,
        std::make_unique<CharacterGroundedUnevenState>(context, *this));
    add(CharacterState::GroundedUnevenIdle,
        std::make_unique<CharacterGroundedUnevenIdle>(context, *this));
    add(CharacterState::GroundedUnevenMove,
        std::make_unique<CharacterGroundedUnevenMove>(context, *this));
}

// Defined here because destroying the unique_ptrs needs the complete state type, which the header
// only forward-declares.
CharacterStateGenerator::~CharacterStateGenerator() = default;

CharacterBaseState* CharacterStateGenerator::GetCharacterBaseState(
    CharacterState characterState) const {
    for (const auto& [key, state] : _statesDictionary)
        if (key == characterState) return state.get();
    return nullptr;
}

// A null root gives an empty chain. The walk ends only at a null CurrentSubState, so the links
// must not form a loop.
std::vector<CharacterBaseState*> CharacterStateGenerator::GetCharacterStateChain(
    CharacterBaseState* activeRootState) const {
    std::vector<CharacterBaseState*> chain;
    for (CharacterBaseState* state = activeRootState; state; state = state->CurrentSubState)
        chain.push_back(state);
    return chain;
}

std::string CharacterStateGenerator::GetCharacterStateChainLog(
    CharacterBaseState* activeRootState) const {
    std::string log;
    WriteCharacterStateChainLog(activeRootState, log);
    return log;
}

void CharacterStateGenerator::WriteCharacterStateChainLog(CharacterBaseState* activeRootState,
                                                          std::string& out) const {
    out.clear();
    for (CharacterBaseState* state = activeRootState; state; state = state->CurrentSubState) {
        // The separator goes before each state but the root, giving "Grounded -> GroundedFlat ->
        // GroundedFlatIdle" with no trailing arrow.
        if (state != activeRootState) out += " -> ";
        out += ToString(GetStateEnumFromStateClass(state));
    }
}

// Compares addresses, so a state owned by another generator yields Undefined even if it is of the
// same class, and so does null.
CharacterState CharacterStateGenerator::GetStateEnumFromStateClass(
    const CharacterBaseState* stateClass) const {
    for (const auto& [key, state] : _statesDictionary)
        if (state.get() == stateClass) return key;
    return CharacterState::Undefined;
}
