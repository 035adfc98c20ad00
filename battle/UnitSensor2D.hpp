#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"

class Damageable;

// A lane unit's (or tower's) target finder: it keeps a locked target while that target stays
// valid. A knockback releases the lock so that the unit chooses again.
class UnitSensor2D : public engine::Component {
public:
    // The lock was released.
    engine::Event<> OnTargetUnlocked;

    // With a locked target: clears the lock and raises OnTargetUnlocked; otherwise nothing.
    void ResetLockedTarget();

protected:
    engine::Ref<Damageable> _lockedTarget;
};
