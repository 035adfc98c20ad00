#pragma once

#include <string>
#include <vector>

// An item's footprint on the grid: a board of rows whose true entries are the item's squares.
class ShapeData {
public:
    struct Row {
        std::vector<bool> column;
    };

    std::string name;
    int columns = 0;
    int rows = 0;
    std::vector<Row> board;
};
