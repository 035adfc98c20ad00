#pragma once

class BagItemData;
class BagItemUseData;
class DraggableItem;

// The board's signals: dragging, dropping, merging, buying and the coin account. A signal object
// is made per firing and not kept, so its pointers are only good while it is handled.
class InventorySignals {
public:
    struct InventoryUpdated {
        // May be null (the board changed without one item to name).
        ::DraggableItem* DraggableItem = nullptr;
    };
    struct ItemUnplaced {
        ::DraggableItem* DraggableItem = nullptr;
    };
    struct ItemPlaced {
        ::DraggableItem* DraggableItem = nullptr;
    };
    struct MergeStartedOnDock {
        ::DraggableItem* DraggableItem1 = nullptr;
        ::DraggableItem* DraggableItem2 = nullptr;
    };
    struct MergeCompletedOnDock {
        ::DraggableItem* MergedItem = nullptr;
    };
    struct MergeCompletedInGrid {
        ::DraggableItem* MergedItem = nullptr;
    };
    struct RefreshInventory {};
    struct ItemSpawnedInDock {};
    struct SilverCoinCountUpdated {
        int CoinAmount = 0;
    };
    struct StartCoinAnimation {};
    struct BagItemDetailRequested {
        const ::BagItemData* BagItemData = nullptr;
    };
    struct DragStarted {
        const ::BagItemUseData* BagItemUseData = nullptr;
    };
    struct DragEnded {
        const ::BagItemUseData* BagItemUseData = nullptr;
    };
    struct FirstTimeLevelStarted {};
    struct ItemMerged {
        ::DraggableItem* DraggableItem1 = nullptr;
        ::DraggableItem* DraggableItem2 = nullptr;
        ::DraggableItem* MergedItem = nullptr;
    };
};
