#include "combat/weapons/BoomerangWeapon.hpp"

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
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "framework/audio/SoundManager.hpp"

namespace {
constexpr float kTinyLength = 0.00001f;
// Room for the hits of one leg before the list grows.
constexpr std::size_t kListedRoom = 16;

engine::Quaternion Facing(engine::Vector3 heading) {
    const engine::Vector3 flat{heading.x, 0.0f, heading.z};
    if (flat.SqrMagnitude() < kTinyLength * kTinyLength) return engine::Quaternion::Identity();
    return engine::Quaternion::LookRotation(flat);
}

Damageable* VictimOf(engine::Collider* collider) {
    return collider ? collider->sceneObject().GetComponent<Damageable>() : nullptr;
}
}  // namespace

void BoomerangWeapon::Inject(engine::Resolver& resolver) {
    _soundManager = resolver.Resolve<SoundManager>();
}

void BoomerangWeapon::OnDestroy() {
    // An explosion over time cut short by the boomerang's end takes its effect objects along.
    for (const engine::Ref<engine::SceneObject>& effect : _lastingEffects)
        if (engine::SceneObject* made = effect.Get()) engine::Destroy(made);
    _lastingEffects.clear();
}

void BoomerangWeapon::Init(float speed, const ::TeamData* teamData,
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
}

void BoomerangWeapon::ShootToTarget(const DamageableList& targets,
                                    const MultimodeShootDataBoomerang& shootData,
                                    const DamageType* damageType) {
    // An entry whose object is gone is no target to fly at.
    const auto first = std::find_if(targets.begin(), targets.end(),
                                    [](const engine::Ref<Damageable>& e) { return !!e; });
    if (first == targets.end()) {
        engine::Destroy(&sceneObject());
        return;
    }
    _damageableToIgnore = nullptr;
    _shootData = shootData;
    _damageType = damageType;
    const engine::Vector3 to = (*first)->transform().position() - shootData.fromPos;
    const engine::Vector3 flat{to.x, 0.0f, to.z};
    const float length = flat.Magnitude();
    Throw(length > kTinyLength ? flat / length : engine::Vector3::zero());
}

void BoomerangWeapon::ShootTowardsTarget(engine::Vector3 direction,
                                         const MultimodeShootDataBoomerang& shootData,
                                         const DamageType* damageType,
                                         Damageable* damageableToIgnore) {
    _damageableToIgnore = damageableToIgnore;
    _shootData = shootData;
    _damageType = damageType;
    Throw({direction.x, 0.0f, direction.z});
}

// One flight at a time: a second throw replaces the first.
void BoomerangWeapon::Throw(engine::Vector3 heading) {
    _bounceLeft = bullet_flight::Count(_shootData.bounceLeft);
    _targets.clear();
    _targets.reserve(kListedRoom);
    transform().SetRotation(engine::Quaternion::Identity());
    // Without a line or a speed it would hang where it is for good.
    if (heading.SqrMagnitude() < kTinyLength * kTinyLength || !(_projectileSpeed > 0.0f) ||
        !std::isfinite(_projectileSpeed)) {
        engine::Log::Warning("Boomerang on '" + name() + "' has no heading or speed to fly; it " +
                             "goes at once.");
        EndFlight();
        return;
    }
    engine::StopRoutine(_flight);
    _flight = engine::StartRoutine(*this, CR_ShootTowardsTarget(heading, _shootData.range));
}

