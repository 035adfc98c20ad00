#include "combat/weapons/MultimodeProjectileWeapon.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "combat/DamageEffectController.hpp"
#include "combat/Damageable.hpp"
#include "combat/DamageableSensorBase.hpp"
#include "combat/WeaponDamageEffectController.hpp"
#include "combat/presentation/Interactable.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "framework/audio/SoundManager.hpp"
#include "framework/stats/Stat.hpp"

namespace {
constexpr float kTinyLength = 0.00001f;
// The cast runs back from a quarter unit ahead over half a unit.
constexpr float kCastLead = 0.25f;
constexpr float kCastLength = 0.5f;
// Every sub-projectile along a direction flies this distance, whatever the weapon's range.
constexpr float kSubProjectileDistance = 20.0f;

engine::Vector3 NormalizedOrZero(engine::Vector3 v) {
    const float length = v.Magnitude();
    return length > kTinyLength ? v / length : engine::Vector3::zero();
}

bool Hittable(const engine::Ref<Damageable>& entry) {
    return entry && entry->CanBeDamaged();
}
}  // namespace

void MultimodeProjectileWeapon::Inject(engine::Resolver& resolver) {
    _soundManager = resolver.Resolve<SoundManager>();
}

void MultimodeProjectileWeapon::Init(float speed, const ::TeamData* teamData,
                                     std::vector<const engine::ObjectTemplate*> subProjectiles,
                                     const MultimodeVfxDataProjectile& vfx,
                                     const MultimodeSFXDataProjectile& sfx,
                                     const DamageElement* damageElement,
                                     WeaponDamageEffectController* weaponDamageEffectController,
                                     DamageableSensorBase* sensor, int weaponLevel) {
    _projectileSpeed = speed;
    _teamData = teamData;
    _subProjectilePrefabs = std::move(subProjectiles);
    _vfxSet = vfx;
    _sfxSet = sfx;
    _damageElement = damageElement;
    _weaponDamageEffectController = weaponDamageEffectController;
    _sensor = sensor;
    for (std::size_t i = 0; i < weaponLevelVisuals.size(); ++i)
        if (engine::SceneObject* visual = weaponLevelVisuals[i].Get())
            visual->SetActive(static_cast<int>(i) + 1 == weaponLevel);
    // Room for the victims of one explosion, so its ticks do not grow the list.
    _affected.reserve(kExplosionBuffer);
}

void MultimodeProjectileWeapon::ShootToTarget(bullet_flight::SharedTargets targets,
                                              const MultimodeShootDataProjectile& shootData,
                                              const DamageType* damageType, bool direct) {
    _targets = std::move(targets);
    _ricochetLeft = bullet_flight::Count(shootData.ricochetLeft);
    _piercingLeft = bullet_flight::Count(shootData.piercingLeft);
    // An entry whose object is gone is no target to fly at.
    Damageable* first = _targets ? bullet_flight::FirstLive(*_targets) : nullptr;
    if (!first) {
        engine::Destroy(&sceneObject());
        return;
    }
    const engine::Vector3 targetPos = first->transform().position();
    if (direct) {
        const engine::Vector3 toTarget = targetPos - shootData.fromPos;
        const float distance = toTarget.Magnitude();
        const engine::Vector3 direction = NormalizedOrZero(toTarget);
        transform().SetRotation(engine::Quaternion::LookRotation(direction));
        StartFlight(CR_ShootToTarget(direction, distance, shootData, first, damageType));
        return;
    }
    const engine::Vector3 direction = NormalizedOrZero(targetPos - transform().position());
    ShootAlongDirection(direction, shootData.range, shootData, {}, damageType, nullptr);
}

void MultimodeProjectileWeapon::ShootAlongDirection(engine::Vector3 direction, float distance,
                                                    const MultimodeShootDataProjectile& shootData,
                                                    Completion onComplete,
                                                    const DamageType* damageType,
                                                    Damageable* damageableToIgnore) {
    _ricochetLeft = bullet_flight::Count(shootData.ricochetLeft);
    _piercingLeft = bullet_flight::Count(shootData.piercingLeft);
    transform().SetRotation(engine::Quaternion::LookRotation(direction));
    StartFlight(CR_ShootInDirection(direction, distance, shootData, std::move(onComplete),
                                    damageType, damageableToIgnore));
}

// One flight at a time: a second shot replaces the first.
void MultimodeProjectileWeapon::StartFlight(engine::Routine flight) {
    engine::StopRoutine(_flight);
    _flight = engine::StartRoutine(*this, std::move(flight));
}

