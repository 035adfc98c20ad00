#pragma once

#include "flow/SkillCardRefiner.hpp"

class BagItemTypeData;

// The open cards of one weapon, whether or not it stands in the deck; with no weapon, the open
// common cards.
class SkillCardRefinerByItem : public SkillCardRefiner {
public:
    const BagItemTypeData* bagItemTypeData = nullptr;

    const CardList& RefineAvailableCards(const CardList& cards) override;

private:
    CardList _availableCards;
};
