#pragma once

#include <cstdint>

#include "engine/math/Vector3.hpp"

// The plane the board lies in (stored as 32-bit integers).
//
// Every board position — cells, the edge positions beside the grid, the items' lift and the bag
// background — is taken in this one plane: columns run along world +x, rows run down the plane
// (world -y on XY, world -z on XZ), and items float off the plane along its normal (world -z,
// towards the camera, on XY; world +y on XZ). The helpers below are the only place that maps
// board axes to world axes.
enum class GridDimension : std::int32_t {
    XY = 0,
    XZ = 1,
};

// A whole-number grid coordinate: x the column from the left, y the row from the top.
struct Vector2Int {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const Vector2Int&) const = default;
};

namespace BoardPlane {

// One row further down the board.
constexpr engine::Vector3 RowStep(GridDimension dimension) {
    return dimension == GridDimension::XZ ? engine::Vector3{0.0f, 0.0f, -1.0f}
                                          : engine::Vector3{0.0f, -1.0f, 0.0f};
}

// Off the board, towards the viewer.
constexpr engine::Vector3 Lift(GridDimension dimension) {
    return dimension == GridDimension::XZ ? engine::Vector3{0.0f, 1.0f, 0.0f}
                                          : engine::Vector3{0.0f, 0.0f, -1.0f};
}

// The world coordinate along the rows (y on XY, z on XZ).
constexpr float Along(engine::Vector3 v, GridDimension dimension) {
    return dimension == GridDimension::XZ ? v.z : v.y;
}

// `v` with its coordinate along the rows replaced.
constexpr engine::Vector3 WithAlong(engine::Vector3 v, float along, GridDimension dimension) {
    if (dimension == GridDimension::XZ)
        v.z = along;
    else
        v.y = along;
    return v;
}

}  // namespace BoardPlane
