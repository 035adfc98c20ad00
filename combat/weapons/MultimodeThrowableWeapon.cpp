#include "combat/weapons/MultimodeThrowableWeapon.hpp"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <utility>

#include "combat/DamageEffectController.hpp"
#include "combat/Damageable.hpp"
#include "combat/DamageableSensorBase.hpp"
#include "combat/WeaponDamageEffectController.hpp"
#include "combat/weapons/BulletFlight.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Easing.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/audio/SoundManager.hpp"

namespace {
constexpr float kTinyLength = 0.00001f;

// Faces the ground part of `v` taken over its full length; unturned for a vector too short.
engine::Quaternion FlatHeading(engine::Vector3 v) {
    const float length = v.Magnitude();
    if (!(length > kTinyLength)) return engine::Quaternion::Identity();
    const engine::Vector3 heading{v.x / length, 0.0f, v.z / length};
    if (heading.SqrMagnitude() < kTinyLength * kTinyLength) return engine::Quaternion::Identity();
    return engine::Quaternion::LookRotation(heading);
}

Damageable* VictimOf(engine::Collider* collider) {
    return collider ? collider->sceneObject().GetComponent<Damageable>() : nullptr;
}
}  // namespace

void MultimodeThrowableWeapon::Inject(engine::Resolver& resolver) {
    _soundManager = resolver.Resolve<SoundManager>();
}

void MultimodeThrowableWeapon::Init(float speed, const ::TeamData* teamData,
                                    std::vector<const engine::ObjectTemplate*> subProjectiles,
                                    const MultimodeVfxDataProjectile& vfx,
                                    const MultimodeSFXDataProjectile& sfx,
                                    const DamageElement* damageElement,
                                    WeaponDamageEffectController* weaponDamageEffectController,
                                    DamageableSensorBase* sensor) {
    _projectileSpeed = speed;
    _teamData = teamData;
    _subProjectilePrefabs = std::move(subProjectiles);
    _vfxSet = vfx;
    _sfxSet = sfx;
    _damageElement = damageElement;
    _weaponDamageEffectController = weaponDamageEffectController;
    _sensor = sensor;
    // Room for the victims of one explosion, so its ticks do not grow the list.
    _affected.reserve(kExplosionBuffer);
}

void MultimodeThrowableWeapon::ShootToTarget(const DamageableList& targets,
                                             const MultimodeShootDataThrowable& shootData,
                                             const DamageType* damageType) {
    _targets = targets;
    _ricochetLeft = bullet_flight::Count(shootData.ricochetLeft);
    // An entry whose object is gone is no target to throw at.
    Damageable* first = bullet_flight::FirstLive(_targets);
    if (!first) {
        engine::Destroy(&sceneObject());
        return;
    }
    engine::Transform& self = transform();
    const engine::Vector3 targetPos = first->transform().position();
    const engine::Vector3 toTarget = targetPos - self.position();
    if (toTarget.SqrMagnitude() > kTinyLength * kTinyLength)
        self.SetRotation(engine::Quaternion::LookRotation(toTarget, engine::Vector3::up()));
    const float distance = (targetPos - shootData.fromPos).Magnitude();
    const float duration = bullet_flight::FlightTime(distance, _projectileSpeed, *this) * 2.0f;
    _thrownScale = self.localScale();
    Jump(targetPos, kTargetJumpHeight * distance, duration, shootData, first, damageType);
    // Up to the swell at the top of the arc and back to its size on landing.
    _swell = engine::Tween::Scale(self, _thrownScale * kSwell, duration * 0.5f)
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(2, engine::LoopType::BackAndForth)
                 .SetOwner(*this);
}

void MultimodeThrowableWeapon::ShootAlongDirection(engine::Vector3 direction,
                                                   const MultimodeShootDataThrowable& shootData,
                                                   const DamageType* damageType) {
    const float distance = direction.Magnitude();
    const float duration = bullet_flight::FlightTime(distance, _projectileSpeed, *this) * 2.0f;
    _thrownScale = transform().localScale();
    Jump(transform().position() + direction, kDirectionJumpHeight * distance, duration, shootData,
         nullptr, damageType);
}

