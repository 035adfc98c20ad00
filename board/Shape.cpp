/*
 * Spawns one copy of the square template per true entry of a ShapeData board and lays the copies
 * out around the item's origin. CreateShape counts the squares, spawns and hides the copies,
 * measures the first one for the grid step, then shows and places them in board order. The static
 * position helpers turn a row and column into a local offset and are shared with
 * GetSquareLocalSpawnPoints, which uses the nominal size instead of a measured one.
 */
#include "board/Shape.hpp"

#include <cstddef>
#include <string>

#include "board/DraggableItem.hpp"
#include "board/GridManager.hpp"
#include "board/ShapeData.hpp"
#include "board/ShapeSquare.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace {

// The renderer's size as the square template lays it out: its own box through the local scales
// from the renderer up to the copy's root (the item's scale left out).
engine::Vector3 TemplateSize(const engine::Renderer& renderer, const engine::Transform& root) {
    engine::Vector3 size = renderer.localBounds().Size();
    // The root's own scale is included, then the walk stops. A box 1 wide under a renderer scale
    // of 0.5 and a root scale of 2 measures 1.
    for (const engine::Transform* t = &renderer.transform(); t; t = t->parent()) {
        const engine::Vector3 s = t->localScale();
        size = {size.x * s.x, size.y * s.y, size.z * s.z};
        if (t == &root) break;
    }
    return size;
}

}  // namespace

void Shape::Inject(engine::Resolver& resolver) {
    _gridManager = resolver.TryResolve<GridManager>();
}

void Shape::OnCreate() {
    _draggableItem = GetComponent<::DraggableItem>();
}

int Shape::GetNumberOfCubes(const ShapeData* shapeData) {
    if (!shapeData) return 0;
    int count = 0;
    // Counts what the rows actually hold, independent of the rows and columns fields.
    for (const ShapeData::Row& row : shapeData->board)
        for (bool square : row.column) count += square ? 1 : 0;
    return count;
}

float Shape::GetXPositionForShapeCube(const ShapeData& shapeData, int column,
                                      engine::Vector3 moveDistance) {
    const int c = shapeData.columns;
    if (c < 2) return 0.0f;
    // Integer division picks the middle column, or the left of the two middle ones. Three columns
    // give offsets -1, 0, 1; four give -1, 0, 1, 2, each times the step.
    const int m = (c - 1) / 2;
    return static_cast<float>(column - m) * moveDistance.x;
}

float Shape::GetYPositionForShapeCube(const ShapeData& shapeData, int row,
                                      engine::Vector3 squareSize) {
    const int r = shapeData.rows;
    // Row 0 is the top row while y grows upward, so the index is flipped. With three rows, row 0
    // lands at +1 step and row 2 at -1; with two rows they land at +1 and 0.
    const int flipped = r - 1 - row;
    const int m = (r - 1) / 2;
    return static_cast<float>(flipped - m) * squareSize.y;
}

float Shape::GetZPositionForShapeCube(const ShapeData& shapeData, int row,
                                      engine::Vector3 squareSize) {
    // On the XZ plane the rows run along z, yet the step is still squareSize.y, so callers must
    // put the row step there.
    return GetYPositionForShapeCube(shapeData, row, squareSize);
}

engine::Vector3 Shape::GetCubeLocalPosition(const ShapeData& shapeData, int row, int column,
                                            engine::Vector3 squareSize, bool isObjectOnXZPlane) {
    return {GetXPositionForShapeCube(shapeData, column, squareSize),
            isObjectOnXZPlane ? 0.0f : GetYPositionForShapeCube(shapeData, row, squareSize),
            isObjectOnXZPlane ? GetZPositionForShapeCube(shapeData, row, squareSize) : 0.0f};
}

std::vector<engine::Vector3> Shape::GetSquareLocalSpawnPoints(const ShapeData* shapeData,
                                                              bool isObjectOnXZPlane) const {
    std::vector<engine::Vector3> points;
    if (!shapeData) return points;
    // The defaults give a step of 0.485 + 0.1 = 0.585 in both directions.
    const engine::Vector3 squareSize{size + spacing, size + spacing, size};
    for (int row = 0; row < shapeData->rows; ++row)
        for (int col = 0; col < shapeData->columns; ++col)
            if (shapeData->At(row, col))
                points.push_back(
                    GetCubeLocalPosition(*shapeData, row, col, squareSize, isObjectOnXZPlane));
    return points;
}

