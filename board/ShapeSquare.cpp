/*
 * Links one square to its surroundings through physics queries from the square's own position.
 * CastRay and CastBoxOverlap look for a grid cell, CastRayForItem for another item, and all three
 * search upward from the collider they hit. The owning item is cached, since CastRay needs its
 * grid dimension to know which way is down.
 */
#include "board/ShapeSquare.hpp"

#include <array>

#include "board/DraggableItem.hpp"
#include "board/GridCell.hpp"
#include "board/GridDimension.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"

void ShapeSquare::OnStart() {
    _draggableItem = GetComponentInParent<::DraggableItem>(true);
    _looked = true;
}

::DraggableItem* ShapeSquare::DraggableItem() const {
    // The flag, not the pointer, marks the search as done, so a square without an item does not
    // search again on each call.
    if (!_looked) {
        _draggableItem = GetComponentInParent<::DraggableItem>(true);
        _looked = true;
    }
    return _draggableItem.Get();
}

GridCell* ShapeSquare::CastRay() const {
    const ::DraggableItem* item = DraggableItem();
    // A square without an item is treated as lying on an XY board.
    const bool xz = item && item->GridDimension() == GridDimension::XZ;
    const engine::Vector3 down =
        xz ? engine::Vector3{0.0f, -1.0f, 0.0f} : engine::Vector3{0.0f, 0.0f, 1.0f};
    const auto hit = engine::Physics::Raycast(transform().position(), down, kRayLength, layerMask);
    if (!hit || !hit->collider) return nullptr;
    return hit->collider->GetComponentInParent<GridCell>(true);
}

GridCell* ShapeSquare::CastBoxOverlap(engine::Vector3 boxSize) const {
    constexpr int kMaxOverlaps = 32;
    std::array<engine::Collider*, kMaxOverlaps> found{};
    // boxSize.y is ignored: a box of 1 by 1 reaches 0.5 to each side in x and z, but 100 up and
    // down.
    const engine::Vector3 halfExtents{boxSize.x / 2.0f, 100.0f, boxSize.z / 2.0f};
    const int count = engine::Physics::OverlapBoxInto(transform().position(), halfExtents, found);
    for (int i = 0; i < count; ++i)
        if (GridCell* cell =
                found[static_cast<std::size_t>(i)]->GetComponentInParent<GridCell>(true))
            return cell;
    return nullptr;
}

::DraggableItem* ShapeSquare::CastRayForItem(engine::Vector3 dir) const {
    // A direction this short cannot be normalised meaningfully.
    if (dir.Magnitude() < 1e-5f) return nullptr;
    const auto hit = engine::Physics::Raycast(transform().position(), dir.Normalized(), kRayLength,
                                              layerMaskNoGrid);
    if (!hit || !hit->collider) return nullptr;
    return hit->collider->GetComponentInParent<::DraggableItem>(true);
}
