/*
 * Runs a released tornado through two routines that share its position, its elapsed time and one
 * overlap buffer. Init copies in the numbers and must come before StartTornado, which starts the
 * damage ticks and the movement. The damage routine alone advances the elapsed time and destroys
 * the object at the end; the movement routine only reads that time, picks the closest enemy anew
 * each frame and steps towards it.
 */
#include "combat/weapons/TornadoWeapon.hpp"

#include "combat/AttackerBase.hpp"
#include "combat/DamageEffectController.hpp"
#include "combat/Damageable.hpp"
#include "combat/WeaponDamageEffectController.hpp"
#include "combat/weapons/MultimodeProjectileWeapon.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "framework/audio/SoundManager.hpp"

namespace {
// Below this length a vector counts as having no direction, which keeps the division away from
// zero.
constexpr float kTinyLength = 0.00001f;

// For example (3, 0, 4) has length 5 and gives (0.6, 0, 0.8). A tornado standing on its target
// gets the zero vector, so it stays in place for that frame.
engine::Vector3 NormalizedOrZero(engine::Vector3 v) {
    const float length = v.Magnitude();
    return length > kTinyLength ? v / length : engine::Vector3::zero();
}
}  // namespace

void TornadoWeapon::SetWeaponDamageEffectController(WeaponDamageEffectController* controller) {
    _weaponDamageEffectController = controller;
}

void TornadoWeapon::Init(float range, float duration, const TornadoShootData& shootData,
                         const TornadoVfxData& vfxData, const TornadoSfxData& sfxData,
                         SoundManager* soundManager, const AttackerBase* attacker) {
    _duration = duration;
    _shootData = shootData;
    _vfxData = vfxData;
    _sfxData = sfxData;
    _soundManager = soundManager;
    _range = range;
    // A template without a team would hurt the attacker's own side.
    if (!_teamData && attacker) _teamData = attacker->teamData;
    // Spawning the tornado's own template here does not set off an endless chain: a TornadoWeapon
    // does nothing until its Init and StartTornado are called, and the copy gets neither.
    if (_vfxData.tornadoVFX)
        if (engine::SceneObject* made = engine::Spawn(*_vfxData.tornadoVFX, transform().position(),
                                                      engine::Quaternion::Identity())) {
            // A copy of the tornado itself stays as still as its template and leaves with
            // this tornado, instead of lying about for the rest of the battle.
            if (_vfxData.tornadoVFX == sceneObject().spawnedFrom()) {
                made->SetActive(false);
                made->transform().SetParent(&transform(), true);
            }
        }
    if (engine::AudioSource* source = audioSource.Get()) {
        // A clip set by the template wins over the handed one. With neither, the source stays
        // silent, as Play is called only with a clip.
        if (!source->clip) source->clip = _sfxData.tornadoSFX;
        source->loop = true;
        if (source->clip) source->Play();
    }
    _currentTarget = nullptr;
}

void TornadoWeapon::StartTornado() {
    // Damage starts first, so the first tick strikes around the release point before any movement.
    // Without a prior Init the duration is still 0, and this routine would destroy the object
    // straight away.
    engine::StartRoutine(*this, ApplyDamageOverTime());
    engine::StartRoutine(*this, MoveTowardsEnemies());
}

