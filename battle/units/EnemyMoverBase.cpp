/*
 * Keeps the attack-position flag and tells listeners when it changes, while freezing lowers it and
 * tells them every time.
 */
#include "battle/units/EnemyMoverBase.hpp"

void EnemyMoverBase::SetWithinPlayerProximity(bool value) {
    if (value == _withinPlayerProximity) return;
    _withinPlayerProximity = value;
    OnWithinPlayerProximity.Raise(value);
}

void EnemyMoverBase::Freeze() {
    _isFrozen = true;
    _withinPlayerProximity = false;
    OnWithinPlayerProximity.Raise(false);
}

void EnemyMoverBase::Unfreeze() {
    _isFrozen = false;
}
