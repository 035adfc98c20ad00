#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class GridManager;
class ShapeData;

// Picks, among its shapes, one that still fits on the grid.
class ShapeStorage : public engine::Component {
public:
    std::vector<const ShapeData*> shapeDataList;
    // The last pick.
    const ShapeData* possibleShapeData = nullptr;

    void Inject(engine::Resolver& resolver) override;

    // A shape drawn evenly among those that fit somewhere; null when none does.
    const ShapeData* RequestForNewGridShape();

private:
    engine::Ref<GridManager> _gridManager;
};
