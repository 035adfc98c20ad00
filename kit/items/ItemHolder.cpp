/*
 * Moves the locked and achieved flags between an ItemData and its saved record, and redraws the
 * preview from them. Changes are written to the ItemData itself, as the holder keeps only a
 * pointer to it.
 */
#include "kit/items/ItemHolder.hpp"

#include "engine/core/Log.hpp"
#include "engine/math/Color.hpp"
#include "kit/items/ItemData.hpp"

void ItemHolder::SetEntity(const ItemEntity& entity) {
    if (!_itemData) return;
    _itemData->locked = entity.locked;
    _itemData->achieved = entity.achieved;
    ApplyItemData();
}

ItemEntity ItemHolder::GetEntity() const {
    // The blank record has an empty id and counts as locked and not achieved.
    if (!_itemData) return {};
    return {_itemData->id, _itemData->locked, _itemData->achieved};
}

ItemEntity ItemHolder::GetEntityDefault() const {
    if (!_itemData) return {};
    return {_itemData->id, _itemData->lockedFromStart, _itemData->achievedFromStart};
}

void ItemHolder::ApplyDefaults() {
    SetEntity(GetEntityDefault());
}

void ItemHolder::ApplyItemData() {
    if (!_itemData) {
        engine::Log::Error("ItemHolder on '" + name() + "' has no item.");
        return;
    }
    engine::Image* image = previewImage.Get();
    if (!image) return;
    image->sprite = _itemData->preview;
    const float shade = _itemData->locked ? 0.0f : 1.0f;
    // Locked but achieved gives (0, 0, 0, 1); unlocked but not achieved gives (1, 1, 1, 0.75).
    image->color =
        engine::Color{shade, shade, shade, _itemData->achieved ? 1.0f : kNotAchievedAlpha};
}

void ItemHolder::Unlock() {
    if (!_itemData) return;
    _itemData->Unlock();
    // Raised after the item's own Unlock, so a listener that reads GetEntity sees its result.
    OnSave.Raise();
    ApplyItemData();
}

void ItemHolder::Achieve() {
    if (!_itemData) return;
    _itemData->Achieve();
    OnSave.Raise();
    ApplyItemData();
}
