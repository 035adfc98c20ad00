/*
 * Builds the board from the level layout and then answers questions about it. GenerateGrid fills
 * _gridCells2D, the flat array that lookups and scans read, and sorts cells into the active and
 * inactive lists. Coordinate queries end in GetCellAtGridPosition, which gives null outside the
 * grid, so the shape tests treat the edge like an unusable cell. ActivateGridCell changes cell
 * types and then has both lists rebuilt. GetGridBounds keeps its last results and compares stored
 * readings with the cells before reusing them.
 */
#include "board/GridManager.hpp"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "board/DraggableItem.hpp"
#include "board/LevelLayout.hpp"
#include "board/ShapeData.hpp"
#include "board/ShapeSquare.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/tween/Tween.hpp"

namespace {

// Calls f(row, col) for every square of the shape, in board order, until f answers false.
template <class F>
bool EverySquare(const ShapeData& shape, F&& f) {
    // Holes in the shape's rectangle are skipped, so whatever lies under them does not matter. A
    // shape without a single filled square passes every test.
    for (int row = 0; row < shape.rows; ++row)
        for (int col = 0; col < shape.columns; ++col)
            if (shape.At(row, col) && !f(row, col)) return false;
    return true;
}

}  // namespace

void GridManager::OnStart() {
    if (GenerateTileColliderOnStart) GenerateTileCollider();
    GenerateGrid();
}

void GridManager::GenerateTileCollider() {
    engine::SceneObject& surface = sceneObject().CreateChild(kDragSurfaceName);
    auto& box = surface.AddComponent<engine::BoxCollider>();
    box.size = colliderSize;
    // The XZ board needs the quarter turn about x: it lays the box's x-y face flat, so
    // colliderSize means the same on both planes, with z as the thickness.
    surface.transform().SetRotation(gridDimension == ::GridDimension::XZ
                                        ? engine::Quaternion::Euler(90.0f, 0.0f, 0.0f)
                                        : engine::Quaternion::Identity());
    surface.SetLayer(draggableLayer);
    surface.transform().SetPosition(colliderPosition);
}

engine::Vector3 GridManager::Pitch() const {
    // The y part is the step along the rows on either plane, so callers have to map it to a world
    // axis themselves. Until a grid is generated the scale counts as 1.
    return {_cellScale.x + cellSpacing, _cellScale.y + cellSpacing, 0.0f};
}

engine::Vector3 GridManager::PlacementOffsetVector() const {
    return BoardPlane::Lift(gridDimension) * gridPlacementOffset;
}