// One throw at a time: a second one replaces the first. Both tweens are bound to the
// throwable, so a throwable destroyed in flight never lands.
void MultimodeThrowableWeapon::Jump(engine::Vector3 end, float height, float duration,
                                    const MultimodeShootDataThrowable& shootData,
                                    engine::Ref<Damageable> target, const DamageType* damageType) {
    _jump.Kill();
    _swell.Kill();
    _jump = engine::Tween::Jump(transform(), end, height, 1, duration)
                .SetEase(engine::Ease::Linear)
                .SetOwner(*this)
                .OnComplete([this, shootData, target, damageType] {
                    // The landing sets the size itself; the swell must not write after it.
                    _swell.Kill();
                    transform().SetLocalScale(_thrownScale);
                    // A target gone meanwhile reads as null: no hit, as for a dead one.
                    OnProjectileHitDamageable(shootData, target.Get(), engine::Vector3::zero(),
                                              damageType);
                });
}

void MultimodeThrowableWeapon::OnProjectileHitDamageable(
    const MultimodeShootDataThrowable& shootData, Damageable* target, engine::Vector3 direction,
    const DamageType* damageType) {
    (void)direction;
    if (target) bullet_flight::RemoveFirst(_targets, target);
    if (!target || !target->CanBeDamaged()) {
        SpawnSubProjectiles(shootData, nullptr, target);
        Effect(_vfxSet.destroyVFX, _sfxSet.destroySFX);
        engine::StartRoutine(*this, HandleAreaDamage(shootData, target));
        return;
    }
    const float multiplier = shootData.damageOnHitMultiplier ? GetDamageMultiplier(*target) : 1.0f;
    _damageSource.Hit(*target, multiplier * shootData.damage, damageType, _teamData, _damageElement,
                      engine::Vector3::zero(), false);
    // The hit may have destroyed nothing yet, but keep the target by reference from here on.
    const engine::Ref<Damageable> struck(target);
    engine::StartRoutine(*this, HandleAreaDamage(shootData, struck));
    const bool ricocheted = _ricochetLeft > 0 && Ricochet(shootData, target, damageType);
    SpawnSubProjectiles(shootData, nullptr, struck.Get());
    Effect(_vfxSet.hitVFX, _sfxSet.hitSFX);
    if (!ricocheted) Effect(_vfxSet.destroyVFX, _sfxSet.destroySFX);
    if (shootData.damageEffects.empty()) return;
    if (Damageable* victim = struck.Get())
        RollOn(shootData.damageEffects, shootData.weaponLevel, *victim);
}

float MultimodeThrowableWeapon::GetDamageMultiplier(const Damageable& target) const {
    const WeaponDamageEffectController* weapon = _weaponDamageEffectController.Get();
    const DamageEffectController* controller = target.damageEffectController.Get();
    if (!weapon || !controller) return 1.0f;
    return weapon->GetEffectMultiplier(controller, true);
}

MultimodeThrowableWeapon* MultimodeThrowableWeapon::CopyAt(engine::SceneObject* object,
                                                           const MultimodeVfxDataProjectile& vfx,
                                                           const MultimodeSFXDataProjectile& sfx) {
    if (!object) return nullptr;
    auto* copy = object->GetComponent<MultimodeThrowableWeapon>();
    if (!copy) {
        engine::Log::Warning("The copy '" + object->name() +
                             "' of a throwable carries no throwable.");
        engine::Destroy(object);
        return nullptr;
    }
    object->SetActive(true);
    copy->Init(_projectileSpeed, _teamData, _subProjectilePrefabs, vfx, sfx, _damageElement,
               _weaponDamageEffectController.Get(), _sensor.Get());
    copy->SetDamageSource(_damageSource);
    return copy;
}

bool MultimodeThrowableWeapon::Ricochet(const MultimodeShootDataThrowable& shootData,
                                        Damageable* target, const DamageType* damageType) {
    (void)target;
    --_ricochetLeft;
    engine::Log::Info("Ricochet: " + std::to_string(_ricochetLeft) + " left.");
    // Gone entries are dropped; dead or invincible ones stay and are thrown at.
    bullet_flight::PurgeDestroyed(_targets);
    if (_targets.empty()) return false;
    const engine::Transform& self = transform();
    MultimodeThrowableWeapon* next = CopyAt(
        engine::SpawnCopy(sceneObject(), self.position(), self.rotation()), _vfxSet, _sfxSet);
    if (!next) return false;
    // The copy takes the size this one was thrown at, not the nothing its landing leaves.
    next->transform().SetLocalScale(_thrownScale);
    MultimodeShootDataThrowable data = shootData;
    data.fromPos = self.position();
    data.ricochetLeft = static_cast<float>(_ricochetLeft);
    next->ShootToTarget(_targets, data, damageType);
    return true;
}

