#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/physics/LayerMask.hpp"

class DraggableItem;
class GridCell;

// One square of an item's shape: it finds the grid cell or the item beneath it by physics rays.
class ShapeSquare : public engine::Component {
public:
    static constexpr float kRayLength = 1000.0f;

    // The layers of the grid cells.
    engine::LayerMask layerMask = engine::LayerMask::Everything();
    // The layers of the items, without the grid cells.
    engine::LayerMask layerMaskNoGrid = engine::LayerMask::Everything();

    void OnStart() override;

    // The cell under the square (down on an XZ board, along +z on an XY board), or null.
    GridCell* CastRay() const;
    // The item of the first collider hit along `dir`, or null.
    ::DraggableItem* CastRayForItem(engine::Vector3 dir) const;
    // The first cell among the colliders, of any layer, that an unrotated box centred on the
    // square touches: half extents (boxSize.x / 2, 100, boxSize.z / 2). Null when none.
    GridCell* CastBoxOverlap(engine::Vector3 boxSize) const;

    // The item this square belongs to (found at start, or on first use before that).
    ::DraggableItem* DraggableItem() const;

private:
    mutable engine::Ref<::DraggableItem> _draggableItem;
    mutable bool _looked = false;
};