void GridManager::GenerateGrid() {
    // The flag is set only after the checks below have passed, so a call that failed for want of a
    // layout or template can be repeated once they are assigned.
    if (_generated) {
        engine::Log::Warning("The grid is generated once; GenerateGrid is ignored.");
        return;
    }
    if (!levelLayout || !gridCellPrefab) {
        engine::Log::Error("GridManager needs a level layout and a cell template to generate.");
        return;
    }
    // A negative size becomes 0 here; cast to size_t as it is, it would turn into a huge cell
    // count.
    const int width = levelLayout->gridWidth > 0 ? levelLayout->gridWidth : 0;
    const int height = levelLayout->gridHeight > 0 ? levelLayout->gridHeight : 0;
    _width = width;
    _height = height;
    // Every slot starts out empty, so a cell that fails to spawn below simply reads as null later.
    _gridCells2D.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), {});
    _activeGridCells.clear();
    _inActiveGridCells.clear();
    _generated = true;

    // Cells are laid out around the manager's position as it is now; they are its children.
    const engine::Vector3 origin = transform().position();
    float halfW = 0.0f;
    float halfH = 0.0f;
    int n = 0;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            engine::SceneObject* object = engine::Spawn(
                *gridCellPrefab, origin, engine::Quaternion::Identity(), &transform());
            if (!object) continue;
            // n stays 0 until an object has been spawned, so a failed first spawn only passes this
            // step on to the next one.
            if (n == 0) {
                // Every cell is a copy of one template: the first tells its scale.
                _cellScale = object->transform().localScale();
                // The gap after the last cell is taken off again: 3 columns of scale 1 with
                // spacing 2 span (1 + 2) * 3 - 2 = 7, so halfW is 3.5.
                halfW = ((_cellScale.x + cellSpacing) * width - cellSpacing) / 2.0f;
                halfH = ((_cellScale.y + cellSpacing) * height - cellSpacing) / 2.0f;
            }
            const float dx = (_cellScale.x + cellSpacing) * x;
            // Negative because y counts rows from the top while the world axis along the rows
            // points up the board. With scale 1 and spacing 2, row 2 lies at -6.
            const float dr = -(_cellScale.y + cellSpacing) * y;
            engine::Vector3 world;
            engine::Vector3 offset;
            if (gridDimension == ::GridDimension::XZ) {
                world = {origin.x - halfW + dx, origin.y, origin.z + halfH + dr};
                offset = {dx, 0.0f, dr};
            } else {
                world = {origin.x - halfW + dx, origin.y + halfH + dr, origin.z};
                offset = {dx, dr, 0.0f};
            }
            object->transform().SetPosition(world);
            // On XZ the cells keep the identity rotation they were spawned with.
            if (gridDimension == ::GridDimension::XY)
                object->transform().SetRotation(engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
            object->SetName(std::to_string(n) + "_GridCell_" + std::to_string(x) + "x" +
                            std::to_string(y));

            GridCell* cell = object->GetComponent<GridCell>();
            if (!cell) {
                engine::Log::Error("The grid's cell template has no GridCell.");
                engine::Destroy(object);
                // The number is used up although the cell is dropped, so the cells after it keep
                // numbers that match their place. It also keeps the scale from being read again.
                ++n;
                continue;
            }
            const ::CellType cellType = levelLayout->CellAt(x, y);
            cell->Initialize(n, offset, cellType, {static_cast<float>(x), static_cast<float>(y)},
                             {x, y});
            // Columns are stored one after another, so the stride is the height: with height 3,
            // cell (2, 1) goes to slot 2 * 3 + 1 = 7. GetCellAtGridPosition relies on the same
            // formula.
            _gridCells2D[static_cast<std::size_t>(x) * height + y] = cell;
            ++n;

            // Locked cells stay visible and join neither list here; None and Prefilled cells are
            // listed as inactive and hidden.
            switch (cellType) {
                case ::CellType::EmptyCell:
                    _activeGridCells.emplace_back(cell);
                    break;
                case ::CellType::None:
                case ::CellType::Prefilled:
                    _inActiveGridCells.emplace_back(cell);
                    if (cellType == ::CellType::Prefilled && prefilledSquarePrefab) {
                        // A Prefilled cell is not blocked by Initialize; it is the square stored
                        // in occupyingShape that keeps other items off it. As a child of the cell,
                        // the square is hidden and shown along with it.
                        engine::SceneObject* square =
                            engine::Spawn(*prefilledSquarePrefab, world,
                                          engine::Quaternion::Identity(), &object->transform());
                        if (square) {
                            square->SetActive(true);
                            square->transform().SetPosition(world);
                            cell->occupyingShape = square->GetComponent<ShapeSquare>();
                        }
                    }
                    object->SetActive(false);
                    break;
                case ::CellType::Locked:
                    break;
            }
        }
    }
    // Raised last, when the array and both lists are complete, so listeners can already query the
    // grid.
    OnGridGenerated.Raise();
}

void GridManager::SetActive(bool isActive) {
    for (const auto& cell : _gridCells2D)
        if (cell) cell->SetActive(isActive);
}

engine::Bounds GridManager::GetGridBounds(bool includeBlocked) const {
    if (!BoundsReadingsHold()) {
        TakeBoundsReadings();
        // Both results go together, because one set of readings vouches for the bounds with and
        // without blocked cells. Each is then measured only when asked for.
        _boundsKept[0] = _boundsKept[1] = false;
    }
    const std::size_t which = includeBlocked ? 1 : 0;
    if (!_boundsKept[which]) {
        _keptBounds[which] = MeasureGridBounds(includeBlocked);
        // Cells under different parents: the readings do not cover what moves them.
        _boundsKept[which] = _cellsShareParent;
    }
    return _keptBounds[which];
}

