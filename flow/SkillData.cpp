/*
 * Composes the skill asset's editor label and matches cards to it by pointer identity; a null card
 * never matches.
 */
#include "flow/SkillData.hpp"

#include "flow/ElementData.hpp"
#include "flow/SkillCard.hpp"

void SkillData::SetTitle() {
    objectName = title + "__" + (parentElement ? parentElement->title : std::string());
    if (unlockDescription.empty()) unlockDescription = stackDescription;
}

bool SkillData::IsCardOf(const SkillCard* card) const {
    return card && card->skillData == this;
}
