/*
 * Places the layout children in a grid of equal cells. CalculateSizes reports the room the grid
 * asks for on an axis; ApplyLayout settles columns and rows, positions the block and gives each
 * child its place and size. Without a fixed column or row count both rely on CellsThatFit, which
 * reads the rectangle's current size, so the width has to be settled before the height is asked
 * for.
 */
#include "engine/ui/GridLayoutGroup.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

namespace {

float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Rounds up for the non-negative counts used here: 7 over 3 gives 3, and 6 over 3 gives 2. A
// divisor of zero or less gives 0 instead of dividing.
int CeilDiv(int a, int b) {
    return b <= 0 ? 0 : a / b + (a % b > 0 ? 1 : 0);
}

}  // namespace

LayoutSizes GridLayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
    (void)child;
    (void)axis;
    return {};  // every child takes the cell size
}

// A setting of this class that CalculateSizes or ApplyLayout reads belongs here too, or changing
// it would leave the hash as it was.
void GridLayoutGroup::HashSettings(LayoutHash& hash) const {
    hash.Add(cellSize.get().x);
    hash.Add(cellSize.get().y);
    hash.Add(spacing.get().x);
    hash.Add(spacing.get().y);
    hash.Add(static_cast<int>(startCorner.get()));
    hash.Add(static_cast<int>(startAxis.get()));
    hash.Add(static_cast<int>(constraint.get()));
    hash.Add(constraintCount);
}

int GridLayoutGroup::CellsThatFit(int axis) const {
    const float step = At(cellSize, axis) + At(spacing, axis);
    // Cells that take no room fit without limit; ApplyLayout later clamps this to the number of
    // children.
    if (!(step > 0.0f)) return INT_MAX;
    const float paddingOnAxis =
        static_cast<float>(axis == 0 ? padding.get().horizontal() : padding.get().vertical());
    // The last cell needs no gap after it, so one gap is added to the room. With width 310,
    // padding 20, cells of 90 and spacing 10, the room is 300.001 and the step 100, giving 3. The
    // small extra keeps an exact fit from losing a cell to rounding.
    const float room = At(ownSize(), axis) - paddingOnAxis + At(spacing, axis) + 0.001f;
    return std::max(1, static_cast<int>(std::floor(room / step)));
}

LayoutSizes GridLayoutGroup::CalculateSizes(int axis) const {
    const int n = LayoutChildCount();
    int minCells = 0;
    int preferredCells = 0;
    if (axis == 0) {
        if (constraint == Constraint::FixedColumnCount) {
            minCells = preferredCells = count();
        } else if (constraint == Constraint::FixedRowCount) {
            minCells = preferredCells = CeilDiv(n, count());
        } else {
            // Flexible columns can shrink to a single one but prefer a near-square grid: 10
            // children ask for 4 columns.
            minCells = n > 0 ? 1 : 0;
            preferredCells = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        }
    } else {
        if (constraint == Constraint::FixedColumnCount)
            minCells = CeilDiv(n, count());
        else if (constraint == Constraint::FixedRowCount)
            minCells = count();
        else
            minCells = CeilDiv(n, CellsThatFit(0));
        preferredCells = minCells;
    }
    const float paddingOnAxis =
        static_cast<float>(axis == 0 ? padding.get().horizontal() : padding.get().vertical());
    const float cell = At(cellSize, axis);
    const float gap = At(spacing, axis);
    const auto extent = [&](int cells) {
        // Three cells of 90 with gaps of 10 and padding of 20 take 20 + 300 - 10 = 310. With no
        // cells, only the padding remains and no gap is subtracted.
        return cells > 0 ? paddingOnAxis + (cell + gap) * static_cast<float>(cells) - gap
                         : paddingOnAxis;
    };
    return {extent(minCells), extent(preferredCells), 0.0f};
}

void GridLayoutGroup::ApplyLayout() {
    const int n = LayoutChildCount();
    // Also a precondition for the clamps below, whose upper bounds would drop under 1 without
    // children.
    if (n == 0) return;
    int cellCountX = 1;
    int cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = count();
        if (n > cellCountX) cellCountY = CeilDiv(n, cellCountX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = count();
        if (n > cellCountY) cellCountX = CeilDiv(n, cellCountY);
    } else {
        cellCountX = CellsThatFit(0);
        cellCountY = CellsThatFit(1);
    }
    // Relies on the order of the corner values: an odd one mirrors the columns, and 2 or 3 mirrors
    // the rows.
    const int cornerX = static_cast<int>(startCorner.get()) % 2;
    const int cornerY = static_cast<int>(startCorner.get()) / 2;
    int cellsPerMainAxis = 0;
    int actualX = 0;
    int actualY = 0;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // The actual counts size the block and mirror it, while the unclamped cellsPerMainAxis
        // decides where lines wrap. Five children with unlimited columns give a block of 5 by 1.
        actualX = std::clamp(cellCountX, 1, n);
        actualY = std::clamp(cellCountY, 1, CeilDiv(n, cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, n);
        actualX = std::clamp(cellCountX, 1, CeilDiv(n, cellsPerMainAxis));
    }
    const Vector2 required{static_cast<float>(actualX) * cellSize.get().x +
                               static_cast<float>(actualX - 1) * spacing.get().x,
                           static_cast<float>(actualY) * cellSize.get().y +
                               static_cast<float>(actualY - 1) * spacing.get().y};
    const Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    ForEachLayoutChild([&](RectTransform& child, int i) {
        int x = 0;
        int y = 0;
        if (startAxis == Axis::Horizontal) {
            // With three cells per row, child 3 lands at x 0, y 1; mirrored columns then move it
            // to x 2.
            x = i % cellsPerMainAxis;
            y = i / cellsPerMainAxis;
        } else {
            x = i / cellsPerMainAxis;
            y = i % cellsPerMainAxis;
        }
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(child, 0,
                          start.x + (cellSize.get().x + spacing.get().x) * static_cast<float>(x),
                          cellSize.get().x);
        SetChildAlongAxis(child, 1,
                          start.y + (cellSize.get().y + spacing.get().y) * static_cast<float>(y),
                          cellSize.get().y);
    });
}

}  // namespace engine
