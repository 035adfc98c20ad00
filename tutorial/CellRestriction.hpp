#pragma once

#include <utility>
#include <vector>

#include "engine/core/Ref.hpp"

class GridCell;
class GridManager;

// What a grid step changes on the board: each active cell's accepting state before the step, so
// that the step's end gives every cell back the state (and look) it had, instead of opening the
// cells the board closed (fixed pieces, light sources).
class CellRestriction {
public:
    void Save(const GridManager& grid);
    void Restore();
    bool empty() const { return _cells.empty(); }

private:
    std::vector<std::pair<engine::Ref<GridCell>, bool>> _cells;
};
