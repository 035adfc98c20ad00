/*
 * Runs the press, drag and release of one item. A press starts a timer: a release before it fires
 * is a tap, while holding past it starts a drag, which unplaces the item, leaves a placeholder
 * under its parent and then follows the pointer, collecting the cells under the shape's squares at
 * each step. Permission is checked again at each pointer event and in the update; a drag that
 * loses it goes through CancelDrag, which clears the board's visuals and sends the item back.
 * _inDrag marks a drag that needs this clean-up, while _isDragging is the state passed to
 * listeners.
 */
#include "board/DraggableItem.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "board/BagDraggableItem.hpp"
#include "board/GridManager.hpp"
#include "board/InventoryManager.hpp"
#include "board/InventorySignals.hpp"
#include "board/Shape.hpp"
#include "board/ShapeSquare.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/input/Input.hpp"
#include "engine/math/MathUtil.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "framework/audio/HapticManager.hpp"
#include "framework/audio/SoundManager.hpp"
#include "framework/pooling/FloatingImageTextSpawner.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/scenes/GameManager.hpp"

namespace {

// Alpha of the sell cell during a drag, chosen by _wasPlaced: fully opaque when it is set, a
// quarter otherwise.
constexpr float kSellCellShown = 1.0f;
constexpr float kSellCellDimmed = 0.25f;

// Turns an item into the board's plane: a quarter turn about x lays an upright piece flat on an XZ
// board, and an XY board needs no turn.
engine::Quaternion BoardRotation(GridDimension dimension) {
    return dimension == GridDimension::XZ ? engine::Quaternion::Euler(90.0f, 0.0f, 0.0f)
                                          : engine::Quaternion::Identity();
}

}  // namespace

void DraggableItem::Inject(engine::Resolver& resolver) {
    _hapticManager = resolver.Resolve<HapticManager>();
    _soundManager = resolver.Resolve<SoundManager>();
    _gridManager = resolver.Resolve<GridManager>();
    _inventoryManager = resolver.Resolve<InventoryManager>();
    _signalBus = &resolver.signalBus();
    _gameManager = resolver.Resolve<Quarnel::GameManager>();
    _floatingImageTextSpawner = resolver.TryResolve<FloatingImageTextSpawner>();
}

void DraggableItem::OnCreate() {
    _startPosition = transform().position();
    _mainCamera = engine::Camera::main();
    _shape = GetComponent<::Shape>();
    _siblingIndex = transform().GetSiblingIndex();
}

void DraggableItem::OnStart() {
    // Done at start and not at creation because GridDimension asks the injected grid; without a
    // grid it answers XY.
    transform().SetRotation(BoardRotation(GridDimension()));
    if (const GridManager* grid = _gridManager.Get())
        _gridPlacementOffset = grid->PlacementOffsetVector();
}

void DraggableItem::OnUpdate() {
    // Permission can be lost without any pointer event, so it is checked on each update; otherwise
    // the item would hang in mid-drag until the next pointer call.
    if (_inDrag && !InputAllowed()) CancelDrag();
}

void DraggableItem::OnDestroy() {
    // The timer's callback writes to this item and the other tweens move its transform, so they
    // are stopped before the item goes.
    _tapThresholdTween.Kill();
    engine::Tween::KillOn(&transform());
    engine::Tween::KillOn(this);
}

engine::Camera* DraggableItem::MainCamera() {
    // The camera is cached, and looked up again once the reference has become empty.
    if (!_mainCamera) _mainCamera = engine::Camera::main();
    return _mainCamera.Get();
}

bool DraggableItem::InputAllowed() const {
    // A missing game manager does not block input, but a missing inventory does, because it alone
    // can say whether the grid may be changed.
    if (const auto* game = _gameManager.Get(); game && !game->SceneInputAllowed()) return false;
    if (!_allowInteraction) return false;
    const InventoryManager* inventory = _inventoryManager.Get();
    return inventory && inventory->CanModifyGrid();
}

::BagDraggableItem* DraggableItem::BagDraggableItem() const {
    // The bag item known to the shape takes precedence; the component on this object is the
    // fallback.
    if (const ::Shape* shape = _shape.Get())
        if (::BagDraggableItem* bag = shape->BagItem()) return bag;
    return GetComponent<::BagDraggableItem>();
}

const BagItemData* DraggableItem::ItemData() const {
    const ::BagDraggableItem* bag = BagDraggableItem();
    return bag ? bag->itemData : nullptr;
}

