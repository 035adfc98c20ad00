#pragma once

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    // Applies the layouts of the rectangle and everything below it now, parents before children
    // (a size fitter before the group on its object), and brings their transforms up to date.
    static void ForceRebuild(RectTransform& rect);
};

}  // namespace engine
