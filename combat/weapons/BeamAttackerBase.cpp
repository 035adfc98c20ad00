/*
 * Both methods ask the sensor afresh on every call and measure from the muzzle, and target choice
 * runs in two steps, from the gathered list to the picked one.
 */
#include "combat/weapons/BeamAttackerBase.hpp"

#include "combat/DamageableSensorBase.hpp"
#include "combat/weapons/WeaponShot.hpp"

bool BeamAttackerBase::CanAttack() {
    return weapon_shot::AnyInRange(sensor.Get(), At(rangeStat), &weapon_shot::MuzzleOrSelf(*this));
}

const DamageableList& BeamAttackerBase::GetTargetDamageables() {
    _inRange.clear();
    _picked.clear();
    DamageableSensorBase* source = sensor.Get();
    if (!source) return _picked;
    weapon_shot::GatherInRange(source, At(rangeStat), _inRange, &weapon_shot::MuzzleOrSelf(*this));
    PickAmong(&_inRange, _picked);
    return _picked;
}