bool DraggableItem::IsGridCellItem() const {
    const BagItemData* data = ItemData();
    return gridUseData && data && data->itemType && data->itemType->itemUse == gridUseData;
}

::GridDimension DraggableItem::GridDimension() const {
    const GridManager* grid = _gridManager.Get();
    return grid ? grid->GridDimension() : ::GridDimension::XY;
}

void DraggableItem::SetIsDragging(bool dragging) {
    _isDragging = dragging;
    // Raised on each call, even when the value stays the same: dragging a placed item raises true
    // twice, once from UnplaceItem and once from DragStart.
    OnDraggingStateChanged.Raise(dragging);
}

void DraggableItem::SetStartPositionOfItem(engine::Vector3 position, engine::Vector3 startScale) {
    _startPosition = position;
    _originalScale = startScale;
}

// Gives the point where the pointer's ray meets the grid layer. Without a camera or a hit it gives
// the item's own position, so a pointer off the board does not pull the item towards the world
// origin.
engine::Vector3 DraggableItem::PointerWorldPosition() {
    const engine::Camera* camera = MainCamera();
    if (!camera) return transform().position();
    const engine::Vector2 screen = engine::Input::pointerPosition();
    const engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
    const auto hit =
        engine::Physics::Raycast(ray.origin, ray.direction, engine::kInfinity, gridLayer);
    return hit ? hit->point : transform().position();
}

void DraggableItem::OnWorldPointerDown() {
    if (!InputAllowed()) return;
    _pressed = true;
    _dragInputRecorded = false;
    // A timer left from an earlier press would mark this one as a drag too soon.
    _tapThresholdTween.Kill();
    _tapThresholdTween = engine::Tween::InvokeLater(
        *this, TapThreshold, [](DraggableItem& item) { item._dragInputRecorded = true; }, true);
    // Keeps the grabbed point under the pointer. With the item at x 5, the pointer at x 4 and no
    // placement offset, the offset is 1, so the item later aims one unit to the right of the
    // pointer and does not jump onto it.
    _offset = transform().position() - PointerWorldPosition() + _gridPlacementOffset;
    // Read before DragStart enlarges the item, so that the enlarged scale is worked out from the
    // resting one.
    _originalScale = transform().localScale();
}

void DraggableItem::OnWorldPointerHeld() {
    if (!_pressed) return;
    if (!InputAllowed()) {
        if (_inDrag) CancelDrag();
        return;
    }
    if (!_dragInputRecorded) return;
    // The first held call after the timer starts the drag and later ones move the item. If
    // DragStart refuses, _isDragging stays false and the next held call tries again.
    if (!_isDragging)
        DragStart();
    else
        Dragging();
}

void DraggableItem::OnWorldPointerUp() {
    if (!_pressed) return;
    // Cleared before the permission check, so the press ends even when the release itself is not
    // allowed.
    _pressed = false;
    if (!InputAllowed()) {
        if (_inDrag) CancelDrag();
        return;
    }
    SetIsDragging(false);
    if (_dragInputRecorded) {
        // Cleared before DragEnd, so that OnUpdate does not cancel a drag that has already ended.
        _inDrag = false;
        DragEnd();
    } else {
        Tap();
    }
}

void DraggableItem::Tap() {
    _tapThresholdTween.Kill();
    if (IsGridCellItem()) return;
    // Two back-and-forth loops make one pulse: the first goes to the pulse scale and the second
    // comes back to the scale it began with.
    engine::Tween::Scale(transform(), _originalScale * kTapPulseScale, kTapPulseDuration)
        .SetLoops(2, engine::LoopType::BackAndForth);
    if (_signalBus) _signalBus->Fire(InventorySignals::BagItemDetailRequested{ItemData()});
}

