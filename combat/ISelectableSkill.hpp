#pragma once

#include "engine/core/Event.hpp"

class SkillCard;

// A skill asset as the base's health hears its picks.
class ISelectableSkill {
public:
    // Raised with the chosen card after every pick of the skill.
    virtual engine::Event<SkillCard*>& SelectedEvent() = 0;
    // Whether the card carries this skill (another skill's card may be raised through it).
    virtual bool IsCardOf(const SkillCard* card) const = 0;

protected:
    ~ISelectableSkill() = default;
};
