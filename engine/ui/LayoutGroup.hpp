#pragma once

#include "engine/core/SceneObject.hpp"
#include "engine/ui/LayoutController.hpp"
#include "engine/ui/LayoutUtility.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

// Padding inside a layout group, in canvas units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Places the active children that have a RectTransform (and do not ignore layout) inside its own
// rectangle, less the padding; what the children do not fill is shared out by childAlignment.
// Placed children are anchored to the top-left of the group (x from the left edge, y down from
// the top edge).
class LayoutGroup : public LayoutController {
public:
    LayoutSetting<RectOffset> padding;
    LayoutSetting<TextAnchor> childAlignment = TextAnchor::UpperLeft;

    int layoutStage() const override { return 1; }
    std::uint64_t LayoutInputs() const override;

    // What the group needs along an axis (0 width, 1 height), as a layout element of its parent.
    virtual LayoutSizes CalculateSizes(int axis) const = 0;

protected:
    // The sizes of a child as this group reads them, for the input digest.
    virtual LayoutSizes ChildSizes(const RectTransform& child, int axis) const = 0;
    virtual void HashSettings(LayoutHash& hash) const = 0;

    int LayoutChildCount() const;
    // Calls f(child, index) for each laid-out child in sibling order.
    template <class F>
    void ForEachLayoutChild(F&& f) const {
        const Transform& own = transform();
        int index = 0;
        for (int i = 0; i < own.childCount(); ++i) {
            SceneObject& object = own.GetChild(i)->sceneObject();
            if (!object.activeInHierarchy()) continue;
            RectTransform* child = object.GetComponent<RectTransform>();
            if (!child || LayoutUtility::IgnoresLayout(*child)) continue;
            f(*child, index++);
        }
    }

    Vector2 ownSize() const;
    float AlignmentOnAxis(int axis) const;
    // Where content of that size (padding excluded) starts on the axis, from the left or top.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    static void SetChildAlongAxis(RectTransform& child, int axis, float position);
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
};

}  // namespace engine
