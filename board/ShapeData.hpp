#pragma once

#include <string>
#include <vector>

// An item's footprint on the grid: a board of rows whose true entries are the item's squares.
// board[row].column[col] true means a square at (row, col); row 0 is the top row.
class ShapeData {
public:
    struct Row {
        std::vector<bool> column;
        int _size = 0;

        Row() = default;
        explicit Row(int size) { CreateRow(size); }
        // A fresh all-false row of that many entries (none for a negative size).
        void CreateRow(int size);
        void ClearRow();
    };

    std::string name;
    int columns = 0;
    int rows = 0;
    std::vector<Row> board;

    // `rows` new rows of `columns` false entries.
    void CreateNewBoard();
    // Every entry of every row false.
    void Clear();
    // Whether (row, col) holds a square; false outside the board.
    bool At(int row, int col) const;
};
