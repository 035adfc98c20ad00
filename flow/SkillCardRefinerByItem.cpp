/*
 * Runs the shared filter with the weapon set in bagItemTypeData.
 */
#include "flow/SkillCardRefinerByItem.hpp"

const SkillCardRefiner::CardList& SkillCardRefinerByItem::RefineAvailableCards(
    const CardList& cards) {
    KeepOpenCardsOf(cards, bagItemTypeData, _availableCards);
    return _availableCards;
}
