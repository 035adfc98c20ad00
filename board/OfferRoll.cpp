/*
 * Picks items at random for an offer. ElementTiers sorts a database into three level lists; Normal
 * and Economy then roll for one level-2 and one level-3 item and fill the remaining places with
 * level 1. Both build on Weighted, and Economy also spreads the elements through
 * WeightedUniqueElements. Picks are appended to the caller's list, and nothing is remembered
 * between calls.
 */
#include "board/OfferRoll.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Random.hpp"
#include "flow/ElementData.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"

namespace {
void Append(OfferRoll::ItemList& selected, const OfferRoll::ItemList& picks) {
    selected.insert(selected.end(), picks.begin(), picks.end());
}
}  // namespace

bool OfferRoll::SharesElement(const BagItemTypeData& type,
                              const std::vector<const ElementData*>& elements) {
    // Null entries are skipped, and an empty list matches no type.
    for (const ElementData* element : elements)
        if (element &&
            std::find(type.elements.begin(), type.elements.end(), element) != type.elements.end())
            return true;
    return false;
}

bool OfferRoll::IsOfferable(const BagItemData* item) {
    return item && item->itemType && !item->itemType->isLocked && item->itemType->isActive;
}

void OfferRoll::ElementTiers(const ItemList& database,
                             const std::vector<const ElementData*>& elements,
                             ItemList (&tiers)[3]) {
    for (const BagItemData* item : database) {
        // The level becomes the array index below, so anything outside 1 to 3 has to be dropped
        // here.
        if (!IsOfferable(item) || item->itemLevel < 1 || item->itemLevel > 3) continue;
        if (!SharesElement(*item->itemType, elements)) continue;
        // Added to what the tiers already hold; they are not cleared first.
        tiers[item->itemLevel - 1].push_back(item);
    }
}

int OfferRoll::GridRefresh(const std::vector<int>& weights) const {
    int total = 0;
    for (int weight : weights) total += weight;
    if (total <= 0) return -1;
    // Weights {2, 0, 3} sum to 5: a roll of 0 or 1 returns 1, and 2 to 4 returns 3. The entry with
    // weight 0 is never drawn.
    const int r = _random->Range(0, total);
    int running = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        if (r < running) return static_cast<int>(i) + 1;
    }
    return -1;
}

OfferRoll::ItemList OfferRoll::Weighted(int amount, const ItemList& items) const {
    ItemList result;
    float total = 0.0f;
    for (const BagItemData* item : items)
        if (item) total += item->probabilityWeight;
    // Draws are independent, so one item can come up more than once. With weights 1 and 3, a roll
    // of 0.5 takes the first item and 1.0 the second. When the total is 0 no item passes the test
    // and the draw adds nothing.
    for (int draw = 0; draw < amount; ++draw) {
        const float r = _random->Range(0.0f, total);
        float running = 0.0f;
        for (const BagItemData* item : items) {
            if (!item) continue;
            running += item->probabilityWeight;
            if (r < running) {
                result.push_back(item);
                break;
            }
        }
    }
    return result;
}

void OfferRoll::Shuffle(ItemList& list) const {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        // The range starts at i, so an item may stay in place and places already filled are not
        // touched; this keeps every order equally likely.
        const int j = _random->Range(i, count);
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
}

OfferRoll::ItemList OfferRoll::WeightedUniqueElements(int amount, const ItemList& items,
                                                      const ItemList& fallback) const {
    ItemList working = items;
    ItemList result;
    std::vector<const ElementData*> used;
    for (int draw = 0; draw < amount; ++draw) {
        const ItemList pick = Weighted(1, working);
        // No weight is left to draw from. The picks made so far are dropped and the full amount is
        // drawn from the fallback, so the two lists are never mixed.
        if (pick.empty()) return Weighted(amount, fallback);
        const BagItemData* item = pick.front();
        result.push_back(item);
        // Needs items that have a type, as those from ElementTiers do.
        for (const ElementData* element : item->itemType->elements)
            if (std::find(used.begin(), used.end(), element) == used.end()) used.push_back(element);
        // Removes all candidates sharing a used element. After picking an item with element A, one
        // with A and B goes too, while one with only B stays.
        std::erase_if(working, [&used](const BagItemData* candidate) {
            return !candidate || !candidate->itemType || SharesElement(*candidate->itemType, used);
        });
        // Every element has been used, so the full list starts over. With two single-element items
        // and three draws, the third repeats an element.
        if (working.empty()) {
            working = items;
            used.clear();
        }
    }
    return result;
}

void OfferRoll::Normal(ItemList& selected, int amount, const ItemList& lv1, const ItemList& lv2,
                       const ItemList& lv3) const {
    int n = amount;
    if (n <= 0) return;
    if (_random->Value() < _level2Probability) {
        Append(selected, Weighted(1, lv2));
        // The level-2 roll comes first, so when it takes the only place level 3 is not rolled.
        if (n < 2) return;
        --n;
    }
    if (_random->Value() < _level3Probability) {
        Append(selected, Weighted(1, lv3));
        if (n < 2) return;
        --n;
    }
    // At least one place is left here. For an amount of 3 with both rolls won, this draws a single
    // level-1 item.
    Append(selected, Weighted(n, lv1));
}

void OfferRoll::Economy(ItemList& selected, int amount, const ItemList (&tiers)[3],
                        const ItemList& deckLv1) const {
    int n = amount;
    if (_random->Value() < _level2Probability) {
        Append(selected, Weighted(1, tiers[1]));
        --n;
        if (n <= 0) return;
    }
    if (_random->Value() < _level3Probability) {
        Append(selected, Weighted(1, tiers[2]));
        if (n < 2) return;
        // One place went to the level-3 item. Elements of the level-2 and level-3 picks do not
        // count as used here; only the level-1 picks are kept apart.
        Append(selected, WeightedUniqueElements(n - 1, tiers[0], deckLv1));
    } else {
        Append(selected, WeightedUniqueElements(n, tiers[0], deckLv1));
    }
}
