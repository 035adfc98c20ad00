#pragma once

#include "flow/SkillCardRefiner.hpp"

// The open common cards (skills without a weapon).
class SkillCardRefinerCommon : public SkillCardRefiner {
public:
    const CardList& RefineAvailableCards(const CardList& cards) override;

private:
    CardList _availableCards;
};
