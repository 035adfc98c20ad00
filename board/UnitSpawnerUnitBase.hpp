#pragma once

#include "board/UnitBase.hpp"

// The board unit that spawns friendly lane units when its fill completes. The board-light work
// completes it; the fight test reads its fill rate now.
class UnitSpawnerUnitBase : public UnitBase {
public:
    // Fill per second from the rays reaching it; 0 when no ray does.
    float currentFillRate = 0.0f;

    float CurrentFillRate() const { return currentFillRate; }
};
