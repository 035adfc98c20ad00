#pragma once

#include "combat/StatModifierBase.hpp"

// Passes the stat's current value through; 0 without a stat.
class StatNoModifier : public StatModifierBase {
public:
    float GetModifiedValue() const override;
};
