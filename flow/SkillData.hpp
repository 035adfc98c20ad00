#pragma once

#include <string>

#include "combat/ISelectableSkill.hpp"
#include "engine/core/Event.hpp"
#include "engine/render/Sprite.hpp"

class BagItemTypeData;
class ElementData;
class SkillCard;
class SkillQuality;

// The asset of one skill. Every effect of the skill listens to OnSelected, which carries the
// chosen card and is raised after every successful pick of it, forced picks included.
class SkillData : public ISelectableSkill {
public:
    std::string name;
    // An editor label.
    std::string objectName;
    const ElementData* parentElement = nullptr;
    // The weapon the skill belongs to; none for a common card.
    const BagItemTypeData* bagItemTypeData = nullptr;
    const SkillQuality* skillQuality = nullptr;
    const engine::Sprite* icon = nullptr;
    std::string title;
    bool isStackable = false;
    int maxStackLevel = 5;
    // Shown before the first pick.
    std::string unlockDescription;
    // Shown once the card has been picked, and in the chosen-skill tooltip.
    std::string stackDescription;
    engine::Event<SkillCard*> OnSelected;

    engine::Event<SkillCard*>& SelectedEvent() override { return OnSelected; }
    bool IsCardOf(const SkillCard* card) const override;

    // Editor tool: the label from the title and the parent element's title; an empty unlock
    // text takes the stack text.
    void SetTitle();
};
