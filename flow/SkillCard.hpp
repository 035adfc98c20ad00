#pragma once

#include "engine/core/Component.hpp"

class SkillData;

// One in-run skill card of the battle's card pool.
class SkillCard : public engine::Component {
public:
    // Editor-set: the skill this card deals.
    SkillData* skillData = nullptr;
};
