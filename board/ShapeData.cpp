/*
 * Builds, blanks and reads the grid of flags that tells which squares an item covers.
 */
#include "board/ShapeData.hpp"

#include <algorithm>
#include <cstddef>

void ShapeData::Row::CreateRow(int size) {
    _size = std::max(size, 0);
    column.assign(static_cast<std::size_t>(_size), false);
}

void ShapeData::Row::ClearRow() {
    std::fill(column.begin(), column.end(), false);
}

void ShapeData::CreateNewBoard() {
    board.clear();
    for (int r = 0; r < rows; ++r) board.emplace_back(columns);
}

void ShapeData::Clear() {
    for (Row& row : board) row.ClearRow();
}

bool ShapeData::At(int row, int col) const {
    // Bounds come from the stored rows, not from the rows and columns fields, so a board not yet
    // created reads as empty.
    if (row < 0 || col < 0 || row >= static_cast<int>(board.size())) return false;
    const Row& r = board[static_cast<std::size_t>(row)];
    return col < static_cast<int>(r.column.size()) && r.column[static_cast<std::size_t>(col)];
}
