/*
 * Runs one beam that damages a single target at a fixed interval until its duration is used up or
 * no target is left. Init stores the shot's values and draws the first line, then StartLaser
 * starts the routine, which on each tick checks the target, replaces it if needed, hits it and
 * redraws the line. When the routine ends it destroys the beam's object, and OnDestroy tells the
 * listeners.
 */
#include "combat/weapons/TargetedLaserWeapon.hpp"

#include "combat/AttackerBase.hpp"
#include "combat/DamageEffectController.hpp"
#include "combat/Damageable.hpp"
#include "combat/DamageableSensorBase.hpp"
#include "combat/WeaponDamageEffectController.hpp"
#include "combat/weapons/MultimodeProjectileWeapon.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/render/LineRenderer.hpp"
#include "framework/audio/SoundManager.hpp"

void TargetedLaserWeapon::SetWeaponDamageEffectController(
    WeaponDamageEffectController* controller) {
    _weaponDamageEffectController = controller;
}

void TargetedLaserWeapon::Init(float range, float duration, const TargetedLaserShootData& shootData,
                               const TargetedLaserVfxData& vfxData,
                               const TargetedLaserSfxData& sfxData,
                               DamageableSensorBase* damageableSensorBase,
                               SoundManager* soundManager, const AttackerBase* attacker) {
    _duration = duration;
    _shootData = shootData;
    _vfxData = vfxData;
    _sfxData = sfxData;
    _range = range;
    _sensor = damageableSensorBase;
    _soundManager = soundManager;
    _attacker = attacker;
    // The reference alone can't tell a beam that never had an attacker from one whose attacker is
    // gone; FindNewTarget needs the difference.
    _hasAttacker = attacker != nullptr;
    // A template without a team would hurt the attacker's own side.
    if (!_teamData && attacker) _teamData = attacker->teamData;
    // Set before the drawing below, which does nothing without a target.
    _currentTarget = shootData.target;
    const engine::Vector3 here = transform().position();
    if (_vfxData.startVFX) engine::Spawn(*_vfxData.startVFX, here, engine::Quaternion::Identity());
    if (_sfxData.startSFX)
        if (SoundManager* sound = _soundManager.Get())
            sound->Play(_sfxData.startSFX, here, 1.0f, 1.0f);
    UpdateLaserVisualization();
}

void TargetedLaserWeapon::StartLaser(Damageable* initialTarget) {
    _currentTarget = initialTarget;
    // The routine reads the duration and interval on its way, so Init has to come first.
    engine::StartRoutine(*this, ApplyDamageOverTime());
}

// Bound to the beam: it ends with it.
engine::Routine TargetedLaserWeapon::ApplyDamageOverTime() {
    // The first hit lands without a wait. A duration of 1 with an interval of 0.25 gives four
    // hits, at 0, 0.25, 0.5 and 0.75; then the elapsed time reaches 1 and the beam ends.
    while (true) {
        // Written so that a duration that is no number ends the beam too.
        if (!(_elapsedTime < _duration)) break;
        Damageable* target = _currentTarget.Get();
        // Checked once a tick, so a target lost during the wait is replaced only at the next one.
        // With no replacement the beam ends before its duration is over.
        if (!target || !target->CanBeDamaged()) {
            target = FindNewTarget();
            _currentTarget = target;
            if (!target) break;
        }
        ApplyDamage(*target);
        // The hit may have destroyed what it struck.
        if (Damageable* struck = _currentTarget.Get())
            SpawnImpactEffects(struck->transform().position());
        UpdateLaserVisualization();
        if (!(_shootData.interval > 0.0f)) {
            // Without a wait the ticks would never fill the duration.
            engine::Log::Warning("TargetedLaserWeapon on '" + name() +
                                 "' has no damage interval above 0; the beam ends after its "
                                 "first tick.");
            break;
        }
        co_await engine::WaitForSeconds(_shootData.interval);
        // Adds the nominal interval, not the time that really passed, so the number of hits does
        // not depend on the frame rate.
        _elapsedTime += _shootData.interval;
    }
    engine::Destroy(&sceneObject());
}

Damageable* TargetedLaserWeapon::FindNewTarget() {
    // Once its attacker is gone, a beam may finish with the target it has but gets no other.
    if (_hasAttacker && !_attacker) return nullptr;
    DamageableSensorBase* sensor = _sensor.Get();
    if (!sensor) return nullptr;
    const float sqRange = _range * _range;
    for (const DamageableDistance& entry : sensor->GetDamageablesWithDistances(&transform())) {
        Damageable* candidate = entry.damageable.Get();
        // Squares are compared to spare a root, and the limit is exclusive: with a range of 10, a
        // squared distance of 100 is out. The first match in the sensor's order wins.
        if (candidate && entry.sqDistance < sqRange && candidate->CanBeDamaged()) return candidate;
    }
    return nullptr;
}

void TargetedLaserWeapon::ApplyDamage(Damageable& target) {
    float amount = _shootData.damage;
    // The multiplier works on a local copy, so it does not build up over the ticks: 10 damage at
    // 1.5 is 15 on each hit, not 22.5 on the second.
    if (const WeaponDamageEffectController* weapon = _weaponDamageEffectController.Get())
        amount *= weapon->GetEffectMultiplier(target.damageEffectController.Get(), true);
    // The effects go to where the damage went, even when the hit ends the target.
    const engine::Ref<DamageEffectController> controller = target.damageEffectController;
    _damageSource.Hit(target, amount, nullptr, _teamData, nullptr, engine::Vector3::zero(), false);
    if (DamageEffectController* effects = controller.Get())
        MultimodeProjectileWeapon::RollEffects(_shootData.damageEffects, _shootData.weaponLevel,
                                               *effects, transform().position(), _teamData);
}

void TargetedLaserWeapon::SpawnImpactEffects(engine::Vector3 position) {
    if (_vfxData.impactVFX)
        engine::Spawn(*_vfxData.impactVFX, position, engine::Quaternion::Identity());
    if (_sfxData.impactSFX)
        if (SoundManager* sound = _soundManager.Get())
            sound->Play(_sfxData.impactSFX, position, 1.0f, 1.0f);
}

void TargetedLaserWeapon::UpdateLaserVisualization() {
    const Damageable* target = _currentTarget.Get();
    engine::LineRenderer* line = lineRenderer.Get();
    // Without a target the line keeps the points it was last given.
    if (!target || !line) return;
    if (line->positionCount() != 2) line->SetPositionCount(2);
    line->SetPosition(0, transform().position());
    line->SetPosition(1, target->transform().position());
}

void TargetedLaserWeapon::OnDestroy() {
    // Raised however the beam's end came about, and while the beam can still be compared by
    // listeners looking for its entry.
    OnDestroyed.Raise(this);
}
