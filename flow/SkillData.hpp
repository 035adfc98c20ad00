#pragma once

#include <string>

#include "engine/core/Event.hpp"

class SkillCard;

// The asset of one skill card. Every effect of the skill listens to OnSelected, which carries the
// chosen card and is raised on every pick of it, forced picks included.
class SkillData {
public:
    std::string name;
    engine::Event<SkillCard*> OnSelected;
};
