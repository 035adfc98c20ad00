#pragma once

#include "engine/core/Component.hpp"

class Stat;

// A source of a stat's value for an attacker (its cooldown, a unit's damage).
class StatModifierBase : public engine::Component {
public:
    const Stat* stat = nullptr;

    virtual float GetModifiedValue() const = 0;
};
