#pragma once

#include "combat/DamageableDistance.hpp"
#include "combat/weapons/MultimodeAttackerBase.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Transform;
}

class PlayerCombat;
class Stat;
struct MultimodeSFXDataProjectile;
struct MultimodeVfxDataProjectile;

// The item weapon that lobs a throwable onto its target in a jump arc, one per volley, each
// throw rolling its own critical hit against the critical chance. Its current targets are the
// attacker's candidates (AttackerBase::Damageables). The range stat is the attack range only: a
// throw has no flight range. Stats are read at the item's level; an absent stat gives 0.
class MultimodeThrowableAttacker : public MultimodeAttackerBase {
public:
    // Editor-set. The throwable's template (it carries a MultimodeThrowableWeapon).
    const engine::ObjectTemplate* multimodeProjectilePrefab = nullptr;
    const Stat* ricochetStat = nullptr;

    void ExecuteAttack() override;

    // The sensor's damageables nearest the muzzle first (the candidates), as the item type's
    // picker orders them; empty while the sensor answers nothing.
    DamageableList GetTargetDamageables();
    // One attack: a throw at once and the extra volleys later, all at the list's first entry.
    void AttackNow(engine::Transform* spawnPoint, const DamageableList& damageables);
    void ThrowAmmo(engine::Vector3 spawnPoint, const DamageableList& damageables,
                   const MultimodeVfxDataProjectile& vfx, const MultimodeSFXDataProjectile& sfx,
                   float damageMultiplier);

private:
    DamageableList _picked;
};
