#pragma once

#include <memory>

#include "combat/DamageableDistance.hpp"
#include "combat/weapons/MultimodeAttackerBase.hpp"
#include "combat/weapons/MultimodeWeaponBase.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Transform;
}

class PlayerCombat;
class Stat;

// The item weapon that throws boomerangs: as soon as it is ready with someone in range of its
// sensor, one throw at the picked targets, and the extra throws later at a share of the damage.
// Each boomerang rolls its own critical hits (the critical effects are rolled in addition on
// one). The range stat is the length of a leg as well as the attack range. Stats are read at the
// item's level; an absent stat gives 0.
class BoomerangAttacker : public MultimodeAttackerBase {
public:
    // Editor-set. The boomerang's template (it carries a BoomerangWeapon), as is every
    // sub-projectile template.
    const engine::ObjectTemplate* multimodeProjectilePrefab = nullptr;
    // Returns of each boomerang; the boomerang card writes it.
    const Stat* bounceBackStat = nullptr;

    // Throws at once; the attacked notice follows after the attack delay.
    void Attack() override;

    // One attack: a throw at once and the extra throws later, all at the same targets.
    void AttackNow(engine::Transform* spawnPoint, const DamageableList& damageables);
    void ShootBoomerang(engine::Vector3 spawnPoint, const DamageableList& damageables,
                        const MultimodeVfxDataProjectile& vfx,
                        const MultimodeSFXDataProjectile& sfx, float damageMultiplier);

private:
    // What a later throw of an attack needs.
    struct ExtraThrow {
        engine::Ref<engine::Transform> spawnPoint;
        std::shared_ptr<const DamageableList> damageables;
        MultimodeVfxDataProjectile vfx;
        MultimodeSFXDataProjectile sfx;
    };

    DamageableList _picked;
};
