/*
 * Ties the reset of a weapon's pose to the inventory signal. The connection is made once at start,
 * so disabling doesn't end it.
 */
#include "combat/WeaponAnimationBase.hpp"

#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "framework/signals/CombatSignals.hpp"

void WeaponAnimationBase::Inject(engine::Resolver& resolver) {
    _signalBus = &resolver.signalBus();
}

void WeaponAnimationBase::OnStart() {
    Component::OnStart();
    if (_signalBus)
        _openInventory = _signalBus->Connect<CombatSignals::OpenInventory>(
            this, &WeaponAnimationBase::ResetAnimation);
}
