/*
 * Setup stores the beam's numbers and plays the start effects; starting it launches a routine that
 * casts a ray, damages what it meets, redraws the beam and waits one interval. The frame update
 * advances the clock that the routine compares with the duration. Setup must therefore come before
 * the start, or the routine would find a duration of 0 and remove the beam at once.
 */
#include "combat/weapons/LaserWeapon.hpp"

#include "combat/DamageEffectController.hpp"
#include "combat/Damageable.hpp"
#include "combat/WeaponDamageEffectController.hpp"
#include "combat/weapons/MultimodeProjectileWeapon.hpp"
#include "combat/weapons/SciFiBeamScriptCustom.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "framework/audio/SoundManager.hpp"

namespace {
// Room for the colliders of a crowded line, so the ticks do not grow the buffer.
constexpr std::size_t kExpectedHits = 32;
}  // namespace

void LaserWeapon::SetWeaponDamageEffectController(WeaponDamageEffectController* controller) {
    _weaponDamageEffectController = controller;
}

void LaserWeapon::Init(float range, float duration, const LaserShootData& shootData,
                       const LaserVfxData& vfxData, const LaserSfxData& sfxData,
                       SoundManager* soundManager) {
    _duration = duration;
    _shootData = shootData;
    _vfxData = vfxData;
    _sfxData = sfxData;
    _soundManager = soundManager;
    _range = range;
    _hits.reserve(kExpectedHits);
    Effect(_vfxData.startVFX, _sfxData.startSFX, transform().position());
    if (SciFiBeamScriptCustom* beam = beamVFX.Get())
        beam->ActivateBeam(BeamStart(), _shootData.direction);
    UpdateVisualsForLaser();
}

void LaserWeapon::StartLaser(engine::Vector3 direction) {
    engine::StartRoutine(*this, ApplyDamageAlongLine(direction));
}

void LaserWeapon::OnUpdate() {
    // The only place the lifetime grows; without it the routine's loop would not end.
    _elapsedTime += engine::Time::deltaTime();
}

engine::Routine LaserWeapon::ApplyDamageAlongLine(engine::Vector3 direction) {
    // The ray stays where the beam was made, whatever the muzzle does since.
    const engine::Vector3 origin = transform().position();
    // A beam with no heading has no line to damage along.
    const bool aimed = direction.SqrMagnitude() > 0.0f;
    // Checked only between waits, so the beam can outlast its duration by part of an interval:
    // with duration 1 and interval 0.3 it ticks at about 0, 0.3, 0.6 and 0.9, then goes at about
    // 1.2.
    while (_elapsedTime < _duration) {
        // With no heading or no range the beam still lives out its time and is drawn, but deals
        // nothing.
        if (aimed && _range > 0.0f) {
            engine::Physics::RaycastAll(origin, direction, _hits, _range);
            for (const engine::RaycastHit& hit : _hits) {
                // The component is looked for on the collider's own object, so a collider on a
                // child object does not lead to its parent's Damageable.
                Damageable* damageable =
                    hit.collider ? hit.collider->sceneObject().GetComponent<Damageable>() : nullptr;
                // Asked for each hit just before damaging, so a target that stopped being
                // damageable earlier in this tick is passed over, without an impact effect.
                if (!damageable || !damageable->CanBeDamaged()) continue;
                ApplyDamage(*damageable);
                SpawnImpactEffects(hit.point);
            }
        }
        // The drawn start catches up with the muzzle once per tick, not per frame, so a long
        // interval makes it move in steps.
        if (SciFiBeamScriptCustom* beam = beamVFX.Get()) beam->ActivateBeam(BeamStart(), direction);
        co_await engine::WaitForSeconds(_shootData.interval);
    }
    if (SciFiBeamScriptCustom* beam = beamVFX.Get()) {
        beam->DeactivateBeam();
        // The drawn beam's object is destroyed by name here, before the weapon that holds the
        // reference to it.
        engine::Destroy(&beam->sceneObject());
    }
    engine::Destroy(&sceneObject());
}

void LaserWeapon::ApplyDamage(Damageable& damageable) {
    float amount = _shootData.damage;
    // Without a weapon controller the damage goes through unscaled. The target's own controller
    // may be null and is passed on as it is.
    if (const WeaponDamageEffectController* weapon = _weaponDamageEffectController.Get())
        amount *= weapon->GetEffectMultiplier(damageable.damageEffectController.Get(), true);
    // The hit may destroy the target, so it is held by a Ref and looked up again before its
    // effects are rolled; if it is gone, they are skipped.
    const engine::Ref<Damageable> target(damageable);
    _damageSource.Hit(damageable, amount, nullptr, _teamData, nullptr, engine::Vector3::zero(),
                      false);
    if (_shootData.damageEffects.empty()) return;
    Damageable* struck = target.Get();
    DamageEffectController* controller = struck ? struck->damageEffectController.Get() : nullptr;
    if (controller)
        MultimodeProjectileWeapon::RollEffects(_shootData.damageEffects, _shootData.weaponLevel,
                                               *controller, transform().position(), _teamData);
}

void LaserWeapon::SpawnImpactEffects(engine::Vector3 position) {
    Effect(_vfxData.impactVFX, _sfxData.impactSFX, position);
}

void LaserWeapon::UpdateVisualsForLaser() {
    SciFiBeamScriptCustom* beam = beamVFX.Get();
    if (!beam) return;
    beam->ActivateBeam(BeamStart(), _shootData.direction);
    beam->beamEndOffset = 1.0f;
    beam->textureScrollSpeed = 8.0f;
    // Texture length follows the range: a range of 25 gives a scale of 2.5.
    beam->textureLengthScale = _range / 10.0f;
}

engine::Vector3 LaserWeapon::BeamStart() const {
    const engine::Transform* muzzle = _shootData.muzzlePointTransform.Get();
    return muzzle ? muzzle->position() : transform().position();
}

// Effect and sound are independent: either may be missing without stopping the other, and without
// a sound manager the clip is simply not played.
void LaserWeapon::Effect(const engine::ObjectTemplate* vfx, const engine::AudioClip* sfx,
                         engine::Vector3 at) {
    if (vfx) engine::Spawn(*vfx, at, engine::Quaternion::Identity());
    if (sfx)
        if (SoundManager* sound = _soundManager.Get()) sound->Play(sfx, at, 1.0f, 1.0f);
}