bool GridManager::BoundsReadingsHold() const {
    // The size test guards the loop below, which walks both arrays with one index.
    if (!_readingsTaken || !_cellsShareParent || _boundsCells.size() != _gridCells2D.size())
        return false;
    for (std::size_t i = 0; i < _gridCells2D.size(); ++i) {
        const GridCell* cell = _gridCells2D[i].Get();
        const CellReading& reading = _boundsCells[i];
        // This comparison has to come first: the stored transform pointer is followed only once
        // the slot is known to hold the same living cell.
        if (cell != reading.cell) return false;
        if (!cell) continue;
        const engine::Transform& transform = *reading.transform;
        const engine::Vector3 local = transform.localPosition();
        if (transform.parent() != reading.parent ||
            std::memcmp(&local, &reading.localPosition, sizeof local) != 0 ||
            cell->IsBlocked() != reading.blocked)
            return false;
    }
    // Walks the stored ancestors from the cells' parent upwards. Each must still be the parent of
    // the one before and have the same change count, which catches moves of the whole board as
    // well as re-parenting.
    const engine::Transform* expected =
        _boundsParents.empty() ? nullptr : _boundsParents[0].transform;
    for (const ParentReading& reading : _boundsParents) {
        const engine::Transform* transform = reading.transform;
        if (transform != expected || transform->changes() != reading.changes) return false;
        expected = transform->parent();
    }
    // The chain must end where it ended before; an ancestor added above the old root leaves a
    // parent here. For cells without a parent the list is empty and this holds at once.
    return expected == nullptr;
}

void GridManager::TakeBoundsReadings() const {
    _readingsTaken = true;
    _boundsCells.resize(_gridCells2D.size());
    _boundsParents.clear();
    _cellsShareParent = true;
    const engine::Transform* shared = nullptr;
    bool first = true;
    for (std::size_t i = 0; i < _gridCells2D.size(); ++i) {
        const GridCell* cell = _gridCells2D[i].Get();
        CellReading& reading = _boundsCells[i];
        // The vector is reused between calls, so the old reading is wiped; otherwise an empty slot
        // would keep pointers to a cell that is gone.
        reading = CellReading{};
        reading.cell = cell;
        if (!cell) continue;
        const engine::Transform& transform = cell->transform();
        reading.transform = &transform;
        reading.parent = transform.parent();
        reading.localPosition = transform.localPosition();
        reading.blocked = cell->IsBlocked();
        if (first) {
            shared = transform.parent();
            first = false;
        } else if (transform.parent() != shared) {
            _cellsShareParent = false;
        }
    }
    // Without a common parent there is no single chain to record, and BoundsReadingsHold answers
    // false from then on until new readings find one.
    if (!_cellsShareParent) return;
    for (const engine::Transform* t = shared; t; t = t->parent())
        _boundsParents.push_back({t, t->changes()});
}

engine::Bounds GridManager::MeasureGridBounds(bool includeBlocked) const {
    engine::Bounds bounds{};
    bool first = true;
    for (const auto& ref : _gridCells2D) {
        const GridCell* cell = ref.Get();
        if (!cell || (cell->IsBlocked() && !includeBlocked)) continue;
        const engine::Vector3 p = cell->transform().position();
        if (first) {
            // The box starts at the first cell with no size; starting from the default box would
            // pull the world origin in. Only centres count, so a single cell gives a zero-sized
            // box, and no matching cell gives the default one.
            bounds = engine::Bounds{p, engine::Vector3::zero()};
            first = false;
        } else {
            bounds.Encapsulate(p);
        }
    }
    return bounds;
}

GridCell* GridManager::GetCellAtGridPosition(int row, int col) const {
    // Despite its name, row is the x coordinate and is held against the width, and col is y, held
    // against the height. Callers must pass x first.
    if (row < 0 || col < 0 || row >= _width || col >= _height) return nullptr;
    return _gridCells2D[static_cast<std::size_t>(row) * _height + col].Get();
}

GridCell* GridManager::GetGridCellUsingCoordinate(engine::Vector2 coordinate) const {
    // NaN and infinity have to be caught before the cast, since converting them to int is
    // undefined.
    if (!std::isfinite(coordinate.x) || !std::isfinite(coordinate.y)) return nullptr;
    // Beyond the int range it is off the grid either way.
    if (std::fabs(coordinate.x) > 1e9f || std::fabs(coordinate.y) > 1e9f) return nullptr;
    // Truncation makes 2.9 column 2, and also makes -0.5 column 0 rather than off the grid.
    return GetCellAtGridPosition(static_cast<int>(coordinate.x), static_cast<int>(coordinate.y));
}

