#pragma once

#include <vector>

#include "combat/DamageEffectType.hpp"
#include "combat/DamageableDistance.hpp"
#include "combat/weapons/BeamAttackerBase.hpp"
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
// for its duration, damages everything on its line every damageInterval. Its beam effect is
// handed on in the effect set; the beam is drawn by the template's own beam visual. Stats are
// read at the item's level; an absent stat gives 0.
class LaserAttacker : public BeamAttackerBase {
public:
    // Editor-set. The beam's template (it carries a LaserWeapon).
    const engine::ObjectTemplate* laserWeaponPrefab = nullptr;
    // Seconds.
    const Stat* laserDurationStat = nullptr;
    // The length of the damaging ray.
    const Stat* laserRangeStat = nullptr;

    void Inject(engine::Resolver& resolver) override;
    void OnUpdate() override;
    void ExecuteAttack() override;
    engine::Vector3 GetAttackDirection() const override { return -_direction; }

    LaserShootData CreateShootData(engine::Vector3 direction) const;
    LaserVfxData CreateVfxData() const;
    LaserSfxData CreateSfxData() const;

private:
    engine::Ref<SoundManager> _soundManager;
    engine::Vector3 _direction;
};
