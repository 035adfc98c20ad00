#include "combat/StatNoModifier.hpp"

#include "framework/Stat.hpp"

float StatNoModifier::GetModifiedValue() const {
    return stat ? stat->currentValue : 0.0f;
}