engine::Routine MultimodeProjectileWeapon::CR_ShootToTarget(engine::Vector3 direction,
                                                            float distance,
                                                            MultimodeShootDataProjectile shootData,
                                                            engine::Ref<Damageable> target,
                                                            const DamageType* damageType) {
    const float flightTime = bullet_flight::FlightTime(distance, _projectileSpeed, *this);
    for (float elapsed = 0.0f; elapsed < flightTime;) {
        const float step = engine::Time::deltaTime();
        elapsed += step;
        transform().SetPosition(transform().position() + direction * (_projectileSpeed * step));
        co_await engine::NextFrame();
    }
    // A target gone meanwhile reads as null: refused like one that cannot be damaged.
    if (!OnProjectileHitDamageable(shootData, target.Get(), direction, damageType))
        engine::Destroy(&sceneObject());
}

engine::Routine MultimodeProjectileWeapon::CR_ShootInDirection(
    engine::Vector3 direction, float distance, MultimodeShootDataProjectile shootData,
    Completion onComplete, const DamageType* damageType,
    engine::Ref<Damageable> damageableToIgnore) {
    const float flightTime = bullet_flight::FlightTime(distance, _projectileSpeed, *this);
    const engine::Vector3 back = NormalizedOrZero(direction) * -1.0f;
    bool hit = false;
    for (float elapsed = 0.0f; elapsed < flightTime;) {
        const float step = engine::Time::deltaTime();
        elapsed += step;
        transform().SetPosition(transform().position() + direction * (_projectileSpeed * step));
        const std::optional<engine::RaycastHit> met =
            back == engine::Vector3::zero()
                ? std::nullopt
                : engine::Physics::SphereCast(transform().position() + direction * kCastLead,
                                              projectileSensorRadius, back, kCastLength);
        if (met && met->collider) {
            engine::SceneObject& object = met->collider->sceneObject();
            Damageable* damageable = object.GetComponent<Damageable>();
            if (damageable && damageable != damageableToIgnore.Get()) {
                hit = OnProjectileHitDamageable(shootData, damageable, direction, damageType);
                if (hit) break;
            }
            if (Interactable* interactable = object.GetComponent<Interactable>())
                interactable->DoDefault();
        }
        co_await engine::NextFrame();
    }
    if (onComplete) onComplete();
    // After a hit the explosion removes the projectile.
    if (!hit) engine::Destroy(&sceneObject());
}

bool MultimodeProjectileWeapon::OnProjectileHitDamageable(
    const MultimodeShootDataProjectile& shootData, Damageable* target, engine::Vector3 direction,
    const DamageType* damageType) {
    if (!target || !target->CanBeDamaged()) return false;
    const float multiplier = shootData.damageOnHitMultiplier ? GetDamageMultiplier(*target) : 1.0f;
    _damageSource.Hit(*target, multiplier * shootData.damage, damageType, _teamData, _damageElement,
                      engine::Vector3::zero(), false);
    if (_targets) bullet_flight::RemoveFirst(*_targets, target);
    engine::StartRoutine(*this, HandleAreaDamage(shootData, target));
    const int piercing = _piercingLeft;
    const bool ricocheted = _ricochetLeft > 0 && Ricochet(shootData, damageType);
    if (piercing > 0 && !ricocheted) Pierce(shootData, {}, direction, damageType, target);
    SpawnSubProjectiles(shootData, nullptr, target);
    Effect(_vfxSet.hitVFX, _sfxSet.hitSFX);
    if (piercing <= 0 && !ricocheted) Effect(_vfxSet.destroyVFX, _sfxSet.destroySFX);
    if (!shootData.damageEffects.empty())
        if (DamageEffectController* controller = target->damageEffectController.Get())
            RollEffects(shootData.damageEffects, shootData.weaponLevel, *controller,
                        transform().position(), _teamData);
    return true;
}

void MultimodeProjectileWeapon::RollEffects(const std::vector<DamageEffectSet>& effects,
                                            int weaponLevel, DamageEffectController& target,
                                            engine::Vector3 from, const ::TeamData* teamData) {
    for (const DamageEffectSet& entry : effects) {
        const float roll = engine::Random::Value();
        const float chance =
            entry.possibility ? entry.possibility->GetCraftedCurrentValue(weaponLevel) : 1.0f;
        if (roll > chance) continue;
        const DamageEffectType* type = entry.damageEffectType;
        if (!type) continue;
        const auto at = [weaponLevel](const Stat* stat) {
            return stat ? stat->GetCraftedCurrentValue(weaponLevel) : 0.0f;
        };
        target.DoDamageEffect(from, type, at(type->effectValueStat), at(type->effectDurationStat),
                              bullet_flight::Count(at(type->effectStackStat)), teamData);
    }
}

