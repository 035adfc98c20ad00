#pragma once

#include "engine/ui/LayoutGroup.hpp"

namespace engine {

// Children in a grid of equal cells (each child takes cellSize), filled row by row
// (startAxis Horizontal) or column by column from startCorner. The number of columns (or rows) is
// fixed by the constraint or, when flexible, as many as fit the inner width (height). The block of
// cells is placed by the alignment.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    LayoutSetting<Vector2> cellSize = Vector2{100.0f, 100.0f};
    LayoutSetting<Vector2> spacing = Vector2{0.0f, 0.0f};
    LayoutSetting<Corner> startCorner = Corner::UpperLeft;
    LayoutSetting<Axis> startAxis = Axis::Horizontal;
    LayoutSetting<Constraint> constraint = Constraint::Flexible;
    // Columns or rows for the fixed constraints; values below 1 count as 1.
    LayoutSetting<int> constraintCount = 2;

    LayoutSizes CalculateSizes(int axis) const override;
    void ApplyLayout() override;

protected:
    LayoutSizes ChildSizes(const RectTransform& child, int axis) const override;
    void HashSettings(LayoutHash& hash) const override;

private:
    int count() const { return constraintCount < 1 ? 1 : constraintCount.get(); }
    // Cells that fit along an axis of the own rectangle (at least 1).
    int CellsThatFit(int axis) const;
};

}  // namespace engine
