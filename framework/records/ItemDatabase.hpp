#pragma once

#include <string>
#include <vector>

class BagItemData;

// Every item of the game, and the player's active deck.
class ItemDatabase {
public:
    std::string name;
    std::vector<const BagItemData*> allItems;
    std::vector<const BagItemData*> activeItems;
};
