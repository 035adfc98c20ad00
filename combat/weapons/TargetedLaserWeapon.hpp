#pragma once

#include <utility>

#include <vector>

#include "combat/DamageEffectType.hpp"
#include "combat/DamageableDistance.hpp"
#include "combat/ItemDamageSource.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/routine/Routine.hpp"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

class AttackerBase;
class DamageableSensorBase;
class SoundManager;
class TeamData;
class WeaponDamageEffectController;

// One beam's numbers, copied into the beam when it is made.
struct TargetedLaserShootData {
    float damage = 0.0f;
    // Seconds between ticks.
    float interval = 0.0f;
    engine::Vector3 direction;
    std::vector<DamageEffectSet> damageEffects;
    int weaponLevel = 0;
    engine::Ref<Damageable> target;
    engine::Ref<engine::Transform> muzzlePointTransform;
};

// Effect templates of a beam; any may be missing.
struct TargetedLaserVfxData {
    const engine::ObjectTemplate* startVFX = nullptr;
    const engine::ObjectTemplate* beamVFX = nullptr;
    const engine::ObjectTemplate* impactVFX = nullptr;
};

// Sound clips of a beam; any may be missing.
struct TargetedLaserSfxData {
    const engine::AudioClip* startSFX = nullptr;
    const engine::AudioClip* beamSFX = nullptr;
    const engine::AudioClip* impactSFX = nullptr;
};

// A beam locked on one target, ticking its damage every interval. When the target is lost it
// takes the first damageable of its attacker's sensor within range of the beam; with none, or
// once its ticks have filled its duration, it destroys itself. Its team and damage multiplier
// come from its template.
class TargetedLaserWeapon : public engine::Component {
public:
    // The item its hits are booked to; its copies keep it.
    void SetDamageSource(ItemDamageSource source) { _damageSource = std::move(source); }
    // Editor-set: the two-point line drawn from the beam to its target.
    engine::Ref<engine::LineRenderer> lineRenderer;
    // Kept for the editor's gizmo; not read.
    float projectileSensorRadius = 0.15f;

    // Raised with the beam when its object is destroyed.
    engine::Event<TargetedLaserWeapon*> OnDestroyed;

    // Template-set: the team of its hits (none: its attacker's) and its multiplier source.
    void SetTeamData(const ::TeamData* teamData) { _teamData = teamData; }
    void SetWeaponDamageEffectController(WeaponDamageEffectController* controller);

    // `attacker`, when given, lends its team to a template without one; once it is gone the
    // beam finds no new target.
    void Init(float range, float duration, const TargetedLaserShootData& shootData,
              const TargetedLaserVfxData& vfxData, const TargetedLaserSfxData& sfxData,
              DamageableSensorBase* damageableSensorBase, SoundManager* soundManager,
              const AttackerBase* attacker = nullptr);
    void StartLaser(Damageable* initialTarget);
    // The first damageable of the sensor, from the beam's position, strictly within range that
    // can be damaged; null without one, or once the attacker is gone.
    Damageable* FindNewTarget();
    void ApplyDamage(Damageable& target);
    void SpawnImpactEffects(engine::Vector3 position);
    void UpdateLaserVisualization();

    Damageable* CurrentTarget() const { return _currentTarget.Get(); }
    const ::TeamData* TeamData() const { return _teamData; }
    float ElapsedTime() const { return _elapsedTime; }

    void OnDestroy() override;

private:
    ItemDamageSource _damageSource;
    engine::Routine ApplyDamageOverTime();

    TargetedLaserShootData _shootData;
    TargetedLaserVfxData _vfxData;
    TargetedLaserSfxData _sfxData;
    const ::TeamData* _teamData = nullptr;
    engine::Ref<WeaponDamageEffectController> _weaponDamageEffectController;
    engine::Ref<DamageableSensorBase> _sensor;
    float _duration = 0.0f;
    float _elapsedTime = 0.0f;
    float _range = 0.0f;
    engine::Ref<Damageable> _currentTarget;
    engine::Ref<SoundManager> _soundManager;
    engine::Ref<const AttackerBase> _attacker;
    bool _hasAttacker = false;
};
