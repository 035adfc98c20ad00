#pragma once

namespace engine {

class RectTransform;

// The sizes a layout reads from one object along one axis.
struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

class LayoutUtility {
public:
    // From the object's enabled layout group (what its children need), else its image's sprite
    // size (preferred only), else 0; an enabled LayoutElement overrides each size it sets. The
    // preferred size is never below the minimum. Axis 0 is the width, 1 the height.
    static LayoutSizes GetSizes(const RectTransform& rect, int axis);
    static float GetMinSize(const RectTransform& rect, int axis) {
        return GetSizes(rect, axis).min;
    }
    static float GetPreferredSize(const RectTransform& rect, int axis) {
        return GetSizes(rect, axis).preferred;
    }
    static float GetFlexibleSize(const RectTransform& rect, int axis) {
        return GetSizes(rect, axis).flexible;
    }
    // Whether a layout group skips this object (an enabled LayoutElement with ignoreLayout).
    static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace engine