void DraggableItem::DragStart() {
    // An item still on its way back cannot be picked up again.
    if (!_allowDragging || _isReturning) return;
    // Must be remembered before UnplaceItem clears _isPlaced; CancelDrag needs it to choose where
    // the item returns to.
    _pickedFromGrid = _isPlaced;
    if (_isPlaced) UnplaceItem();

    InventoryManager* inventory = _inventoryManager.Get();
    if (inventory && inventory->unitSellCell) {
        if (auto* group = inventory->unitSellCell->GetComponent<engine::CanvasGroup>())
            group->alpha = _wasPlaced ? kSellCellShown : kSellCellDimmed;
    }

    SetIsDragging(true);
    _inDrag = true;
    _originalShapePosition = transform().position();
    transform().SetLocalRotation(BoardRotation(GridDimension()));
    if (_hapticManager) _hapticManager->HapticImpact(HapticImpactType::Light);

    // The placeholder keeps the item's slot in the dock row while it is away.
    const std::string placeholderName = "Temp Placeholder for " + sceneObject().name();
    engine::Transform* parent = transform().parent();
    engine::SceneObject& placeholder = parent ? parent->sceneObject().CreateChild(placeholderName)
                                              : sceneObject().scene().CreateObject(placeholderName);
    placeholder.transform().SetPosition(transform().position());
    // The index has to be read while the item is still a child; once SetParent(nullptr) below has
    // run, its place among its siblings is lost.
    if (parent) placeholder.transform().SetSiblingIndex(transform().GetSiblingIndex());
    _tempPlaceholder = placeholder;
    _siblingIndex = placeholder.transform().GetSiblingIndex();
    transform().SetParent(nullptr);

    if (GridManager* grid = _gridManager.Get()) {
        // A grid-cell item is meant for blocked cells, so those are brought into view; any other
        // item gets the cells it could merge with pointed out.
        if (IsGridCellItem())
            grid->ShowInactiveCells();
        else
            grid->HighlightMeargableCells(this);
    }

    const BagItemData* data = ItemData();
    // Listeners tell the kinds of drag apart by the use sent here, which is null for an item
    // without a type. BagImageResizer compares it with its gridUse to decide whether blocked cells
    // count.
    if (_signalBus)
        _signalBus->Fire(InventorySignals::DragStarted{
            data && data->itemType ? data->itemType->itemUse : nullptr});

    transform().SetLocalScale(_originalScale * dragScaleMultiplier);
    if (const ::Shape* shape = _shape.Get())
        for (const auto& square : shape->ActiveShapeSquares())
            if (square)
                engine::Tween::PunchScale(square->transform(),
                                          {kSquarePunch, kSquarePunch, kSquarePunch},
                                          kSquarePunchDuration, 10, 1.0f);
}

void DraggableItem::Dragging() {
    if (!_allowInteraction) return;
    const InventoryManager* inventory = _inventoryManager.Get();
    if (!inventory || !inventory->CanModifyGrid()) return;

    const bool xz = GridDimension() == ::GridDimension::XZ;
    engine::Vector3 target = PointerWorldPosition() + _offset;
    // The lift runs along the axis that points out of the board: y for an XZ board, z for an XY
    // one.
    if (xz)
        target.y += liftOffset.y;
    else
        target.z += liftOffset.z;

    engine::Vector3 position = transform().position();
    // On the lift axis a gap above kLiftSnap is closed at once, so the item does not rise slowly
    // through the pieces around it; the movement within the board's plane is still smoothed.
    if (xz && std::fabs(position.y - target.y) > kLiftSnap) position.y = target.y;
    if (!xz && std::fabs(position.z - target.z) > kLiftSnap) position.z = target.z;
    // The share of the remaining way covered in this frame. A smoothing of 20 over 0.02 seconds
    // covers 40 percent; over 0.1 seconds it would be 2, and the clamp to 1 lands the item on the
    // target without overshooting.
    const float t = std::clamp(dragSmoothing * engine::Time::deltaTime(), 0.0f, 1.0f);
    position += (target - position) * t;
    transform().SetPosition(position);

    // Has to run first: the visuals below read the cells and the flag it sets, and it resets the
    // highlights of all cells.
    ProcessPlacementCells();
    PossibleGridCellPlacingVisuals();
}

void DraggableItem::ProcessPlacementCells() {
    _castCells.clear();
    const ::Shape* shape = _shape.Get();
    const std::size_t squareCount = shape ? shape->ActiveShapeSquares().size() : 0;
    if (shape)
        for (const auto& square : shape->ActiveShapeSquares())
            if (square)
                if (GridCell* cell = square->CastRay()) _castCells.emplace_back(cell);

    GridManager* grid = _gridManager.Get();
    if (grid) grid->ResetAllCellsHighlight();

    // Placement is all or nothing: if a shape of four squares finds only three cells, the list is
    // emptied and there is nowhere to place it.
    if (_castCells.size() < squareCount) {
        for (std::size_t i = 0; i < _castCells.size(); ++i)
            if (GridCell* cell = _castCells[i].Get())
                cell->ShowInactiveHighlight(shape->ActiveShapeSquares()[i].Get());
        _itemPlacementCells.clear();
        _hasPlacementCells = false;
        return;
    }

    _itemPlacementCells.assign(_castCells.begin(), _castCells.end());
    _hasPlacementCells = true;
    // The cells are kept for a grid-cell item as well, but its highlights are left to
    // PossibleGridCellPlacingVisuals.
    if (IsGridCellItem()) return;
    // Each active square has found a cell by now, so the same index means the same square in both
    // lists.
    for (std::size_t i = 0; i < _itemPlacementCells.size(); ++i) {
        GridCell* cell = _itemPlacementCells[i].Get();
        if (!cell) continue;
        ShapeSquare* square = shape->ActiveShapeSquares()[i].Get();
        // A locked cell takes no item but a grid-cell one, so it never shows as a target.
        if (cell->IsBlocked())
            cell->ShowInactiveHighlight(square);
        else
            cell->ShowActiveHighlight(square);
    }
}

