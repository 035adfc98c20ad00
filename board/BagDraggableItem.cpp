/*
 * Ties an item's record to its looks on the board. At start it builds the shape from the item
 * type's data, shows the icon and collects the sprites, then follows the DraggableItem's dragging
 * state to move them between two sorting layers. Merging is a query followed by an action: the
 * inventory names the merged-up item, and the DraggableItem carries out the replacement.
 */
#include "board/BagDraggableItem.hpp"

#include "board/DraggableItem.hpp"
#include "board/GridManager.hpp"
#include "board/InventoryManager.hpp"
#include "board/Shape.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"

void BagDraggableItem::Inject(engine::Resolver& resolver) {
    _draggableItem = resolver.TryResolve<DraggableItem>();
    _inventoryManager = resolver.TryResolve<InventoryManager>();
    _gridManager = resolver.TryResolve<GridManager>();
}

void BagDraggableItem::EnsureSortingLayers() {
    if (!engine::SortingLayers::Exists(kRestingSortingLayer))
        engine::SortingLayers::Register(kRestingSortingLayer);
    if (!engine::SortingLayers::Exists(kDraggingSortingLayer))
        engine::SortingLayers::Register(kDraggingSortingLayer);
}

void BagDraggableItem::OnStart() {
    // Falls back to the component on the same object when injection gave nothing.
    if (!_draggableItem) _draggableItem = GetComponent<DraggableItem>();
    EnsureSortingLayers();
    InitItem();
    std::vector<engine::SpriteRenderer*> sprites;
    GetComponentsInChildren(sprites, true);
    // Collected once, after InitItem; a sprite added under the item later is not in this list and
    // keeps its layer when a drag starts or ends.
    _sprites.assign(sprites.begin(), sprites.end());
    if (DraggableItem* draggable = _draggableItem.Get())
        _draggingChanged = draggable->OnDraggingStateChanged.Connect(
            this, &BagDraggableItem::OnDraggingStateChanged);
}

bool BagDraggableItem::IsGridCellItem() const {
    // The test of gridUse comes first so that an unset gridUse does not match an item type whose
    // itemUse is null as well.
    return gridUse && itemData && itemData->itemType && itemData->itemType->itemUse == gridUse;
}

void BagDraggableItem::InitItem() {
    if (!shape) shape = GetComponent<::Shape>();
    if (::Shape* s = shape.Get();
        s && itemData && itemData->itemType && itemData->itemType->shapeData)
        s->CreateShape(itemData->itemType->shapeData, 0);
    if (!IsGridCellItem()) SetItemView();
}

void BagDraggableItem::OnDraggingStateChanged(bool isDragging) {
    const char* layer = isDragging ? kDraggingSortingLayer : kRestingSortingLayer;
    for (const auto& sprite : _sprites)
        if (sprite) sprite->SetSortingLayerName(layer);
}

void BagDraggableItem::SetItemView() {
    if (engine::SpriteRenderer* icon = spriteRenderer.Get(); icon && itemData)
        icon->sprite = itemData->uiSprite();
}

const BagItemData* BagDraggableItem::GetMergeToItem() const {
    const InventoryManager* inventory = _inventoryManager.Get();
    return inventory && itemData ? inventory->GetMergedUpItem(itemData) : nullptr;
}

bool BagDraggableItem::CanMergeUp() const {
    return GetMergeToItem() != nullptr;
}

void BagDraggableItem::MergeUp() {
    const BagItemData* next = GetMergeToItem();
    DraggableItem* draggable = _draggableItem.Get();
    // A top-level item stops here, so calling this without asking CanMergeUp first does nothing.
    if (!next || !draggable) return;
    draggable->Merge(draggable, next, true);
}
