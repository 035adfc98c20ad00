/*
 * Runs the shared filter with a null weapon, matching weaponless skills.
 */
#include "flow/SkillCardRefinerCommon.hpp"

const SkillCardRefiner::CardList& SkillCardRefinerCommon::RefineAvailableCards(
    const CardList& cards) {
    KeepOpenCardsOf(cards, nullptr, _availableCards);
    return _availableCards;
}
