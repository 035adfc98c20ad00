#pragma once

#include <vector>

#include "combat/DamageEffectType.hpp"
#include "combat/DamageableDistance.hpp"
#include "combat/weapons/ItemWeaponAttacker.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/math/Vector3.hpp"

class LaserWeapon;
class PlayerCombat;
class SoundManager;
class Stat;
struct LaserSfxData;
struct LaserShootData;
struct LaserVfxData;

// The item weapon that fires a laser along the flat heading to the picked target: a beam that,
// for its duration, damages everything on its line every damageInterval. No critical hits.
// Stats are read at the item's level; an absent stat gives 0.
class LaserAttacker : public ItemWeaponAttacker {
public:
    // Editor-set. The beam's template (it carries a LaserWeapon).
    const engine::ObjectTemplate* laserWeaponPrefab = nullptr;
    // Seconds.
    const Stat* laserDurationStat = nullptr;
    float damageInterval = 0.25f;
    // Per tick.
    const Stat* damageStat = nullptr;
    // The attack range: how near a target must be for the attacker to fire.
    const Stat* rangeStat = nullptr;
    // The length of the damaging ray.
    const Stat* laserRangeStat = nullptr;
    // Rolled on every damaged target at every tick.
    std::vector<DamageEffectSet> normalDamageEffects;
    const engine::ObjectTemplate* laserStartVFX = nullptr;
    // Handed on in the effect set; the beam is drawn by the template's own beam visual.
    const engine::ObjectTemplate* laserBeamVFX = nullptr;
    const engine::ObjectTemplate* laserImpactVFX = nullptr;
    const engine::AudioClip* laserStartSFX = nullptr;
    const engine::AudioClip* laserBeamSFX = nullptr;
    const engine::AudioClip* laserImpactSFX = nullptr;

    void Inject(engine::Resolver& resolver) override;
    void OnUpdate() override;
    void ExecuteAttack() override;
    engine::Vector3 GetAttackDirection() const override { return -_direction; }

    // A damageable of the sensor strictly within range of the muzzle.
    bool CanAttack();
    // The in-range damageables, in the sensor's order, as the item type's picker chooses among
    // them; the list is the attacker's own, valid until the next call.
    const DamageableList& GetTargetDamageables();
    LaserShootData CreateShootData(engine::Vector3 direction) const;
    LaserVfxData CreateVfxData() const;
    LaserSfxData CreateSfxData() const;
    float CalculateDamage() const;
    std::vector<DamageEffectSet> GetDamageEffects() const { return normalDamageEffects; }
    bool GetCritStatus() const { return false; }

private:
    engine::Ref<SoundManager> _soundManager;
    engine::Vector3 _direction;
    DamageableList _inRange;
    DamageableList _picked;
};
