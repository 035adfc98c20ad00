#pragma once

#include <utility>

#include <array>
#include <vector>

#include "combat/DamageEffectType.hpp"
#include "combat/DamageableDistance.hpp"
#include "combat/ItemDamageSource.hpp"
#include "combat/weapons/MultimodeProjectileWeapon.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/routine/Routine.hpp"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

class DamageableSensorBase;
class DamageElement;
class DamageType;
class SoundManager;
class TeamData;
class WeaponDamageEffectController;

// One throw's numbers, copied into every flight, explosion and sub-projectile of a boomerang.
struct MultimodeShootDataBoomerang {
    engine::Vector3 fromPos;
    int weaponLevel = 0;
    float damage = 0.0f;
    // The length of one leg.
    float range = 0.0f;
    // A hit is critical when a draw in [0, 1] is not above it.
    float critPossibility = 0.0f;
    float critMultiplier = 1.0f;
    std::vector<DamageEffectSet> damageEffects;
    // Rolled in addition on a critical hit.
    std::vector<DamageEffectSet> critDamageEffects;
    float explosionDamage = 0.0f;
    float explosionRange = 0.0f;
    // 0 or less: the explosion is instant; above: seconds of damage over time.
    float explosionDamageDuration = 0.0f;
    // Returns left, truncated when thrown.
    float bounceLeft = 0.0f;
    std::vector<DamageEffectSet> explosionEffects;
    float subProjectileCount = 0.0f;
    float subProjectileDamage = 0.0f;
    float subProjectileExplosionDamage = 0.0f;
    float subProjectileExplosionRange = 0.0f;
    std::vector<DamageEffectSet> subProjectileDamageEffects;
    std::vector<DamageEffectSet> subProjectileExplosionEffects;
    bool damageOnHitMultiplier = false;
    bool damageExplosionMultiplier = false;
    bool subDamageOnHitMultiplier = false;
    bool subDamageExplosionMultiplier = false;
    bool subTargetClosestEnemies = false;
};

// The boomerang: it flies a flat line for its range, turns back along it for each bounce it
// has, and goes once the bounces are spent. A short cast ahead hits the first damageable met,
// once a leg (or again after hitDelistingTimeout); a hit may be critical, explodes (at once or
// over time, the zone moving with the boomerang) and releases sub-boomerangs.
class BoomerangWeapon : public engine::Component {
public:
    // The item its hits are booked to; its copies keep it.
    void SetDamageSource(ItemDamageSource source) { _damageSource = std::move(source); }
    // Editor-set.
    float projectileSensorRadius = 0.15f;
    // Seconds before a damageable hit on this leg can be hit again.
    float hitDelistingTimeout = 1.0f;
    float areaDamageOverTimeScanInterval = 0.1f;
    // Entry k is used when k + 1 sub-boomerangs fly along directions (world space).
    std::vector<DirectionSets> subProjectileDirections;

    void Inject(engine::Resolver& resolver) override;
    void OnDestroy() override;

    void Init(float speed, const ::TeamData* teamData,
              std::vector<const engine::ObjectTemplate*> subProjectiles,
              const MultimodeVfxDataProjectile& vfx, const MultimodeSFXDataProjectile& sfx,
              const DamageElement* damageElement,
              WeaponDamageEffectController* weaponDamageEffectController,
              DamageableSensorBase* sensor);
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
    float GetDamageMultiplier(const Damageable& target) const;
    void SpawnSubProjectiles(const MultimodeShootDataBoomerang& shootData,
                             const DamageType* damageType, Damageable* damageableToIgnore);

    float ProjectileSpeed() const { return _projectileSpeed; }
    int BounceLeft() const { return _bounceLeft; }
    const MultimodeShootDataBoomerang& ShootData() const { return _shootData; }
    const MultimodeVfxDataProjectile& VfxSet() const { return _vfxSet; }
    const MultimodeSFXDataProjectile& SfxSet() const { return _sfxSet; }
    // Damageables hit on the current leg and not yet de-listed.
    int ListedTargets() const { return static_cast<int>(_targets.size()); }

private:
    ItemDamageSource _damageSource;
    // At most this many colliders count per explosion overlap.
    static constexpr int kExplosionBuffer = 50;

    // A damageable hit on this leg, and the game time from which it may be hit again. A turn
    // empties the list, so a de-listing never outlives its leg.
    struct ListedHit {
        engine::Ref<Damageable> damageable;
        double delistAt = 0.0;
    };

    void Throw(engine::Vector3 heading);
    engine::Routine CR_ShootTowardsTarget(engine::Vector3 direction, float distance);
    engine::Routine HandleAreaDamage(MultimodeShootDataBoomerang shootData,
                                     engine::Ref<Damageable> target);
    void Delist();
    bool IsListed(const Damageable* damageable) const;
    void EndFlight();
    BoomerangWeapon* MakeSub(const engine::ObjectTemplate* prefab, engine::Vector3 at,
                             engine::Vector3 facing, const MultimodeVfxDataProjectile& vfx,
                             const MultimodeSFXDataProjectile& sfx);
    void Effect(const engine::ObjectTemplate* vfx, const engine::AudioClip* sfx);
    engine::SceneObject* ExplosionEffect(const engine::ObjectTemplate* vfx, engine::Vector3 at,
                                         float range);
    void RollOn(const std::vector<DamageEffectSet>& effects, Damageable& victim);

    engine::Ref<SoundManager> _soundManager;
    MultimodeVfxDataProjectile _vfxSet;
    MultimodeSFXDataProjectile _sfxSet;
    std::vector<const engine::ObjectTemplate*> _subProjectilePrefabs;
    float _projectileSpeed = 10.0f;
    int _bounceLeft = 0;
    std::vector<ListedHit> _targets;
    const ::TeamData* _teamData = nullptr;
    const DamageType* _damageType = nullptr;
    MultimodeShootDataBoomerang _shootData;
    engine::Ref<Damageable> _damageableToIgnore;
    const DamageElement* _damageElement = nullptr;
    engine::Ref<WeaponDamageEffectController> _weaponDamageEffectController;
    engine::Ref<DamageableSensorBase> _sensor;
    engine::RoutineHandle _flight;
    // The effect objects of the explosions over time still running; they go with the boomerang.
    std::vector<engine::Ref<engine::SceneObject>> _lastingEffects;
    // Reused by every overlap of the explosions (they run one at a time within a frame).
    std::array<engine::Collider*, kExplosionBuffer> _overlaps{};
    std::vector<DamageableDistance> _candidates;
};
