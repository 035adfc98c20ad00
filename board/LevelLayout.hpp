#pragma once

#include <string>
#include <vector>

#include "board/CellType.hpp"

// A level's grid: its size and the type of every cell.
class LevelLayout {
public:
    std::string name;
    int gridWidth = 0;
    int gridHeight = 0;
    // The editor's drawing of the layout, [x][y].
    std::vector<std::vector<CellType>> CustomCellDrawing;
    // One entry per cell, cell (x, y) at x * gridHeight + y (all rows of column 0 first).
    std::vector<CellType> cellList;

    // The type stored for (x, y); None outside the grid or past the list's end.
    CellType CellAt(int x, int y) const;

    // Editor tooling: the drawing from the list, and the list from the drawing.
    void CreateData();
    void SaveData();
    void OnCustomCellDrawingChanged() {}
};
