#pragma once

#include "combat/AttackerBase.hpp"

// The item weapon that lobs a throwable onto its target in a jump arc. Its current targets are
// the attacker's candidates (AttackerBase::Damageables); the throwing comes with the throwable
// weapon.
class MultimodeThrowableAttacker : public AttackerBase {};
