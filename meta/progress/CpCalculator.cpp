/*
 * Rates items by the ratio of their first two stats and the size of their shape, and sums the
 * ratings of the active items.
 */
#include "meta/progress/CpCalculator.hpp"

#include <cmath>

#include "board/ShapeData.hpp"
#include "combat/SelfAttackerTarget.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/ItemDatabase.hpp"
#include "framework/stats/Stat.hpp"

float CpCalculator::GetCpOfItem(const BagItemTypeData& itemType) const {
    const ShapeData* shape = itemType.shapeData;
    if (!shape || itemType.stats.size() < 2 || !itemType.stats[0] || !itemType.stats[1])
        return 0.0f;
    const float first = itemType.stats[0]->CurrentValue();
    const int sides = shape->columns + shape->rows;
    // Decided for a first stat of 0 (and an empty shape): no power rather than a division by 0.
    if (first == 0.0f || sides <= 0) return 0.0f;
    // Stats of 2 and 10 on a 2 by 3 shape with multiplier 1 give 10 / 2 / 5 x 100 = 100, or 70 for
    // a self target at 0.7.
    float ratio = itemType.stats[1]->CurrentValue() / first;
    if (dynamic_cast<const SelfAttackerTarget*>(itemType.targetType)) ratio *= healItemMultiplier;
    const float cp = ratio * itemType.cpMultiplier / static_cast<float>(sides) * 100.0f;
    // An overflow or NaN counts as 0, so one item cannot spoil the whole sum.
    return std::isfinite(cp) ? cp : 0.0f;
}

float CpCalculator::GetCpOfActiveItems() const {
    float sum = 0.0f;
    if (!itemDatabase) return sum;
    for (const BagItemData* item : itemDatabase->activeItems)
        if (item && item->itemType) sum += GetCpOfItem(*item->itemType);
    return sum;
}