void DraggableItem::PossibleGridCellPlacingVisuals() {
    if (!IsGridCellItem()) return;
    GridManager* grid = _gridManager.Get();
    if (grid) grid->ShowInactiveCells();
    if (!_hasPlacementCells) return;
    // The hint is shown only when all the target cells are blocked; a single usable or empty entry
    // calls it off.
    for (const auto& cell : _itemPlacementCells)
        if (!cell || !cell->IsBlocked()) return;
    // The loop above has already returned on an empty reference, so none needs checking here.
    for (const auto& cell : _itemPlacementCells) cell->ShowActiveHighlightHint();
}

void DraggableItem::UnplaceItem() {
    if (!_isPlaced) return;
    _isPlaced = false;
    if (!_usedCells.empty()) {
        const ::Shape* shape = _shape.Get();
        const std::size_t squares = shape ? shape->ActiveShapeSquares().size() : 0;
        // Only the cells this item holds are freed: never past the list, never another item's.
        const std::size_t n = std::min(squares, _usedCells.size());
        for (std::size_t i = 0; i < n; ++i) {
            GridCell* cell = _usedCells[i].Get();
            if (!cell) continue;
            const ShapeSquare* square = cell->OccupyingShape();
            if (!square || square->DraggableItem() == this) cell->occupyingShape.Reset();
        }
        // _lastUsedCells is left untouched, as CancelDrag needs it to find the way back.
        _usedCells.clear();
    }
    if (_signalBus) {
        // Sent after the cells are freed, so that a listener looking at the grid finds them
        // without this item.
        _signalBus->Fire(InventorySignals::InventoryUpdated{nullptr});
        _signalBus->Fire(InventorySignals::ItemUnplaced{this});
    }
    // The dragging state is raised even when no drag is running, as when BlockerUnit unplaces its
    // item; _inDrag is not set here, so OnUpdate does not take that for a drag to cancel.
    SetIsDragging(true);
    _isReturning = false;
    _allowDragging = true;
}

void DraggableItem::CancelDrag() {
    _inDrag = false;
    // With the press cleared, the held and release events that may still follow return at once.
    _pressed = false;
    _dragInputRecorded = false;
    _tapThresholdTween.Kill();
    if (engine::SceneObject* placeholder = _tempPlaceholder.Get()) {
        engine::Tween::KillOn(&placeholder->transform());
        engine::Destroy(placeholder);
    }
    _tempPlaceholder.Reset();
    const BagItemData* data = ItemData();
    // Listeners need the end of a cancelled drag too: BagImageResizer, for one, goes on counting
    // blocked cells until it arrives.
    if (_signalBus)
        _signalBus->Fire(InventorySignals::DragEnded{
            data && data->itemType ? data->itemType->itemUse : nullptr});
    if (GridManager* grid = _gridManager.Get()) {
        grid->HideInactiveCells();
        grid->ResetMergableCells();
        grid->ResetAllCellsHighlight();
    }
    _itemPlacementCells.clear();
    _hasPlacementCells = false;
    SetIsDragging(false);

    // Back to the cells it left, unless one of them has been taken meanwhile.
    bool cellsFree = _pickedFromGrid && !_lastUsedCells.empty();
    // A drag begun off the grid does not return to old cells, since _pickedFromGrid is false even
    // if _lastUsedCells still names some. An empty reference counts as taken. When an item that
    // covered two cells finds one of them held by another item, it gives up both and goes to its
    // start position.
    for (const auto& cell : _lastUsedCells) {
        if (!cell) {
            cellsFree = false;
            break;
        }
        const ShapeSquare* square = cell->OccupyingShape();
        if (square && square->DraggableItem() != this) {
            cellsFree = false;
            break;
        }
    }
    if (cellsFree)
        ReturnToLastPosition();
    else
        ReturnToStartPosition();
}
