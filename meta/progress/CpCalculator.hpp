#pragma once

#include <string>

class BagItemTypeData;
class ItemDatabase;

// The combat power: one number per item type (its second stat over its first, per square side
// of its shape) and their sum over the deck.
class CpCalculator {
public:
    std::string name;
    // A self-targeting (healing) item counts for this share.
    float healItemMultiplier = 0.7f;
    // Its activeItems are the deck.
    const ItemDatabase* itemDatabase = nullptr;

    // stats[1] / stats[0] (x healItemMultiplier for a self target) x cpMultiplier /
    // (columns + rows) x 100. 0 for a type without a shape, with fewer than two stats or with
    // a first stat of 0: nothing is read past its stats or through a missing shape.
    float GetCpOfItem(const BagItemTypeData& itemType) const;
    // Over the deck's filled positions; 0 for an empty deck.
    float GetCpOfActiveItems() const;
    float GetOverallCp() const { return GetCpOfActiveItems(); }
};
