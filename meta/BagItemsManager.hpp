#pragma once

#include "engine/core/Component.hpp"
#include "framework/IBagItemsState.hpp"
#include "framework/records/ItemDatabase.hpp"

// The item-collection service of the menus: unlocks, upgrades and evolves the catalogue's items
// and keeps the player's progress with them. The framework reads its catalogue when it turns
// random rewards into item shards.
class BagItemsManager : public engine::Component, public IBagItemsState {
public:
    // Editor-set: the catalogue of every item and the active deck.
    ItemDatabase* itemDatabase = nullptr;
    // Editor-set: true in the battle scene, false in the menu.
    bool isInLevel = false;

    bool IsInLevel() const override { return isInLevel; }
    const ItemDatabase* GetItemDatabase() const override { return itemDatabase; }
};