engine::Vector3 GridManager::GetPlacementPositionByCoordinate(engine::Vector2 c) const {
    const engine::Vector3 e = PlacementOffsetVector();
    const engine::Vector3 pitch = Pitch();
    const engine::Vector3 rowStep = BoardPlane::RowStep(gridDimension) * pitch.y;
    const float w = static_cast<float>(_width);
    const float h = static_cast<float>(_height);
    const auto beside = [&](float x, float y, engine::Vector3 step) {
        // The neighbour lookup also covers the corners: (-1, -1) takes the x branch, asks for cell
        // (0, -1), finds none and yields zero.
        const GridCell* neighbour = GetGridCellUsingCoordinate({x, y});
        if (!neighbour) return engine::Vector3::zero();
        return neighbour->transform().position() + step + e;
    };
    // The comparisons are exact, so only whole coordinates exactly one step outside match. On a
    // grid 4 wide, x = 4 gives the place one pitch to the right of column 3.
    if (c.x == -1.0f) return beside(0.0f, c.y, {-pitch.x, 0.0f, 0.0f});
    // rowStep points down the board, so subtracting it goes above the top row.
    if (c.y == -1.0f) return beside(c.x, 0.0f, -rowStep);
    if (c.x == w) return beside(w - 1.0f, c.y, {pitch.x, 0.0f, 0.0f});
    if (c.y == h) return beside(c.x, h - 1.0f, rowStep);
    return engine::Vector3::zero();
}

bool GridManager::CanPlaceCellsAtPosition(const ShapeData* shape, int startX, int startZ) const {
    if (!shape) return false;
    return EverySquare(*shape, [&](int row, int col) {
        // The shape's columns run along x and its rows along y, hence the crossed order of row and
        // col.
        const GridCell* cell = GetCellAtGridPosition(startX + col, startZ + row);
        return cell && !cell->IsBlocked() && cell->CanReceive() && cell->IsEmpty();
    });
}

bool GridManager::TryGetShapeStartPosition(const ShapeData* shape,
                                           Vector2Int& startPosition) const {
    startPosition = {0, 0};
    if (!shape) return false;
    // The limit keeps the shape's rectangle inside the grid: width 4 and 2 columns try x = 0 to 2.
    // A shape wider than the grid makes it negative, and the loop never runs.
    for (int x = 0; x <= _width - shape->columns; ++x) {
        for (int y = 0; y <= _height - shape->rows; ++y) {
            const GridCell* cell = GetCellAtGridPosition(x, y);
            engine::Log::Info(std::string("checking gridcell: ") +
                              (cell ? cell->sceneObject().name() : std::string()));
            if (cell && !cell->IsBlocked() && CanPlaceCellsAtPosition(shape, x, y)) {
                startPosition = {x, y};
                return true;
            }
        }
    }
    engine::Log::Info("no valid position is found");
    return false;
}

bool GridManager::CanPlaceCellsAtPositionOnBlocked(const ShapeData* shape, int startX,
                                                   int startZ) const {
    if (!shape) return false;
    return EverySquare(*shape, [&](int row, int col) {
        const GridCell* cell = GetCellAtGridPosition(startX + col, startZ + row);
        // Only the blocked flag is asked for; whether the cell accepts items or holds one plays no
        // part.
        return cell && cell->IsBlocked();
    });
}

bool GridManager::TryGetShapeStartPositionOnBlocked(const ShapeData* shape,
                                                    Vector2Int& startPosition) const {
    startPosition = {0, 0};
    if (!shape) return false;
    for (int x = 0; x <= _width - shape->columns; ++x) {
        for (int y = 0; y <= _height - shape->rows; ++y) {
            if (CanPlaceCellsAtPositionOnBlocked(shape, x, y)) {
                startPosition = {x, y};
                return true;
            }
        }
    }
    return false;
}

bool GridManager::CanPlaceShapeAtPosition(const ShapeData* shape, int startX, int startZ) const {
    if (!shape) return false;
    return EverySquare(*shape, [&](int row, int col) {
        const GridCell* cell = GetCellAtGridPosition(startX + col, startZ + row);
        // Unlike CanPlaceCellsAtPosition, this ignores CanReceive, so cells that currently refuse
        // items still count.
        return cell && !cell->IsBlocked() && cell->IsEmpty();
    });
}

