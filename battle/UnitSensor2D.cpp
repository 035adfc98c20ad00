/*
 * Clears the lock before raising the event, so listeners already find no target locked.
 */
#include "battle/UnitSensor2D.hpp"

#include "combat/Damageable.hpp"

void UnitSensor2D::ResetLockedTarget() {
    if (!_lockedTarget) return;
    _lockedTarget.Reset();
    OnTargetUnlocked.Raise();
}