void Shape::PrintShapeToConsole(const ShapeData* shapeData) {
    engine::Log::Info("Design Shape started");
    if (shapeData) {
        for (int row = 0; row < shapeData->rows; ++row) {
            std::string line;
            for (int col = 0; col < shapeData->columns; ++col)
                line += shapeData->At(row, col) ? "[X]" : "[ ]";
            engine::Log::Info(line);
        }
    }
    engine::Log::Info("Design Shape ends");
}

void Shape::CreateShape(const ShapeData* shapeData, int childIndex) {
    // Squares already registered mean the shape is built; going on would register them a second
    // time.
    if (!_activeShapeSquares.empty()) return;
    const std::size_t n = static_cast<std::size_t>(GetNumberOfCubes(shapeData));
    if (n > 0 && !squarePrefab) {
        engine::Log::Error("Shape on '" + sceneObject().name() + "' has no square template.");
        return;
    }
    // Copies left from a call that stopped halfway count toward n, so a later call spawns only the
    // remainder.
    for (int k = 0; _currentShape.size() < n; ++k) {
        engine::SceneObject* copy = engine::Spawn(*squarePrefab, &transform());
        if (!copy) return;
        copy->SetName("ShapeSquare_" + std::to_string(k));
        engine::Transform& t = copy->transform();
        // A copy shows exactly one of its looks. With an index out of range the error is logged,
        // but the copy is kept with its looks as the template has them.
        if (childIndex >= 0 && childIndex < t.childCount()) {
            for (int i = 0; i < t.childCount(); ++i) t.GetChild(i)->sceneObject().SetActive(false);
            t.GetChild(childIndex)->sceneObject().SetActive(true);
        } else {
            engine::Log::Error("Child index is out of range for newShapeSquare.");
        }
        _currentShape.emplace_back(copy);
    }
    // All copies start hidden, so one that the layout below does not reach stays invisible.
    for (const auto& ref : _currentShape) {
        if (engine::SceneObject* copy = ref.Get()) {
            copy->transform().SetPosition(engine::Vector3::zero());
            copy->SetActive(false);
        }
    }
    // From here on shapeData is not null and _currentShape is not empty, because a null shape
    // counts as zero squares.
    if (n == 0) return;

    // Spacing alone is the step when the first copy has no renderer to measure. Otherwise a square
    // 0.5 wide with a spacing of 0.1 gives a step of 0.6.
    engine::Vector3 squareSize{spacing, spacing, 0.0f};
    if (engine::SceneObject* first = _currentShape.front().Get()) {
        if (const auto* renderer = first->GetComponentInChildren<engine::Renderer>(true)) {
            const engine::Vector3 b = TemplateSize(*renderer, first->transform());
            squareSize = {b.x + spacing, b.y + spacing, b.z};
        }
    }

    std::size_t k = 0;
    for (int row = 0; row < shapeData->rows; ++row) {
        for (int col = 0; col < shapeData->columns; ++col) {
            // Row by row is also the order of GetSquareLocalSpawnPoints, so both lists number the
            // squares alike. The check on k stops the walk from reading past the copies.
            if (!shapeData->At(row, col) || k >= _currentShape.size()) continue;
            engine::SceneObject* copy = _currentShape[k++].Get();
            if (!copy) continue;
            copy->SetActive(true);
            copy->transform().SetLocalPosition(
                GetCubeLocalPosition(*shapeData, row, col, squareSize, false));
            if (auto* square = copy->GetComponent<ShapeSquare>())
                _activeShapeSquares.emplace_back(square);
        }
    }

    // The match is on each sprite's own object name. A sprite on a copy's root qualifies through
    // the name ShapeSquare_k; one on a child needs "Square" in the child's name.
    if (doColor) {
        std::vector<engine::SpriteRenderer*> sprites;
        GetComponentsInChildren(sprites, true);
        for (engine::SpriteRenderer* sprite : sprites)
            if (sprite->sceneObject().name().find("Square") != std::string::npos)
                sprite->color = color;
    }
}
