/*
 * Picks an item's sprite from the current evolution stage of its type and falls back to
 * defaultSprite when the type or that stage's art is missing; the shop sprite tries uiSprite in
 * between.
 */
#include "framework/records/BagItemData.hpp"

#include "framework/records/BagItemTypeData.hpp"

const engine::Sprite* BagItemData::uiSprite() const {
    const engine::Sprite* sprite = itemType ? itemType->GetItemSprite(false) : nullptr;
    return sprite ? sprite : defaultSprite;
}

const engine::Sprite* BagItemData::gameplaySprite() const {
    const engine::Sprite* sprite = itemType ? itemType->GetItemSprite(true) : nullptr;
    return sprite ? sprite : defaultSprite;
}

const engine::Sprite* BagItemData::shopSprite() const {
    const engine::Sprite* sprite = itemType ? itemType->GetItemShopSprite() : nullptr;
    return sprite ? sprite : uiSprite();
}
