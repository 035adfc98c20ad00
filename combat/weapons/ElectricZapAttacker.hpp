#pragma once

#include "combat/DamageableDistance.hpp"
#include "combat/weapons/ItemWeaponAttacker.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/routine/Routine.hpp"

class SoundManager;
class Stat;

// The item weapon that zaps up to a number of enemies in range of its muzzle at once, each
// from the muzzle (no jumping from one to the next). The effects show at once; the damage comes
// zapDelay later at the stat's value then. No critical hits, effects or element. Stats are read
// at the item's level; an absent stat gives 0.
class ElectricZapAttacker : public ItemWeaponAttacker {
public:
    // Editor-set. Also the life of the start effect.
    float zapDelay = 0.5f;
    // Made 1 unit above each target.
    const engine::ObjectTemplate* zapVFXPrefab = nullptr;
    const engine::ObjectTemplate* zapVFXOnImpactPrefab = nullptr;
    // Made at the muzzle for each target.
    const engine::ObjectTemplate* zapOnStart = nullptr;
    const engine::AudioClip* zapSfx = nullptr;
    // Truncated; at least one target is zapped whenever one is in range.
    const Stat* zapCountStat = nullptr;

    // The effects stand this far above a target.
    static constexpr float kEffectHeight = 1.0f;
    // The aimer's heading is the last zap's, turned this far about the vertical.
    static constexpr float kAimTurnDegrees = 0.5f;

    void Inject(engine::Resolver& resolver) override;
    void OnUpdate() override;
    void ExecuteAttack() override;
    engine::Vector3 GetAttackDirection() const override { return -_attackDirection; }

    // A damageable of the sensor strictly within range of the muzzle.
    bool CanAttack();
    // The first zap-count damageables in range of the muzzle, in the sensor's order. The list
    // is the attacker's own, valid until the next call.
    const DamageableList& GetTargetDamageables();
    void ZapTargets(const DamageableList& targets);
    void ZapTarget(Damageable& target);
    // Bound to the attacker: a zap due after it is gone deals nothing.
    engine::Routine ApplyDamageAfterDelay(engine::Ref<Damageable> target);
    static engine::Vector3 RotateVector(engine::Vector3 refDir, float angleInDegrees);

private:
    engine::Vector3 Muzzle() const;

    engine::Ref<SoundManager> _soundManager;
    engine::Vector3 _attackDirection;
    DamageableList _targets;
};
