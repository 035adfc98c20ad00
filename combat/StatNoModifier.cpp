/*
 * Reads the stat at each call, so later changes show at once.
 */
#include "combat/StatNoModifier.hpp"

#include "framework/stats/Stat.hpp"

float StatNoModifier::GetModifiedValue() const {
    return stat ? stat->currentValue : 0.0f;
}