float MultimodeProjectileWeapon::GetDamageMultiplier(const Damageable& target) const {
    const WeaponDamageEffectController* weapon = _weaponDamageEffectController.Get();
    const DamageEffectController* controller = target.damageEffectController.Get();
    if (!weapon || !controller) return 1.0f;
    return weapon->GetEffectMultiplier(controller, true);
}

MultimodeProjectileWeapon* MultimodeProjectileWeapon::CopyAt(engine::SceneObject* object,
                                                             const MultimodeVfxDataProjectile& vfx,
                                                             const MultimodeSFXDataProjectile& sfx,
                                                             int weaponLevel) {
    if (!object) return nullptr;
    auto* copy = object->GetComponent<MultimodeProjectileWeapon>();
    if (!copy) {
        engine::Log::Warning("The copy '" + object->name() +
                             "' of a projectile carries no projectile.");
        engine::Destroy(object);
        return nullptr;
    }
    object->SetActive(true);
    copy->Init(_projectileSpeed, _teamData, _subProjectilePrefabs, vfx, sfx, _damageElement,
               _weaponDamageEffectController.Get(), _sensor.Get(), weaponLevel);
    copy->SetDamageSource(_damageSource);
    return copy;
}

bool MultimodeProjectileWeapon::Ricochet(const MultimodeShootDataProjectile& shootData,
                                         const DamageType* damageType) {
    --_ricochetLeft;
    if (!_targets) return false;
    std::erase_if(*_targets, [](const engine::Ref<Damageable>& e) { return !Hittable(e); });
    if (_targets->empty()) return false;
    const engine::Transform& self = transform();
    MultimodeProjectileWeapon* next =
        CopyAt(engine::SpawnCopy(sceneObject(), self.position(), self.rotation()), _vfxSet, _sfxSet,
               shootData.weaponLevel);
    if (!next) return false;
    MultimodeShootDataProjectile data = shootData;
    data.fromPos = self.position();
    data.ricochetLeft = static_cast<float>(_ricochetLeft);
    data.piercingLeft = static_cast<float>(_piercingLeft);
    next->ShootToTarget(_targets, data, damageType, true);
    return true;
}

void MultimodeProjectileWeapon::Pierce(const MultimodeShootDataProjectile& shootData,
                                       Completion onComplete, engine::Vector3 direction,
                                       const DamageType* damageType,
                                       Damageable* damageableToIgnore) {
    --_piercingLeft;
    const engine::Transform& self = transform();
    const float travelled = (self.position() - shootData.fromPos).Magnitude();
    if (!(shootData.range > travelled)) return;
    MultimodeProjectileWeapon* next =
        CopyAt(engine::SpawnCopy(sceneObject(), self.position(), self.rotation()), _vfxSet, _sfxSet,
               shootData.weaponLevel);
    if (!next) return;
    next->transform().SetLocalScale(self.localScale());
    MultimodeShootDataProjectile data = shootData;
    data.fromPos = self.position();
    data.range = shootData.range - travelled;
    data.ricochetLeft = static_cast<float>(_ricochetLeft);
    data.piercingLeft = static_cast<float>(_piercingLeft);
    next->ShootAlongDirection(direction, data.range, data, std::move(onComplete), damageType,
                              damageableToIgnore);
}

void MultimodeProjectileWeapon::SpawnSubProjectiles(const MultimodeShootDataProjectile& shootData,
                                                    const DamageType* damageType,
                                                    Damageable* damageableToIgnore) {
    // Without templates there is nothing to release.
    if (!(shootData.subProjectileCount > 0.0f) || _subProjectilePrefabs.empty()) return;
    const MultimodeVfxDataProjectile vfx = _vfxSet.SubSet();
    const MultimodeSFXDataProjectile sfx = _sfxSet.SubSet();
    MultimodeShootDataProjectile data;
    const engine::Vector3 here = transform().position();
    data.fromPos = here;
    data.weaponLevel = shootData.weaponLevel;
    data.range = shootData.range;
    data.damage = shootData.subProjectileDamage;
    data.damageEffects = shootData.subProjectileDamageEffects;
    data.explosionDamage = shootData.subProjectileExplosionDamage;
    data.explosionRange = shootData.subProjectileExplosionRange;
    data.explosionEffects = shootData.subProjectileExplosionEffects;
    data.damageOnHitMultiplier = shootData.subDamageOnHitMultiplier;
    data.damageExplosionMultiplier = shootData.subDamageExplosionMultiplier;

    // Only the sub-projectiles that are shot are made: one made and left unshot would stand
    // in the scene for good.
    const auto make = [&](std::size_t i) {
        const engine::ObjectTemplate* prefab =
            _subProjectilePrefabs[i % _subProjectilePrefabs.size()];
        if (!prefab) return static_cast<MultimodeProjectileWeapon*>(nullptr);
        return CopyAt(engine::Spawn(*prefab, here, engine::Quaternion::Identity()), vfx, sfx,
                      shootData.weaponLevel);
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
             static_cast<float>(i) < shootData.subProjectileCount && i < _candidates.size(); ++i)
            if (MultimodeProjectileWeapon* sub = make(i))
                sub->ShootToTarget(
                    std::make_shared<DamageableList>(DamageableList{_candidates[i].damageable}),
                    data, damageType, true);
        _candidates.clear();
        return;
    }
    const float index = shootData.subProjectileCount - 1.0f;
    if (index != std::floor(index) || index >= static_cast<float>(subProjectileDirections.size()))
        return;
    const DirectionSets& set = subProjectileDirections[static_cast<std::size_t>(index)];
    for (std::size_t j = 0; j < set.directions.size(); ++j) {
        const engine::Vector3 v = set.directions[j];
        const float length = v.Magnitude();
        // Flattened but not renormalised: a heading with a vertical part is slower over ground.
        const engine::Vector3 heading = length > kTinyLength
                                            ? engine::Vector3{v.x / length, 0.0f, v.z / length}
                                            : engine::Vector3::zero();
        if (MultimodeProjectileWeapon* sub = make(j))
            sub->ShootAlongDirection(heading, kSubProjectileDistance, data, {}, damageType,
                                     damageableToIgnore);
    }
}

