/*
 * Records whether each active cell accepts items and later puts those flags back, skipping null
 * cells.
 */
#include "tutorial/CellRestriction.hpp"

#include "board/GridCell.hpp"
#include "board/GridManager.hpp"

void CellRestriction::Save(const GridManager& grid) {
    _cells.clear();
    for (const auto& cell : grid.ActiveGridCells())
        if (cell) _cells.emplace_back(cell, cell->CanReceive());
}

void CellRestriction::Restore() {
    for (auto& [cell, receiving] : _cells)
        if (cell) cell->SetReceiving(receiving);
    // Emptied so that a second call changes nothing.
    _cells.clear();
}
