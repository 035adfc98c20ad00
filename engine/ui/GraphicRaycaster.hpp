#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/ui/PointerEventData.hpp"

namespace engine {

class Canvas;

// Finds the graphics of its canvas under a screen point. It sits beside a Canvas; graphics of a
// nested canvas without a raycaster of its own belong to this one.
//
// A graphic is hit when it is active and enabled, a raycast target, under shown canvases, not
// under a canvas group that stops blocking raycasts (up to a group that ignores its parents), not
// clipped away by a RectMask above it, facing the viewer (with ignoreReversedGraphics), and its
// own hit test holds (its rectangle contains the point). Transparency does not matter.
//
// Extension point: world objects in front of a camera canvas do not block it yet; a physics ray
// from the canvas camera would go here once cameras and colliders exist.
class GraphicRaycaster : public Component {
public:
    bool ignoreReversedGraphics = true;

    void OnEnable() override;
    void OnDisable() override;

    Canvas* canvas() const;
    // Appends the graphics of this raycaster hit at the data's position, front first.
    void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) const;
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const;

    // Appends the hits under the root canvas, all raycasters or only `only`, unsorted.
    static void CollectHits(Canvas& rootCanvas, const GraphicRaycaster* only, Vector2 screenPoint,
                            std::vector<RaycastResult>& results);
};

}  // namespace engine
