#pragma once

#include <vector>

#include "board/GridCell.hpp"
#include "board/GridDimension.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/WorldPointer.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/tween/TweenHandle.hpp"

namespace engine {
class Camera;
class SceneObject;
class SignalBus;
}  // namespace engine
namespace Quarnel {
class GameManager;
}  // namespace Quarnel
class BagDraggableItem;
class BagItemData;
class BagItemUseData;
class FloatingImageTextSpawner;
class GridManager;
class HapticManager;
class InventoryManager;
class Shape;
class SoundManager;

// The input side of a board item: a press becomes a tap (the item's details) or, once held for
// TapThreshold seconds of unscaled time, a drag that lifts the item out of the dock or off the
// grid, follows the pointer over the drag surface and tracks the cells under its squares. The
// release hands the drop to DragEnd, whose operations (selling, buying, placing, merging,
// swapping, pushing back and returning) are defined in DraggableItemDrop.cpp.
class DraggableItem : public engine::Component, public engine::WorldPointerHandler {
public:
    using ItemList = std::vector<engine::Ref<DraggableItem>>;

    // Press time that turns a press into a drag, in unscaled seconds.
    static constexpr float TapThreshold = 0.1f;
    static constexpr float kTapPulseScale = 1.2f;
    static constexpr float kTapPulseDuration = 0.07f;
    static constexpr float kSquarePunch = 0.5f;
    static constexpr float kSquarePunchDuration = 0.25f;
    static constexpr float kLiftSnap = 0.01f;

    // The layers of the drag surface the pointer is projected onto.
    engine::LayerMask gridLayer = engine::LayerMask::Everything();
    float dragSmoothing = 0.1f;
    // Lift while dragged: z is used on an XY board, y on an XZ board.
    engine::Vector3 liftOffset;
    float dragScaleMultiplier = 1.0f;
    // The use that marks grid-cell items (items that unlock blocked cells).
    const BagItemUseData* gridUseData = nullptr;
    const engine::AudioClip* placedAudioClip = nullptr;
    const engine::AudioClip* mergedAudioClip = nullptr;
    const engine::ObjectTemplate* mergeParticle = nullptr;
    const engine::Sprite* levelUpSprite = nullptr;
    // The part shaken while the item is a merge candidate.
    engine::Ref<engine::Transform> meargableShakeBody;
    // A frozen item takes part in no merge (fixed pieces).
    bool isFrozen = false;

    // Raised by the IsDragging setter.
    engine::Event<bool> OnDraggingStateChanged;

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // Pointer press, hold and release on the item's collider.
    void OnWorldPointerDown() override;
    void OnWorldPointerHeld() override;
    void OnWorldPointerUp() override;

    void DragStart();
    void Dragging();
    // The cells under the squares (all of them, or none) with their highlights.
    void ProcessPlacementCells();
    void PossibleGridCellPlacingVisuals();
    void UnplaceItem();
    void AllowInteraction(bool state) { _allowInteraction = state; }
    void SetStartPositionOfItem(engine::Vector3 position, engine::Vector3 startScale);
    // Where the pointer meets the drag surface; the item's own position when it misses.
    engine::Vector3 PointerWorldPosition();
    // The item's type is used to unlock blocked cells.
    bool IsGridCellItem() const;
    // The item's data (through its BagDraggableItem), or null.
    const BagItemData* ItemData() const;

    // Drop resolution (DraggableItemDrop.cpp).
    void DragEnd();
    void SellItem();
    bool BuyItem();
    bool CanReceive(const GridCellList* cells) const;
    bool CanMergeWith(const DraggableItem* item) const;
    void PlaceItem(const GridCellList& cells);
    bool PlaceGridCell(const GridCellList& cells);
    void PlaceNewItem(::Shape* shape, const GridCellList& cellList);
    void PlaceShapeInCells(::Shape* shape, const GridCellList* cellList,
                           engine::Vector3 lastKnownPosition);
    bool TryMergeOutsideGrid();
    bool TryMergeInsideGrid(ItemList& itemsUnderThis);
    DraggableItem* Merge(DraggableItem* itemInGrid, const BagItemData* mergedItemData, bool inGrid);
    void ForcePlaceItem(const ItemList& existingItems, DraggableItem* newItem);
    void SwapItems(DraggableItem* staticItem, DraggableItem* pickedItem);
    void ReturnToStartPosition();
    void ReturnToLastPosition();
    void SetToStartPosition();
    bool HasDifferentItemInstance() const;
    ItemList GetItemsUnderThis() const;
    ItemList GetItemsUnderThisOutsideGrid() const;