// Bound to the tornado: it ends with it.
engine::Routine TornadoWeapon::ApplyDamageOverTime() {
    while (true) {
        // Written so that a duration that is no number ends the tornado too.
        if (!(_elapsedTime < _duration)) break;
        // The buffer is shared with FindClosestEnemy, so it must be read to the end before the
        // next co_await; after that the movement routine will have refilled it.
        engine::Physics::OverlapSphere(transform().position(), detectionRadius, _overlaps,
                                       enemyLayer);
        // By index: a hit may set off more overlaps elsewhere, never on this buffer.
        for (std::size_t i = 0; i < _overlaps.size(); ++i) {
            engine::Collider* collider = _overlaps[i];
            Damageable* victim =
                collider ? collider->sceneObject().GetComponent<Damageable>() : nullptr;
            // Asked right before the hit, so a victim that an earlier hit of the same tick made
            // undamageable is passed over.
            if (victim && victim->CanBeDamaged()) ApplyDamage(*victim);
        }
        if (!(_shootData.interval > 0.0f)) {
            // Without a wait the ticks would never fill the duration.
            engine::Log::Warning("TornadoWeapon on '" + name() +
                                 "' has no damage interval above 0; the tornado ends after its "
                                 "first tick.");
            break;
        }
        co_await engine::WaitForSeconds(_shootData.interval);
        // Time is counted in whole intervals, not measured, so the number of ticks does not depend
        // on the frame rate. A duration of 4 with an interval of 0.5 ticks at 0, 0.5 and so on up
        // to 3.5, which makes 8 ticks; at 4.0 the loop ends. A duration of 10 with an interval of
        // 3 ticks at 0, 3, 6 and 9 and ends at 12.
        _elapsedTime += _shootData.interval;
    }
    engine::Destroy(&sceneObject());
}

engine::Routine TornadoWeapon::MoveTowardsEnemies() {
    while (_elapsedTime < _duration) {
        Damageable* target = FindClosestEnemy();
        _currentTarget = target;
        // Scaled by the frame's length to keep the speed steady: at 5 units per second a frame of
        // 0.02 seconds moves 0.1 units.
        const float step = moveSpeed * engine::Time::deltaTime();
        engine::Transform& at = transform();
        // The target is chosen again every frame, so a closer enemy takes over at once. The random
        // heading has a length of at most 1, so a tornado without a target never moves faster than
        // a chasing one.
        const engine::Vector3 heading =
            target ? NormalizedOrZero(target->transform().position() - at.position())
                   : engine::Random::PointInUnitBall();
        at.SetPosition(at.position() + heading * step);
        co_await engine::NextFrame();
    }
}

Damageable* TornadoWeapon::FindClosestEnemy() {
    const engine::Vector3 here = transform().position();
    engine::Physics::OverlapSphere(here, _range, _overlaps, enemyLayer);
    Damageable* closest = nullptr;
    float closestSq = 0.0f;
    for (engine::Collider* collider : _overlaps) {
        Damageable* candidate =
            collider ? collider->sceneObject().GetComponent<Damageable>() : nullptr;
        if (!candidate || !candidate->CanBeDamaged()) continue;
        // Squared distances sort the same way as distances and spare the square root: an offset of
        // (3, 0, 4) counts as 25.
        const float sq = (candidate->transform().position() - here).SqrMagnitude();
        // The first candidate is taken whatever its distance, so the starting 0 in closestSq is
        // never compared against.
        if (!closest || sq < closestSq) {
            closest = candidate;
            closestSq = sq;
        }
    }
    return closest;
}

void TornadoWeapon::ApplyDamage(Damageable& target) {
    float amount = _shootData.damage;
    // Without a multiplier source the base damage goes through unchanged.
    if (const WeaponDamageEffectController* weapon = _weaponDamageEffectController.Get())
        amount *= weapon->GetEffectMultiplier(target.damageEffectController.Get(), true);
    const engine::Vector3 where = target.transform().position();
    // The effects go to where the damage went, even when the hit ends the target.
    const engine::Ref<DamageEffectController> controller = target.damageEffectController;
    _damageSource.Hit(target, amount, nullptr, _teamData, nullptr, engine::Vector3::zero(), false);
    if (_vfxData.tornadoImpactVFX)
        engine::Spawn(*_vfxData.tornadoImpactVFX, where, engine::Quaternion::Identity());
    // The controller is asked for again after the hit, so the effects are skipped if it is gone by
    // then. They are rolled with the tornado's position, not the victim's.
    if (DamageEffectController* effects = controller.Get())
        MultimodeProjectileWeapon::RollEffects(_shootData.damageEffects, _shootData.weaponLevel,
                                               *effects, transform().position(), _teamData);
}
