#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"

// The identity of a lane unit, friendly or enemy.
class CombatUnit : public engine::Component {
public:
    // The unit's cost against a wave's power budget, and what its death counts.
    float power = 0.0f;

    float Power() const { return power; }
};

// The template of a lane unit, whose root carries a CombatUnit. Wave budgets are spent before
// any unit exists, so the template keeps the power its builder gives that CombatUnit.
struct CombatUnitTemplate : engine::ObjectTemplate {
    float power = 0.0f;

    float Power() const { return power; }
};
