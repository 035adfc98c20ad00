/*
 * Reads a cell from the flat list and converts between that list and the [x][y] drawing, both in
 * column order.
 */
#include "board/LevelLayout.hpp"

#include <cstddef>

CellType LevelLayout::CellAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= gridWidth || y >= gridHeight) return CellType::None;
    // With gridHeight 5, cell (2, 3) is at 2 * 5 + 3 = 13. The product is taken in 64 bits so that
    // large sizes do not overflow int.
    const long long index = static_cast<long long>(x) * gridHeight + y;
    if (index >= static_cast<long long>(cellList.size())) return CellType::None;
    return cellList[static_cast<std::size_t>(index)];
}

void LevelLayout::CreateData() {
    // A negative size counts as 0; cast directly, it would become a huge one.
    CustomCellDrawing.assign(static_cast<std::size_t>(gridWidth > 0 ? gridWidth : 0), {});
    for (int x = 0; x < gridWidth; ++x) {
        auto& column = CustomCellDrawing[static_cast<std::size_t>(x)];
        column.resize(static_cast<std::size_t>(gridHeight > 0 ? gridHeight : 0));
        for (int y = 0; y < gridHeight; ++y) column[static_cast<std::size_t>(y)] = CellAt(x, y);
    }
}

void LevelLayout::SaveData() {
    cellList.clear();
    for (const auto& column : CustomCellDrawing)
        for (CellType type : column) cellList.push_back(type);
}
