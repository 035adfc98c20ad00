#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class SceneObject;
}  // namespace engine
class BagDraggableItem;
class DraggableItem;
class GridManager;
class ShapeData;
class ShapeSquare;

// An item's squares, built once from its item type's shape; square i pairs with placement
// cell i wherever the item is placed.
class Shape : public engine::Component {
public:
    // Its root carries a ShapeSquare; its children are the looks one of which each square shows.
    const engine::ObjectTemplate* squarePrefab = nullptr;
    engine::Ref<::BagDraggableItem> bagItem;
    // Nominal square size, for drawing the item's outline.
    float size = 0.485f;
    // Gap added to the square size when laying out squares.
    float spacing = 0.1f;
    bool doColor = false;
    engine::Color color = engine::Color::white();

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;

    // Builds the squares once; a shape that has squares is left as it is.
    void CreateShape(const ShapeData* shapeData, int childIndex);

    static int GetNumberOfCubes(const ShapeData* shapeData);
    static engine::Vector3 GetCubeLocalPosition(const ShapeData& shapeData, int row, int column,
                                                engine::Vector3 squareSize, bool isObjectOnXZPlane);
    static float GetXPositionForShapeCube(const ShapeData& shapeData, int column,
                                          engine::Vector3 moveDistance);
    static float GetYPositionForShapeCube(const ShapeData& shapeData, int row,
                                          engine::Vector3 squareSize);
    static float GetZPositionForShapeCube(const ShapeData& shapeData, int row,
                                          engine::Vector3 squareSize);
    // The local positions of all squares in board order, at the nominal size plus spacing.
    std::vector<engine::Vector3> GetSquareLocalSpawnPoints(const ShapeData* shapeData,
                                                           bool isObjectOnXZPlane) const;
    static void PrintShapeToConsole(const ShapeData* shapeData);

    const std::vector<engine::Ref<ShapeSquare>>& ActiveShapeSquares() const {
        return _activeShapeSquares;
    }
    float Spacing() const { return spacing; }
    float Size() const { return size; }
    ::BagDraggableItem* BagItem() const { return bagItem.Get(); }
    ::DraggableItem* Draggable() const { return _draggableItem.Get(); }

private:
    GridManager* gridManager() const { return _gridManager.Get(); }

    engine::Ref<GridManager> _gridManager;
    engine::Ref<::DraggableItem> _draggableItem;
    std::vector<engine::Ref<ShapeSquare>> _activeShapeSquares;
    std::vector<engine::Ref<engine::SceneObject>> _currentShape;
};