engine::Routine BoomerangWeapon::CR_ShootTowardsTarget(engine::Vector3 direction, float distance) {
    float travelled = 0.0f;
    const float pace = direction.Magnitude() * _projectileSpeed;
    for (;;) {
        const float step = engine::Time::deltaTime();
        engine::Transform& self = transform();
        self.SetPosition(self.position() + direction * (_projectileSpeed * step));
        travelled += pace * step;
        Delist();
        Damageable* met =
            bullet_flight::CastAhead(self.position(), direction, projectileSensorRadius);
        if (met && met != _damageableToIgnore.Get() && !IsListed(met)) {
            _targets.push_back(
                {engine::Ref<Damageable>(met), engine::Time::timePrecise() + hitDelistingTimeout});
            OnProjectileHitDamageable(met, _damageType);
        }
        if (travelled >= distance) {
            travelled = 0.0f;
            --_bounceLeft;
            direction = direction * -1.0f;
            _targets.clear();
        }
        if (_bounceLeft < 0) {
            EndFlight();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void BoomerangWeapon::Delist() {
    const double now = engine::Time::timePrecise();
    // A microsecond of slack absorbs float frame steps that should add up to the timeout.
    std::erase_if(_targets, [now](const ListedHit& hit) {
        return !hit.damageable || hit.delistAt <= now + 1e-6;
    });
}

bool BoomerangWeapon::IsListed(const Damageable* damageable) const {
    return std::any_of(_targets.begin(), _targets.end(), [damageable](const ListedHit& hit) {
        return hit.damageable.Get() == damageable;
    });
}

void BoomerangWeapon::EndFlight() {
    Effect(_vfxSet.destroyVFX, _sfxSet.destroySFX);
    engine::Destroy(&sceneObject());
}

void BoomerangWeapon::OnProjectileHitDamageable(Damageable* target, const DamageType* damageType) {
    if (!target || !target->CanBeDamaged()) return;
    const MultimodeShootDataBoomerang& data = _shootData;
    const bool critical = engine::Random::Value() <= data.critPossibility;
    const bool multiplied = critical && data.critMultiplier > 1.0f;
    const float damage = multiplied ? data.damage * data.critMultiplier : data.damage;
    const float multiplier = data.damageOnHitMultiplier ? GetDamageMultiplier(*target) : 1.0f;
    // Held by reference from here: the hit may end the target.
    const engine::Ref<Damageable> struck(target);
    _damageSource.Hit(*target, damage * multiplier, multiplied ? damageType : nullptr, _teamData,
                      _damageElement, engine::Vector3::zero(), false);
    // Only an explosion that can do something is started.
    if (data.explosionDamage > 0.0f && data.explosionRange > 0.0f)
        engine::StartRoutine(*this, HandleAreaDamage(data, struck));
    SpawnSubProjectiles(data, nullptr, struck.Get());
    Effect(_vfxSet.hitVFX, _sfxSet.hitSFX);
    Damageable* victim = struck.Get();
    if (!victim) return;
    if (!data.damageEffects.empty()) RollOn(data.damageEffects, *victim);
    // A critical roll brings its effects even when the multiplier adds no damage.
    if (critical && !data.critDamageEffects.empty()) RollOn(data.critDamageEffects, *victim);
}

float BoomerangWeapon::GetDamageMultiplier(const Damageable& target) const {
    const WeaponDamageEffectController* weapon = _weaponDamageEffectController.Get();
    const DamageEffectController* controller = target.damageEffectController.Get();
    if (!weapon || !controller) return 1.0f;
    return weapon->GetEffectMultiplier(controller, true);
}

BoomerangWeapon* BoomerangWeapon::MakeSub(const engine::ObjectTemplate* prefab, engine::Vector3 at,
                                          engine::Vector3 facing,
                                          const MultimodeVfxDataProjectile& vfx,
                                          const MultimodeSFXDataProjectile& sfx) {
    if (!prefab) return nullptr;
    engine::SceneObject* object = engine::Spawn(*prefab, at, Facing(facing));
    if (!object) return nullptr;
    auto* sub = object->GetComponent<BoomerangWeapon>();
    if (!sub) {
        engine::Log::Warning("The sub-projectile '" + object->name() +
                             "' of a boomerang carries no boomerang.");
        engine::Destroy(object);
        return nullptr;
    }
    object->SetActive(true);
    sub->Init(_projectileSpeed, _teamData, _subProjectilePrefabs, vfx, sfx, _damageElement,
              _weaponDamageEffectController.Get(), _sensor.Get());
    sub->SetDamageSource(_damageSource);
    return sub;
}

void BoomerangWeapon::SpawnSubProjectiles(const MultimodeShootDataBoomerang& shootData,
                                          const DamageType* damageType,
                                          Damageable* damageableToIgnore) {
    // Without templates there is nothing to release.
    if (!(shootData.subProjectileCount > 0.0f) || _subProjectilePrefabs.empty()) return;
    const MultimodeVfxDataProjectile vfx = _vfxSet.SubSet();
    const MultimodeSFXDataProjectile sfx = _sfxSet.SubSet();
    const engine::Vector3 here = transform().position();
    MultimodeShootDataBoomerang data;
    data.fromPos = here;
    data.weaponLevel = shootData.weaponLevel;
    data.damage = shootData.subProjectileDamage;
    // One leg of the main range: it hits what lies on its way and does not come back.
    data.range = shootData.range;
    data.bounceLeft = 0.0f;
    data.damageEffects = shootData.subProjectileDamageEffects;
    data.explosionDamage = shootData.subProjectileExplosionDamage;
    data.explosionRange = shootData.subProjectileExplosionRange;
    data.explosionEffects = shootData.subProjectileExplosionEffects;
    data.damageOnHitMultiplier = shootData.subDamageOnHitMultiplier;
    data.damageExplosionMultiplier = shootData.subDamageExplosionMultiplier;
    const std::size_t templates = _subProjectilePrefabs.size();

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
            const engine::Ref<Damageable> candidate = _candidates[i].damageable;
            if (!candidate) continue;
            if (BoomerangWeapon* sub = MakeSub(_subProjectilePrefabs[i % templates], here,
                                               candidate->transform().position() - here, vfx, sfx))
                sub->ShootToTarget(DamageableList{candidate}, data, damageType);
        }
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
        // Normalised in space, then flattened: a tilted direction is slower over ground.
        const engine::Vector3 heading = length > kTinyLength
                                            ? engine::Vector3{v.x / length, 0.0f, v.z / length}
                                            : engine::Vector3::zero();
        if (BoomerangWeapon* sub =
                MakeSub(_subProjectilePrefabs[j % templates], here, heading, vfx, sfx))
            sub->ShootTowardsTarget(heading, data, damageType, damageableToIgnore);
    }
}

void BoomerangWeapon::Effect(const engine::ObjectTemplate* vfx, const engine::AudioClip* sfx) {
    const engine::Vector3 here = transform().position();
    if (vfx) engine::Spawn(*vfx, here, engine::Quaternion::Identity());
    if (sfx)
        if (SoundManager* sound = _soundManager.Get()) sound->Play(sfx, here, 1.0f, 1.0f);
}

engine::SceneObject* BoomerangWeapon::ExplosionEffect(const engine::ObjectTemplate* vfx,
                                                      engine::Vector3 at, float range) {
    if (!vfx) return nullptr;
    engine::SceneObject* made = engine::Spawn(*vfx, at, engine::Quaternion::Identity());
    if (made) made->transform().SetLocalScale(engine::Vector3::one() * range);
    return made;
}

void BoomerangWeapon::RollOn(const std::vector<DamageEffectSet>& effects, Damageable& victim) {
    if (DamageEffectController* controller = victim.damageEffectController.Get())
        MultimodeProjectileWeapon::RollEffects(effects, _shootData.weaponLevel, *controller,
                                               transform().position(), _teamData);
}

// Bound to the boomerang: once it is gone the explosion stops with it.
engine::Routine BoomerangWeapon::HandleAreaDamage(MultimodeShootDataBoomerang shootData,
                                                  engine::Ref<Damageable> target) {
    co_await engine::NextFrame();
    if (!(shootData.explosionDamage > 0.0f) || !(shootData.explosionRange > 0.0f)) co_return;
    const engine::Vector3 here = transform().position();
    const float range = shootData.explosionRange;
    const std::span<engine::Collider*> buffer(_overlaps);
    const auto multiplierFor = [&](const Damageable& victim) {
        return shootData.damageExplosionMultiplier ? GetDamageMultiplier(victim) : 1.0f;
    };
    const auto roll = [&](Damageable& victim) {
        if (shootData.explosionEffects.empty()) return;
        if (DamageEffectController* controller = victim.damageEffectController.Get())
            MultimodeProjectileWeapon::RollEffects(shootData.explosionEffects,
                                                   shootData.weaponLevel, *controller,
                                                   transform().position(), _teamData);
    };
    const engine::Ref<engine::SceneObject> explosion(
        ExplosionEffect(_vfxSet.explosionVFX, here, range));
    if (_sfxSet.explosionSFX)
        if (SoundManager* sound = _soundManager.Get())
            sound->Play(_sfxSet.explosionSFX, here, 1.0f, 1.0f);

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
            roll(*victim);
        }
        co_return;
    }

    const engine::Ref<engine::SceneObject> zone(
        ExplosionEffect(_vfxSet.explosionVFXTimed, {here.x, 0.0f, here.z}, range));
    for (const engine::Ref<engine::SceneObject>& made : {explosion, zone})
        if (made) _lastingEffects.push_back(made);
    if (_sfxSet.explosionSFXTimed)
        if (SoundManager* sound = _soundManager.Get())
            sound->Play(_sfxSet.explosionSFXTimed, here, 1.0f, 1.0f);
    const double endTime = engine::Time::timePrecise() + shootData.explosionDamageDuration;
    const float tickDamage = shootData.explosionDamage * areaDamageOverTimeScanInterval;
    // This explosion's own victims: several may run on one boomerang at once.
    DamageableList affected;
    affected.reserve(kExplosionBuffer);
    while (engine::Time::timePrecise() <= endTime) {
        // The zone moves with the boomerang.
        const int found = engine::Physics::OverlapSphereInto(transform().position(), range, buffer);
        for (int i = 0; i < found; ++i) {
            Damageable* victim = VictimOf(buffer[i]);
            if (!victim) continue;
            _damageSource.Hit(*victim, multiplierFor(*victim) * tickDamage, nullptr, _teamData,
                              _damageElement, engine::Vector3::zero(), false);
            if (std::any_of(
                    affected.begin(), affected.end(),
                    [victim](const engine::Ref<Damageable>& e) { return e.Get() == victim; }))
                continue;
            affected.emplace_back(victim);
            roll(*victim);
        }
        co_await engine::WaitForSeconds(areaDamageOverTimeScanInterval);
    }
    std::erase_if(_lastingEffects, [&](const engine::Ref<engine::SceneObject>& e) {
        return !e || e == explosion || e == zone;
    });
    if (engine::SceneObject* made = explosion.Get()) engine::Destroy(made);
    if (engine::SceneObject* made = zone.Get()) engine::Destroy(made);
}
