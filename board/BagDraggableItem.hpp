#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class SpriteRenderer;
}  // namespace engine
class BagItemData;
class BagItemUseData;
class DraggableItem;
class GridManager;
class InventoryManager;
class Shape;

// The piece of an item on the board, which the player drags, places, sells and merges: its
// data, its icon, and the sorting layer its sprites draw in (over everything while dragged).
class BagDraggableItem : public engine::Component {
public:
    static constexpr const char* kDraggingSortingLayer = "Overlay";
    static constexpr const char* kRestingSortingLayer = "Buildings";

    // The item at its merge level.
    const BagItemData* itemData = nullptr;
    // The use that marks grid-cell items.
    const BagItemUseData* gridUse = nullptr;
    // The item's icon.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<::Shape> shape;

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;

    // Finds the shape when none is set, builds it from the item type's shape data, and shows the
    // item's icon unless it is a grid-cell item.
    void InitItem();
    void OnDraggingStateChanged(bool isDragging);
    void SetItemView();
    bool CanMergeUp() const;
    // The next-level item, or null at the top level.
    const BagItemData* GetMergeToItem() const;
    // Replaces the item, in its own cells, by its next-level item.
    void MergeUp();

    // Registers the two sorting layers of board items (resting below dragging) unless content
    // already has.
    static void EnsureSortingLayers();

    const BagItemData* ItemData() const { return itemData; }
    DraggableItem* BagDraggable() const { return _draggableItem.Get(); }
    ::Shape* Shape() const { return shape.Get(); }

private:
    bool IsGridCellItem() const;

    engine::Ref<DraggableItem> _draggableItem;
    engine::Ref<InventoryManager> _inventoryManager;
    engine::Ref<GridManager> _gridManager;
    std::vector<engine::Ref<engine::SpriteRenderer>> _sprites;
    engine::Vector3 _startPositionOfSprite;
    // Ends with the item.
    engine::ScopedConnection _draggingChanged;
};