void MultimodeThrowableWeapon::SpawnSubProjectiles(const MultimodeShootDataThrowable& shootData,
                                                   const DamageType* damageType,
                                                   Damageable* damageableToIgnore) {
    // Without templates there is nothing to release.
    if (!(shootData.subProjectileCount > 0.0f) || _subProjectilePrefabs.empty()) return;
    const MultimodeVfxDataProjectile vfx = _vfxSet.SubSet();
    const MultimodeSFXDataProjectile sfx = _sfxSet.SubSet();
    MultimodeShootDataThrowable data;
    const engine::Vector3 here = transform().position();
    data.fromPos = here;
    data.weaponLevel = shootData.weaponLevel;
    data.damage = shootData.subProjectileDamage;
    data.damageEffects = shootData.subProjectileDamageEffects;
    data.explosionDamage = shootData.subProjectileExplosionDamage;
    data.explosionRange = shootData.subProjectileExplosionRange;
    data.explosionEffects = shootData.subProjectileExplosionEffects;
    data.damageOnHitMultiplier = shootData.subDamageOnHitMultiplier;
    data.damageExplosionMultiplier = shootData.subDamageExplosionMultiplier;

    // Only the sub-throwables that are thrown are made: one made and left unthrown would stand
    // in the scene for good.
    const auto make = [&](std::size_t i, engine::Vector3 heading) {
        const engine::ObjectTemplate* prefab =
            _subProjectilePrefabs[i % _subProjectilePrefabs.size()];
        if (!prefab) return static_cast<MultimodeThrowableWeapon*>(nullptr);
        return CopyAt(engine::Spawn(*prefab, here, FlatHeading(heading)), vfx, sfx);
    };

    if (shootData.subTargetClosestEnemies) {
        _candidates.clear();
        if (DamageableSensorBase* sensor = _sensor.Get())
            for (const engine::Ref<Damageable>& entry : sensor->GetDamageables())
                if (entry && entry.Get() != damageableToIgnore)
                    _candidates.push_back(
                        {entry, (entry->transform().position() - here).SqrMagnitude()});
        std::stable_sort(_candidates.begin(), _candidates.end(),
                         [](const DamageableDistance& a, const DamageableDistance& b) {
                             return a.sqDistance < b.sqDistance;
                         });
        for (std::size_t i = 0;
             static_cast<float>(i) < shootData.subProjectileCount && i < _candidates.size(); ++i) {
            Damageable* candidate = _candidates[i].damageable.Get();
            if (!candidate) continue;
            if (MultimodeThrowableWeapon* sub = make(i, candidate->transform().position() - here))
                sub->ShootToTarget(DamageableList{_candidates[i].damageable}, data, damageType);
        }
        _candidates.clear();
        return;
    }
    const float index = shootData.subProjectileCount - 1.0f;
    if (index != std::floor(index) || index >= static_cast<float>(subProjectileDirections.size()))
        return;
    const DirectionSets& set = subProjectileDirections[static_cast<std::size_t>(index)];
    for (std::size_t j = 0; j < set.directions.size(); ++j) {
        const engine::Vector3 offset = set.directions[j];
        if (MultimodeThrowableWeapon* sub = make(j, offset))
            sub->ShootAlongDirection(offset, data, damageType);
    }
}

void MultimodeThrowableWeapon::Effect(const engine::ObjectTemplate* vfx,
                                      const engine::AudioClip* sfx) {
    const engine::Vector3 here = transform().position();
    if (vfx) engine::Spawn(*vfx, here, engine::Quaternion::Identity());
    if (sfx)
        if (SoundManager* sound = _soundManager.Get()) sound->Play(sfx, here, 1.0f, 1.0f);
}

void MultimodeThrowableWeapon::RollOn(const std::vector<DamageEffectSet>& effects, int weaponLevel,
                                      Damageable& victim) {
    if (DamageEffectController* controller = victim.damageEffectController.Get())
        MultimodeProjectileWeapon::RollEffects(effects, weaponLevel, *controller,
                                               transform().position(), _teamData);
}

