#pragma once

#include "combat/AttackerBase.hpp"
#include "engine/core/Ref.hpp"

class ItemAttackerDataHolder;

// The item weapon that shoots fans of multimode projectiles from one muzzle. Its current
// targets are the attacker's candidates (AttackerBase::Damageables).
class MultimodeProjectileAttacker : public AttackerBase {
public:
    // Shots read while it is set are critical; a skill card sets it, the attack that used it
    // clears it after its last volley.
    bool isNextAttackCrit = false;

    bool GetCritStatus() const { return isNextAttackCrit; }
    ::ItemAttackerDataHolder* ItemAttackerDataHolder() const {
        return _itemAttackerDataHolder.Get();
    }

protected:
    engine::Ref<::ItemAttackerDataHolder> _itemAttackerDataHolder;
};