    engine::Vector3 OriginalScale() const { return _originalScale; }
    float DragableScale() const { return dragScaleMultiplier; }
    bool WasPlaced() const { return _wasPlaced; }
    bool IsPlaced() const { return _isPlaced; }
    void SetIsPlaced(bool placed) { _isPlaced = placed; }
    bool IsDragging() const { return _isDragging; }
    void SetIsDragging(bool dragging);
    bool IsReturning() const { return _isReturning; }
    const GridCellList& UsedCells() const { return _usedCells; }
    const GridCellList& LastUsedCells() const { return _lastUsedCells; }
    // The shape's data component.
    ::BagDraggableItem* BagDraggableItem() const;
    ::Shape* Shape() const { return _shape.Get(); }
    // The cells under the squares at the last evaluation; null unless every square had one.
    const GridCellList* ItemPlacementCells() const {
        return _hasPlacementCells ? &_itemPlacementCells : nullptr;
    }
    ::GridDimension GridDimension() const;
    bool Interactable() const { return _allowInteraction; }
    // Pressed long enough to be a drag, and the drag has begun.
    bool InDrag() const { return _inDrag; }
    int SiblingIndex() const { return _siblingIndex; }

private:
    // The pointer may act on the item: scene input allowed, the item interactable and the
    // board open for changes.
    bool InputAllowed() const;
    // The fight started or input was blocked mid-drag: back to where the item was picked up.
    void CancelDrag();
    void Tap();
    engine::Camera* MainCamera();

    HapticManager* _hapticManager = nullptr;
    engine::Ref<SoundManager> _soundManager;
    engine::Ref<GridManager> _gridManager;
    engine::Ref<InventoryManager> _inventoryManager;
    engine::SignalBus* _signalBus = nullptr;
    engine::Ref<Quarnel::GameManager> _gameManager;
    engine::Ref<FloatingImageTextSpawner> _floatingImageTextSpawner;

    bool _isDragging = false;
    bool _isReturning = false;
    GridCellList _itemPlacementCells;
    bool _hasPlacementCells = false;
    GridCellList _usedCells;
    engine::Ref<::Shape> _shape;
    bool _allowDragging = true;
    engine::Vector3 _offset;
    engine::Ref<engine::Camera> _mainCamera;
    engine::Vector3 _originalShapePosition;
    float _initialY = 0.0f;
    engine::Vector3 _originalScale = engine::Vector3::one();
    GridCellList _existingItemPlacementCells;
    engine::Vector3 _startPosition;
    std::vector<engine::Vector3> _startPositionOfShapeSquares;
    GridCellList _lastUsedCells;
    int _siblingIndex = 0;
    float _mouseDownTime = 0.0f;
    bool _wasPlaced = false;
    bool _isPlaced = false;
    bool _dragInputRecorded = false;
    engine::TweenHandle _tapThresholdTween;
    engine::Ref<engine::SceneObject> _tempPlaceholder;
    bool _allowInteraction = true;
    engine::Vector3 _gridPlacementOffset;
    // A press the item took (its gates were open), until its release.
    bool _pressed = false;
    // A drag begun by the pointer and not yet released or cancelled.
    bool _inDrag = false;
    // The drag began on the grid (the item was placed when it was picked up).
    bool _pickedFromGrid = false;
    // Scratch for the cells under the squares, kept to spare the drag frames allocations.
    GridCellList _castCells;
};
