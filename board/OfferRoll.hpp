#pragma once

#include <vector>

namespace engine {
class RandomGenerator;
}  // namespace engine
class BagItemData;
class BagItemTypeData;
class ElementData;

// The dock offer's roll: which items an offer shows, drawn from the random source it is given.
// It reads only its inputs; the inventory keeps the state across offers and spawns the items.
class OfferRoll {
public:
    using ItemList = std::vector<const BagItemData*>;

    OfferRoll(engine::RandomGenerator& random, float level2Probability, float level3Probability)
        : _random(&random),
          _level2Probability(level2Probability),
          _level3Probability(level3Probability) {}

    // Whether an item type has one of the elements.
    static bool SharesElement(const BagItemTypeData& type,
                              const std::vector<const ElementData*>& elements);
    // An item whose type is unlocked and active.
    static bool IsOfferable(const BagItemData* item);
    // The offerable items of the database at levels 1 to 3 that share one of the elements.
    static void ElementTiers(const ItemList& database,
                             const std::vector<const ElementData*>& elements, ItemList (&tiers)[3]);

    // 1-based index drawn by the weights; -1 when they sum to nothing.
    int GridRefresh(const std::vector<int>& weights) const;
    // `amount` draws by probability weight; none from a list without weight.
    ItemList Weighted(int amount, const ItemList& items) const;
    void Shuffle(ItemList& list) const;
    // Draws whose elements differ while the list allows; `fallback` by weight once it is empty.
    ItemList WeightedUniqueElements(int amount, const ItemList& items,
                                    const ItemList& fallback) const;
    // A refresh: maybe one level-2 and one level-3 item, the rest level 1, appended.
    void Normal(ItemList& selected, int amount, const ItemList& lv1, const ItemList& lv2,
                const ItemList& lv3) const;
    // A wave's offer from the wave's element tiers; `deckLv1` where those run dry.
    void Economy(ItemList& selected, int amount, const ItemList (&tiers)[3],
                 const ItemList& deckLv1) const;

private:
    engine::RandomGenerator* _random;
    float _level2Probability;
    float _level3Probability;
};
