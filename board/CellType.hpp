#pragma once

#include <cstdint>

// What a layout says of one cell when the grid is generated (stored as 32-bit integers).
enum class CellType : std::int32_t {
    // No cell: blocked, hidden, listed as inactive.
    None = 0,
    // A usable cell: shown, listed as active.
    EmptyCell = 1,
    // Holds a fixed pre-filled square: hidden, listed as inactive.
    Prefilled = 2,
    // Shown but blocked until a grid-cell item unlocks it.
    Locked = 3,
};