void GridManager::HighlightMeargableCells(DraggableItem* item) {
    // The old shakes must go first, and this happens for a null item too, so passing null just
    // ends them.
    ResetMergableCells();
    if (!item) return;
    for (const auto& ref : _gridCells2D) {
        const GridCell* cell = ref.Get();
        if (!cell || cell->IsEmpty() || cell->IsBlocked()) continue;
        // IsEmpty was ruled out above, so there is a square to ask for its item.
        DraggableItem* owner = cell->OccupyingShape()->DraggableItem();
        if (!owner || !item->CanMergeWith(owner)) continue;
        engine::Transform* body = owner->meargableShakeBody.Get();
        if (!body) continue;
        engine::TweenSequence sequence =
            engine::Tween::Sequence()
                .Append(engine::Tween::ShakeRotation(
                    *body, mergableShakeDuration,
                    engine::Vector3{0.0f, 0.0f, mergableShakeIntensity}, 100, 90.0f, true))
                .SetDelay(mergableShakeDelay)
                .SetLoops(-1, engine::LoopType::Restart)
                .SetOwner(*body);
        // The shake repeats without end, so its handle is kept for ResetMergableCells to kill.
        _mergableAnimationSequences.push_back(sequence);
    }
}

void GridManager::ResetMergableCells() {
    // The shakes are killed before the rotations are reset, or they would go on turning the bodies
    // afterwards.
    for (const engine::TweenSequence& sequence : _mergableAnimationSequences) sequence.Kill();
    _mergableAnimationSequences.clear();
    for (const auto& ref : _gridCells2D) {
        const GridCell* cell = ref.Get();
        if (!cell || cell->IsEmpty() || cell->IsBlocked()) continue;
        const DraggableItem* owner = cell->OccupyingShape()->DraggableItem();
        if (!owner) continue;
        // A killed shake leaves its body at whatever angle it had reached, so it is set upright
        // here. This applies to the body of every item on an unblocked cell, shaken or not.
        if (engine::Transform* body = owner->meargableShakeBody.Get())
            body->SetLocalRotation(engine::Quaternion::Identity());
    }
}

void GridManager::ResetAllCellsHighlight() {
    for (const auto& cell : _gridCells2D)
        if (cell) cell->HideHighlight();
}

void GridManager::ShowInactiveCells() {
    for (const auto& ref : _inActiveGridCells) {
        GridCell* cell = ref.Get();
        if (!cell) continue;
        // Generation switched these objects off, so the preview colour alone would not be seen.
        cell->sceneObject().SetActive(true);
        cell->ShowCellPreviewHighLight();
    }
}

void GridManager::HideInactiveCells() {
    for (const auto& ref : _inActiveGridCells) {
        GridCell* cell = ref.Get();
        if (!cell) continue;
        cell->sceneObject().SetActive(false);
        cell->HideHighlight();
    }
}

void GridManager::ActivateGridCell(const GridCellList& gridCells) {
    for (const auto& ref : gridCells) {
        GridCell* cell = ref.Get();
        if (!cell) continue;
        cell->sceneObject().SetActive(true);
        // This also clears the blocked flag and paints the normal look, so the cell can take
        // ordinary items as long as it is free and accepting.
        cell->ChangeCellType(::CellType::EmptyCell);
    }
    // Rebuilt once, after the loop, since it clears both lists: the caller may have passed the
    // inactive list itself.
    UpdateGridCellsStatus();
}

void GridManager::UpdateGridCellsStatus() {
    _activeGridCells.clear();
    _inActiveGridCells.clear();
    for (const auto& ref : _gridCells2D) {
        GridCell* cell = ref.Get();
        if (!cell) continue;
        // The type alone decides, not the blocked flag or an item on the cell. After a type change
        // made elsewhere, the lists are out of date until this runs.
        if (cell->CellType() == ::CellType::EmptyCell)
            _activeGridCells.emplace_back(cell);
        else
            _inActiveGridCells.emplace_back(cell);
    }
}

void GridManager::ResetAllData() {
    if (!_generated) {
        engine::Log::Warning("Grid Cell list is null");
        return;
    }
    if (_width == 0 || _height == 0) {
        engine::Log::Warning("Dimension zero");
        return;
    }
    for (auto& ref : _gridCells2D) {
        if (GridCell* cell = ref.Get()) engine::Destroy(&cell->sceneObject());
        // Slots are emptied but not removed, so the array still matches the width and height, and
        // lookups inside the grid return null.
        ref.Reset();
    }
    _activeGridCells.clear();
    _inActiveGridCells.clear();
}
