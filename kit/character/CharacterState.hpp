#pragma once

#include <cstdint>

// The states of the character's machine; Undefined names none.
enum class CharacterState : std::int32_t {
    Undefined = 0,
    Fall = 1,
    Grounded = 2,
    GroundedFlat = 3,
    GroundedFlatIdle = 4,
    GroundedFlatMove = 5,
    GroundedUneven = 6,
    GroundedUnevenIdle = 7,
    GroundedUnevenMove = 8,
};

const char* ToString(CharacterState state);
