#pragma once

#include "combat/AttackerBase.hpp"

// The item weapon that shoots fans of multimode projectiles from one muzzle. Its current
// targets are the attacker's candidates (AttackerBase::Damageables); the shooting comes with the
// projectile weapons.
class MultimodeProjectileAttacker : public AttackerBase {};
