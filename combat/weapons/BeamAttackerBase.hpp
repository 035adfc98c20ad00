#pragma once

#include <vector>

#include "combat/DamageEffectType.hpp"
#include "combat/DamageableDistance.hpp"
#include "combat/weapons/ItemWeaponAttacker.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/ObjectTemplate.hpp"

// What the two beam weapons' attackers share: the damage tick, the effects their beams deal and
// the effects and sounds they show. Beams never strike a critical hit.
class BeamAttackerBase : public ItemWeaponAttacker {
public:
    // Editor-set. Seconds between a beam's damage ticks; the damage stat is per tick.
    float damageInterval = 0.25f;
    // Rolled on every damaged target at every tick.
    std::vector<DamageEffectSet> normalDamageEffects;
    const engine::ObjectTemplate* laserStartVFX = nullptr;
    const engine::ObjectTemplate* laserBeamVFX = nullptr;
    const engine::ObjectTemplate* laserImpactVFX = nullptr;
    const engine::AudioClip* laserStartSFX = nullptr;
    const engine::AudioClip* laserBeamSFX = nullptr;
    const engine::AudioClip* laserImpactSFX = nullptr;

    // A damageable of the sensor strictly within range of the muzzle.
    bool CanAttack();
    // The in-range damageables, in the sensor's order, as the item type's picker chooses among
    // them; the list is the attacker's own, valid until the next call.
    const DamageableList& GetTargetDamageables();
    std::vector<DamageEffectSet> GetDamageEffects() const { return normalDamageEffects; }
    bool GetCritStatus() const { return false; }

private:
    // Reused by every pick, so a frame that makes no beam allocates nothing.
    DamageableList _inRange;
    DamageableList _picked;
};