void MultimodeProjectileWeapon::Effect(const engine::ObjectTemplate* vfx,
                                       const engine::AudioClip* sfx) {
    const engine::Vector3 here = transform().position();
    if (vfx) engine::Spawn(*vfx, here, engine::Quaternion::Identity());
    if (sfx)
        if (SoundManager* sound = _soundManager.Get()) sound->Play(sfx, here, 1.0f, 1.0f);
}

void MultimodeProjectileWeapon::PerVictimEffect(const Damageable& victim) {
    if (!_vfxSet.explosionVFXPerEnemy) return;
    const engine::Transform& at = victim.transform();
    if (engine::SceneObject* made = engine::Spawn(*_vfxSet.explosionVFXPerEnemy, at.position(),
                                                  engine::Quaternion::Identity()))
        made->transform().SetLocalScale(at.localScale());
}

// Bound to the projectile: once it is destroyed the explosion stops with it.
engine::Routine MultimodeProjectileWeapon::HandleAreaDamage(MultimodeShootDataProjectile shootData,
                                                            engine::Ref<Damageable> target) {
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

    if (!(shootData.explosionDamageDuration > 0.0f)) {
        const int found = engine::Physics::OverlapSphereInto(here, range, buffer);
        for (int i = 0; i < found; ++i) {
            Damageable* victim =
                buffer[i] ? buffer[i]->sceneObject().GetComponent<Damageable>() : nullptr;
            if (!victim) continue;
            const float multiplier = multiplierFor(*victim);
            // The struck target took the hit already; the blast spares its health.
            if (victim != target.Get())
                _damageSource.Hit(*victim, multiplier * shootData.explosionDamage, nullptr,
                                  _teamData, _damageElement, engine::Vector3::zero(), false);
            PerVictimEffect(*victim);
            if (!shootData.explosionEffects.empty())
                if (DamageEffectController* controller = victim->damageEffectController.Get())
                    RollEffects(shootData.explosionEffects, shootData.weaponLevel, *controller,
                                transform().position(), _teamData);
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
        const engine::Vector3 at = transform().position();
        const int found = engine::Physics::OverlapSphereInto(at, range, buffer);
        for (int i = 0; i < found; ++i) {
            Damageable* victim =
                buffer[i] ? buffer[i]->sceneObject().GetComponent<Damageable>() : nullptr;
            if (!victim) continue;
            _damageSource.Hit(*victim, multiplierFor(*victim) * tickDamage, nullptr, _teamData,
                              _damageElement, engine::Vector3::zero(), false);
            PerVictimEffect(*victim);
            if (std::find_if(_affected.begin(), _affected.end(),
                             [victim](const engine::Ref<Damageable>& e) {
                                 return e.Get() == victim;
                             }) != _affected.end())
                continue;
            _affected.push_back(victim);
            if (!shootData.explosionEffects.empty())
                if (DamageEffectController* controller = victim->damageEffectController.Get())
                    RollEffects(shootData.explosionEffects, shootData.weaponLevel, *controller,
                                transform().position(), _teamData);
        }
        co_await engine::WaitForSeconds(areaDamageOverTimeScanInterval);
    }
    if (engine::SceneObject* made = explosion.Get()) engine::Destroy(made);
    if (engine::SceneObject* made = zone.Get()) engine::Destroy(made);
    co_await engine::NextFrame();
    engine::Destroy(&sceneObject());
}
