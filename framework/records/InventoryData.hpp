#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.hpp"

class BagDraggableItem;
class BagItemData;
class ItemAttackerDataHolder;

// One item's state in a run: its data, its piece on the board and its weapon attacker.
struct ItemDetails {
    const BagItemData* bagItemData = nullptr;
    engine::Ref<BagDraggableItem> bagDraggableItem;
    engine::Ref<ItemAttackerDataHolder> attacker;
};

// The items of the current run.
class InventoryData {
public:
    std::string name;
    std::vector<ItemDetails> bagItemDatas;
};
