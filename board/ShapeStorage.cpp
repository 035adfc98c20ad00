/*
 * Filters the shape list down to those the grid can still place and draws one of them at random.
 */
#include "board/ShapeStorage.hpp"

#include <cstddef>

#include "board/GridManager.hpp"
#include "engine/core/Random.hpp"
#include "engine/di/Resolver.hpp"

void ShapeStorage::Inject(engine::Resolver& resolver) {
    _gridManager = resolver.Resolve<GridManager>();
}

const ShapeData* ShapeStorage::RequestForNewGridShape() {
    // Reset first, so a failed request does not leave the previous pick behind.
    possibleShapeData = nullptr;
    const GridManager* grid = _gridManager.Get();
    if (!grid) return nullptr;
    std::vector<const ShapeData*> fitting;
    for (const ShapeData* shape : shapeDataList) {
        Vector2Int start;
        if (shape && grid->TryGetShapeStartPosition(shape, start)) fitting.push_back(shape);
    }
    if (fitting.empty()) return nullptr;
    // The upper bound is exclusive: three fitting shapes give index 0, 1 or 2.
    possibleShapeData = fitting[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(fitting.size())))];
    return possibleShapeData;
}
