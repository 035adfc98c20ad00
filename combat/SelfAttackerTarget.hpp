#pragma once

#include "combat/AttackTargetBase.hpp"

// The player alone, whatever the candidates (a missing list included); empty without a player,
// so no caller is handed a missing target.
class SelfAttackerTarget : public AttackTargetBase {
public:
    bool GetDamageableTarget(Damageable* player, const DamageableList* damageables,
                             DamageableList& result) const override;
    using AttackTargetBase::GetDamageableTarget;
};
