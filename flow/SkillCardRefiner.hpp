#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.hpp"

class BagItemTypeData;
class SkillCard;

// Narrows a list of cards to those one deal may offer. The result is the refiner's own list,
// overwritten by its next call.
class SkillCardRefiner {
public:
    using CardList = std::vector<engine::Ref<SkillCard>>;

    std::string name;

    virtual ~SkillCardRefiner() = default;
    virtual const CardList& RefineAvailableCards(const CardList& cards) = 0;

protected:
    // The open cards of `cards` whose skill belongs to `weapon` (none: the common cards), each
    // once, in order, into `out`.
    static void KeepOpenCardsOf(const CardList& cards, const BagItemTypeData* weapon,
                                CardList& out);
};
