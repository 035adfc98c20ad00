#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"
#include "framework/saving/ISaveableEntity.hpp"
#include "kit/items/ItemEntity.hpp"

class ItemData;

// One cell of the collection: the item's preview, black while locked, faded while not achieved.
class ItemHolder : public engine::Component, public ISaveableEntity<ItemEntity> {
public:
    static constexpr float kNotAchievedAlpha = 0.75f;

    engine::Ref<engine::Image> previewImage;

    void SetItem(ItemData* itemData) { _itemData = itemData; }
    ItemData* Item() const { return _itemData; }

    // The record's id is the caller's business: the state is taken as it is.
    void SetEntity(const ItemEntity& entity) override;
    ItemEntity GetEntity() const override;
    ItemEntity GetEntityDefault() const override;
    virtual void ApplyItemData();
    virtual void Unlock();
    virtual void Achieve();
    // The item's new-game states, applied.
    void ApplyDefaults();

private:
    ItemData* _itemData = nullptr;
};
