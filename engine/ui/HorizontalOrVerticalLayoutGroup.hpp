#pragma once

#include "engine/ui/LayoutGroup.hpp"

namespace engine {

// Children in one row (horizontal) or one column (vertical, top to bottom), `spacing` apart.
//
// Along the row: with control of the child size, each child gets its minimum size, growing
// towards its preferred size as room allows, and room beyond the preferred sizes is shared by
// flexible size; without it a child keeps its size and sits in its cell by the alignment. Force
// expand gives every child a flexible size of at least 1. Room no child takes is placed by the
// alignment. Across the row each child spans the inner height (when flexible or controlled up to
// its preferred size) or keeps its size, placed by the alignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    LayoutSetting<float> spacing = 0.0f;
    LayoutSetting<bool> childControlWidth = false;
    LayoutSetting<bool> childControlHeight = false;
    LayoutSetting<bool> childForceExpandWidth = false;
    LayoutSetting<bool> childForceExpandHeight = false;

    LayoutSizes CalculateSizes(int axis) const override;
    void ApplyLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}
    LayoutSizes ChildSizes(const RectTransform& child, int axis) const override;
    void HashSettings(LayoutHash& hash) const override;

private:
    void SetChildrenAlongAxis(int axis);
    bool controlsSize(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool forcesExpand(int axis) const {
        return axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    }

    bool _vertical;
};

}  // namespace engine
