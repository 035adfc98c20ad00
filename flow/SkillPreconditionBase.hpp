#pragma once

#include "engine/core/Component.hpp"

// A condition a skill card must meet to be dealt; the base always holds.
class SkillPreconditionBase : public engine::Component {
public:
    virtual bool IsSatisfied() const { return true; }
};
