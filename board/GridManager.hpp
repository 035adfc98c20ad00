#pragma once

#include <cstdint>
#include <vector>

#include "board/CellType.hpp"
#include "board/GridCell.hpp"
#include "board/GridDimension.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Bounds.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/TweenHandle.hpp"

class DraggableItem;
class LevelLayout;
class ShapeData;

// The battle scene's placement grid: it generates the cells from the level layout when it
// starts and owns them, answers queries by coordinate, finds where a shape fits, gives the
// positions just outside its edges, shakes the items a dragged item could merge with, and turns
// blocked cells into usable ones when a grid-cell item is placed on them.
class GridManager : public engine::Component {
public:
    static constexpr const char* kDragSurfaceName = "DraggingAreaTileCollider";

    const ::LevelLayout* levelLayout = nullptr;
    // Its root carries a GridCell.
    const engine::ObjectTemplate* gridCellPrefab = nullptr;
    float cellSpacing = 2.0f;
    // How far items float in front of (XY) or above (XZ) the cells.
    float gridPlacementOffset = 0.25f;
    float mergableShakeIntensity = 15.0f;
    float mergableShakeDuration = 0.5f;
    float mergableShakeDelay = 1.0f;
    ::GridDimension gridDimension = ::GridDimension::XY;
    // Its root carries a ShapeSquare; copied into every pre-filled cell.
    const engine::ObjectTemplate* prefilledSquarePrefab = nullptr;
    bool GenerateTileColliderOnStart = false;
    engine::Vector3 colliderPosition{0.0f, 0.0f, -24.0f};
    engine::Vector3 colliderSize{1.0f, 1.0f, 1.0f};
    // The physics layer of the drag surface.
    int draggableLayer = 9;

    engine::Event<> OnGridGenerated;

    void OnStart() override;

    void GenerateTileCollider();
    void GenerateGrid();
    void SetActive(bool isActive);
    // The box around the centres of the cells (usable ones only, unless told otherwise).
    engine::Bounds GetGridBounds(bool includeBlocked) const;
    // The cell at x = row, y = col; null outside the grid.
    GridCell* GetCellAtGridPosition(int row, int col) const;
    // The same with the coordinate truncated toward zero.
    GridCell* GetGridCellUsingCoordinate(engine::Vector2 coordinate) const;
    // Where an item stands one step outside the grid's edge, next to the cell it names (x = -1,
    // y = -1, x = width or y = height); zero for any other coordinate or a missing neighbour.
    engine::Vector3 GetPlacementPositionByCoordinate(engine::Vector2 coordinate) const;

    // The first start position (x outer, y inner) where the shape fits; (0, 0) and false when
    // there is none.
    bool TryGetShapeStartPosition(const ShapeData* shape, Vector2Int& startPosition) const;
    // Every square lands on a usable cell of the grid: inside, unblocked, accepting and free.
    bool CanPlaceCellsAtPosition(const ShapeData* shape, int startX, int startZ) const;
    // The same scan over blocked cells (where a grid-cell item can unlock cells).
    bool TryGetShapeStartPositionOnBlocked(const ShapeData* shape, Vector2Int& startPosition) const;
    bool CanPlaceCellsAtPositionOnBlocked(const ShapeData* shape, int startX, int startZ) const;
    // No square lands outside the grid, on a blocked cell or on an occupied one.
    bool CanPlaceShapeAtPosition(const ShapeData* shape, int startX, int startZ) const;

    void HighlightMeargableCells(DraggableItem* item);
    void ResetMergableCells();
    void ResetAllCellsHighlight();
    void ShowInactiveCells();
    void HideInactiveCells();
    void ActivateGridCell(const GridCellList& gridCells);
    void UpdateGridCellsStatus();
    void ResetAllData();

    const ::LevelLayout* LevelLayout() const { return levelLayout; }
    ::GridDimension GridDimension() const { return gridDimension; }
    const GridCellList& ActiveGridCells() const { return _activeGridCells; }
    const GridCellList& InActiveGridCells() const { return _inActiveGridCells; }
    float GridPlacementOffset() const { return gridPlacementOffset; }
    // The lift off the board for items placed on it.
    engine::Vector3 PlacementOffsetVector() const;
    int gridWidth() const { return _width; }
    int gridHeight() const { return _height; }
    // Whether a grid has been generated (and not reset).
    bool HasGrid() const { return _generated; }
    // Every cell, x outer and y inner.
    const GridCellList& AllCells() const { return _gridCells2D; }

private:
    // One step between neighbouring cells along x and along the rows (template scale + spacing).
    engine::Vector3 Pitch() const;
    engine::Bounds MeasureGridBounds(bool includeBlocked) const;

    // What the cells' bounds are made of, as read when they were last measured: each cell, its
    // blocked state, its local position and its parent (a cell's own scale and turn leave its
    // place alone: lit cells pulse), and the change count of every transform above the cells
    // (when they all share one parent). While every reading is the same, a fresh measure would
    // give the same bounds, so the kept ones are returned.
    struct CellReading {
        const GridCell* cell = nullptr;
        const engine::Transform* transform = nullptr;  // the cell's own, while it lives
        const engine::Transform* parent = nullptr;
        engine::Vector3 localPosition;
        bool blocked = false;
    };
    struct ParentReading {
        const engine::Transform* transform = nullptr;
        std::uint32_t changes = 0;
    };
    bool BoundsReadingsHold() const;
    void TakeBoundsReadings() const;
    mutable std::vector<CellReading> _boundsCells;
    mutable std::vector<ParentReading> _boundsParents;
    // The cells have parents of their own: the readings cannot cover them, so every ask measures.
    mutable bool _cellsShareParent = false;
    mutable bool _readingsTaken = false;
    // [includeBlocked]
    mutable engine::Bounds _keptBounds[2]{};
    mutable bool _boundsKept[2] = {false, false};

    GridCellList _gridCells2D;  // [x * height + y]
    int _width = 0;
    int _height = 0;
    bool _generated = false;
    engine::Vector3 _cellScale = engine::Vector3::one();
    GridCellList _activeGridCells;
    GridCellList _inActiveGridCells;
    std::vector<engine::TweenSequence> _mergableAnimationSequences;
};
