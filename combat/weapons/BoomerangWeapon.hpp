#pragma once

#include <vector>

#include "combat/DamageEffectType.hpp"
#include "combat/DamageableDistance.hpp"
#include "combat/weapons/MultimodeWeaponBase.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/routine/Routine.hpp"

class DamageType;

// One throw's numbers, copied into every flight, explosion and sub-projectile of a boomerang.
struct MultimodeShootDataBoomerang : MultimodeShootData {
    // The length of one leg.
    float range = 0.0f;
    // A hit is critical when a draw in [0, 1] is not above it.
    float critPossibility = 0.0f;
    float critMultiplier = 1.0f;
    // Rolled in addition on a critical hit.
    std::vector<DamageEffectSet> critDamageEffects;
    // Returns left, truncated when thrown.
    float bounceLeft = 0.0f;
};

// The boomerang: it flies a flat line for its range, turns back along it for each bounce it
// has, and goes once the bounces are spent. A short cast ahead hits the first damageable met,
// once a leg (or again after hitDelistingTimeout); a hit may be critical, explodes (at once or
// over time, the zone moving with the boomerang) and releases sub-boomerangs.
class BoomerangWeapon : public MultimodeWeaponBase {
public:
    // Editor-set. Seconds before a damageable hit on this leg can be hit again.
    float hitDelistingTimeout = 1.0f;

    BoomerangWeapon() : MultimodeWeaponBase(false) {}

    void OnDestroy() override;
    // Along the flat heading from the throw point to the first live entry; without one the
    // boomerang is destroyed.
    void ShootToTarget(const DamageableList& targets, const MultimodeShootDataBoomerang& shootData,
                       const DamageType* damageType);
    // Along `direction` with its vertical part dropped (not renormalised); never hits
    // `damageableToIgnore`.
    void ShootTowardsTarget(engine::Vector3 direction, const MultimodeShootDataBoomerang& shootData,
                            const DamageType* damageType, Damageable* damageableToIgnore);
    // The hit: nothing at all on a target that cannot be damaged.
    void OnProjectileHitDamageable(Damageable* target, const DamageType* damageType);
    void SpawnSubProjectiles(const MultimodeShootDataBoomerang& shootData,
                             const DamageType* damageType, Damageable* damageableToIgnore);

    int BounceLeft() const { return _bounceLeft; }
    const MultimodeShootDataBoomerang& ShootData() const { return _shootData; }
    // Damageables hit on the current leg and not yet de-listed.
    int ListedTargets() const { return static_cast<int>(_targets.size()); }

private:
    // A damageable hit on this leg, and the game time from which it may be hit again. A turn
    // empties the list, so a de-listing never outlives its leg.
    struct ListedHit {
        engine::Ref<Damageable> damageable;
        double delistAt = 0.0;
    };

    void Throw(engine::Vector3 heading);
    engine::Routine CR_ShootTowardsTarget(engine::Vector3 direction, float distance);
    void Delist();
    bool IsListed(const Damageable* damageable) const;
    void EndFlight();
    BoomerangWeapon* MakeSub(const engine::ObjectTemplate* prefab, engine::Vector3 at,
                             engine::Vector3 facing, const MultimodeVfxDataProjectile& vfx,
                             const MultimodeSFXDataProjectile& sfx);

    int _bounceLeft = 0;
    std::vector<ListedHit> _targets;
    const DamageType* _damageType = nullptr;
    MultimodeShootDataBoomerang _shootData;
    engine::Ref<Damageable> _damageableToIgnore;
    engine::RoutineHandle _flight;
};
