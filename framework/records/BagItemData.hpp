#pragma once

#include <string>

#include "engine/core/ObjectTemplate.hpp"
#include "engine/render/Sprite.hpp"

class BagItemTypeData;
class UnitData;

// An item type at one merge level on the board, with its price in a run.
class BagItemData {
public:
    std::string name;
    BagItemTypeData* itemType = nullptr;
    // The merge level on the board, from 1.
    int itemLevel = 0;
    int itemPlacementCost = 10;
    int itemResellValue = 5;
    // Its weight in the run inventory's weighted offer.
    float probabilityWeight = 1.0f;
    // The board piece; its root carries a BagDraggableItem.
    const engine::ObjectTemplate* draggableItemPrefab = nullptr;
    // The weapon attacker; its root carries an ItemAttackerDataHolder.
    const engine::ObjectTemplate* itemAttackerPrefab = nullptr;
    const UnitData* spawnableUnitData = nullptr;
    // The tower it places; its root carries a TowerController.
    const engine::ObjectTemplate* spawnableTowerPrefab = nullptr;
    // The piece is a grid cell rather than a unit piece.
    bool gridCellItem = false;
    const engine::Sprite* defaultSprite = nullptr;

    // The item type's sprite for its evolution stage, else defaultSprite.
    const engine::Sprite* uiSprite() const;
    const engine::Sprite* gameplaySprite() const;
    // The stage's shop sprite, else uiSprite.
    const engine::Sprite* shopSprite() const;
};