// Bound to the throwable: once it is destroyed the explosion stops with it.
engine::Routine MultimodeThrowableWeapon::HandleAreaDamage(MultimodeShootDataThrowable shootData,
                                                           engine::Ref<Damageable> target) {
    // The thrown object vanishes on landing.
    transform().SetLocalScale(engine::Vector3::zero());
    co_await engine::NextFrame();
    if (!(shootData.explosionDamage > 0.0f) || !(shootData.explosionRange > 0.0f)) {
        co_await engine::NextFrame();
        engine::Destroy(&sceneObject());
        co_return;
    }
    const engine::Vector3 here = transform().position();
    const float range = shootData.explosionRange;
    engine::Ref<engine::SceneObject> explosion;
    if (_vfxSet.explosionVFX)
        if (engine::SceneObject* made =
                engine::Spawn(*_vfxSet.explosionVFX, here, engine::Quaternion::Identity())) {
            made->transform().SetLocalScale(engine::Vector3::one() * range);
            explosion = made;
        }
    if (_sfxSet.explosionSFX)
        if (SoundManager* sound = _soundManager.Get())
            sound->Play(_sfxSet.explosionSFX, here, 1.0f, 1.0f);
    const std::span<engine::Collider*> buffer(_overlaps);
    const auto multiplierFor = [&](const Damageable& victim) {
        return shootData.damageExplosionMultiplier ? GetDamageMultiplier(victim) : 1.0f;
    };
    const bool rolls = !shootData.explosionEffects.empty();

    if (!(shootData.explosionDamageDuration > 0.0f)) {
        const int found = engine::Physics::OverlapSphereInto(here, range, buffer);
        for (int i = 0; i < found; ++i) {
            Damageable* victim = VictimOf(buffer[i]);
            if (!victim) continue;
            // The struck target took the hit already; the blast spares its health.
            if (victim != target.Get())
                _damageSource.Hit(*victim, multiplierFor(*victim) * shootData.explosionDamage,
                                  nullptr, _teamData, _damageElement, engine::Vector3::zero(),
                                  false);
            if (rolls) RollOn(shootData.explosionEffects, shootData.weaponLevel, *victim);
        }
        co_await engine::NextFrame();
        engine::Destroy(&sceneObject());
        co_return;
    }

    engine::Ref<engine::SceneObject> zone;
    if (_vfxSet.explosionVFXTimed)
        if (engine::SceneObject* made =
                engine::Spawn(*_vfxSet.explosionVFXTimed, {here.x, 0.0f, here.z},
                              engine::Quaternion::Identity())) {
            made->transform().SetLocalScale(engine::Vector3::one() * range);
            zone = made;
        }
    if (_sfxSet.explosionSFXTimed)
        if (SoundManager* sound = _soundManager.Get())
            sound->Play(_sfxSet.explosionSFXTimed, here, 1.0f, 1.0f);
    const double endTime = engine::Time::timePrecise() + shootData.explosionDamageDuration;
    const float tickDamage = shootData.explosionDamage * areaDamageOverTimeScanInterval;
    _affected.clear();
    while (engine::Time::timePrecise() <= endTime) {
        const int found = engine::Physics::OverlapSphereInto(transform().position(), range, buffer);
        for (int i = 0; i < found; ++i) {
            Damageable* victim = VictimOf(buffer[i]);
            if (!victim) continue;
            _damageSource.Hit(*victim, multiplierFor(*victim) * tickDamage, nullptr, _teamData,
                              _damageElement, engine::Vector3::zero(), false);
            if (std::find_if(_affected.begin(), _affected.end(),
                             [victim](const engine::Ref<Damageable>& e) {
                                 return e.Get() == victim;
                             }) != _affected.end())
                continue;
            _affected.push_back(victim);
            if (rolls) RollOn(shootData.explosionEffects, shootData.weaponLevel, *victim);
        }
        co_await engine::WaitForSeconds(areaDamageOverTimeScanInterval);
    }
    if (engine::SceneObject* made = explosion.Get()) engine::Destroy(made);
    if (engine::SceneObject* made = zone.Get()) engine::Destroy(made);
    co_await engine::NextFrame();
    engine::Destroy(&sceneObject());
}
