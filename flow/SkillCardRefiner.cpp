/*
 * Filters cards by comparing weapon pointers, so a null weapon matches exactly the skills that
 * have none.
 */
#include "flow/SkillCardRefiner.hpp"

#include <algorithm>

#include "flow/SkillCard.hpp"
#include "flow/SkillData.hpp"

void SkillCardRefiner::KeepOpenCardsOf(const CardList& cards, const BagItemTypeData* weapon,
                                       CardList& out) {
    // Because out is emptied first, it must not be the same list as cards.
    out.clear();
    for (const auto& entry : cards) {
        SkillCard* card = entry.Get();
        if (!card || !card->skillData || card->skillData->bagItemTypeData != weapon) continue;
        if (!card->IsAvailable()) continue;
        // Duplicates are found by card, not by skill.
        const bool listed = std::any_of(out.begin(), out.end(), [card](const auto& listedCard) {
            return listedCard.Get() == card;
        });
        if (!listed) out.push_back(entry);
    }
}
