/*
 * Flies a projectile as a routine and resolves what it strikes, handing the rest of the shot to
 * new copies instead of flying on itself. ShootToTarget either heads straight for the first live
 * target or passes to ShootAlongDirection, whose flight casts for something to strike on each
 * frame. Either way a strike goes through OnProjectileHitDamageable, which deals the damage,
 * starts the explosion and may send out a ricochet, a piercing copy and sub-projectiles. Ricochets
 * share one target list, from which struck targets are removed. Init comes before a shot, as it
 * supplies the speed and the effect sets.
 */
#include "combat/weapons/MultimodeProjectileWeapon.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "combat/Damageable.hpp"
#include "combat/presentation/Interactable.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"

namespace {
constexpr float kTinyLength = 0.00001f;
// The cast runs back from a quarter unit ahead over half a unit.
constexpr float kCastLead = 0.25f;
constexpr float kCastLength = 0.5f;
// Every sub-projectile along a direction flies this distance, whatever the weapon's range.
constexpr float kSubProjectileDistance = 20.0f;

// Vectors no longer than kTinyLength become zero, so a target right at the start gives no heading
// instead of a division by almost nothing.
engine::Vector3 NormalizedOrZero(engine::Vector3 v) {
    const float length = v.Magnitude();
    return length > kTinyLength ? v / length : engine::Vector3::zero();
}

bool Hittable(const engine::Ref<Damageable>& entry) {
    return entry && entry->CanBeDamaged();
}
}  // namespace

void MultimodeProjectileWeapon::Init(float speed, const ::TeamData* teamData,
                                     std::vector<const engine::ObjectTemplate*> subProjectiles,
                                     const MultimodeVfxDataProjectile& vfx,
                                     const MultimodeSFXDataProjectile& sfx,
                                     const DamageElement* damageElement,
                                     WeaponDamageEffectController* weaponDamageEffectController,
                                     DamageableSensorBase* sensor, int weaponLevel) {
    MultimodeWeaponBase::Init(speed, teamData, std::move(subProjectiles), vfx, sfx, damageElement,
                              weaponDamageEffectController, sensor);
    // Levels count from 1: at level 2 only the visual at index 1 is on, and a level beyond the
    // list turns them all off. An empty entry still holds its place in the count.
    for (std::size_t i = 0; i < weaponLevelVisuals.size(); ++i)
        if (engine::SceneObject* visual = weaponLevelVisuals[i].Get())
            visual->SetActive(static_cast<int>(i) + 1 == weaponLevel);
}

void MultimodeProjectileWeapon::ShootToTarget(bullet_flight::SharedTargets targets,
                                              const MultimodeShootDataProjectile& shootData,
                                              const DamageType* damageType, bool direct) {
    // The list is shared and not copied, so an entry removed at a hit is gone for every projectile
    // that holds it.
    _targets = std::move(targets);
    _ricochetLeft = bullet_flight::Count(shootData.ricochetLeft);
    _piercingLeft = bullet_flight::Count(shootData.piercingLeft);
    // An entry whose object is gone is no target to fly at.
    Damageable* first = _targets ? bullet_flight::FirstLive(*_targets) : nullptr;
    // No flight would start without a target, and it is the flight that otherwise sees to the
    // projectile's end, so it is destroyed here.
    if (!first) {
        engine::Destroy(&sceneObject());
        return;
    }
    const engine::Vector3 targetPos = first->transform().position();
    // A direct shot takes heading and distance from fromPos and tries its strike on `first` alone,
    // whatever lies in between. The other kind aims from where the projectile stands and can
    // strike anything it meets within shootData.range.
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
    // The counters come from the shot's data, so a copy goes on with what its predecessor had
    // left.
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

// Parameters are taken by value because the routine outlives the call that made it; a reference to
// the caller's shot data would dangle once it is suspended. The Ref lets the flight notice that
// its target is gone.
engine::Routine MultimodeProjectileWeapon::CR_ShootToTarget(engine::Vector3 direction,
                                                            float distance,
                                                            MultimodeShootDataProjectile shootData,
                                                            engine::Ref<Damageable> target,
                                                            const DamageType* damageType) {
    const float flightTime = bullet_flight::FlightTime(distance, _projectileSpeed, *this);
    // Time ends the flight, and the last step is not shortened: a flight time of 0.05 s with
    // frames of 0.02 s makes three steps, 0.06 s of movement.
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
    // The heading may be shorter than 1, as that of a flattened sub-projectile is, so it is
    // normalised for the cast. A zero heading leaves `back` zero and turns the cast off; the
    // projectile then stands still until its time is up.
    const engine::Vector3 back = NormalizedOrZero(direction) * -1.0f;
    bool hit = false;
    for (float elapsed = 0.0f; elapsed < flightTime;) {
        const float step = engine::Time::deltaTime();
        elapsed += step;
        transform().SetPosition(transform().position() + direction * (_projectileSpeed * step));
        // With a unit heading along z and the projectile at z = 10, the sphere starts at 10.25 and
        // sweeps back to 9.75, across the projectile's own position.
        const std::optional<engine::RaycastHit> met =
            back == engine::Vector3::zero()
                ? std::nullopt
                : engine::Physics::SphereCast(transform().position() + direction * kCastLead,
                                              projectileSensorRadius, back, kCastLength);
        if (met && met->collider) {
            engine::SceneObject& object = met->collider->sceneObject();
            Damageable* damageable = object.GetComponent<Damageable>();
            // A piercing copy starts where its predecessor struck, so without the ignored target
            // it could hit the same one again at once. Once that target is destroyed the reference
            // reads as null and excludes nothing.
            if (damageable && damageable != damageableToIgnore.Get()) {
                hit = OnProjectileHitDamageable(shootData, damageable, direction, damageType);
                if (hit) break;
            }
            // This is reached when the object took no hit: it has no Damageable, is the ignored
            // one or refused the damage. It runs on each such frame, so one object can get several
            // calls.
            if (Interactable* interactable = object.GetComponent<Interactable>())
                interactable->DoDefault();
        }
        co_await engine::NextFrame();
    }
    // The callback comes after a hit as well as after a flight that met nothing, but not from a
    // flight that a second shot replaced.
    if (onComplete) onComplete();
    // After a hit the explosion removes the projectile.
    if (!hit) engine::Destroy(&sceneObject());
}

bool MultimodeProjectileWeapon::OnProjectileHitDamageable(
    const MultimodeShootDataProjectile& shootData, Damageable* target, engine::Vector3 direction,
    const DamageType* damageType) {
    // False means that nothing was done to the target: a direct flight then destroys the
    // projectile, and a directional one flies on.
    if (!target || !target->CanBeDamaged()) return false;
    // With damage 20 and a target multiplier of 1.5 the hit deals 30; with the switch off it deals
    // 20.
    const float multiplier = shootData.damageOnHitMultiplier ? GetDamageMultiplier(*target) : 1.0f;
    _damageSource.Hit(*target, multiplier * shootData.damage, damageType, _teamData, _damageElement,
                      engine::Vector3::zero(), false);
    // This has to come before Ricochet(), which sends its copy at the first live entry of the same
    // list; left in, the struck target could be chosen again.
    if (_targets) bullet_flight::RemoveFirst(*_targets, target);
    // The explosion gets a routine of its own. StartFlight() would stop _flight, the very routine
    // this call is made from.
    engine::StartRoutine(*this, Explode(shootData, target, _vfxSet.explosionVFXPerEnemy));
    // The count is kept as it was at the hit, because Pierce() lowers _piercingLeft: with 1 left,
    // the field would read 0 below and the destroy effect would play although the shot pierced.
    const int piercing = _piercingLeft;
    // A ricochet takes precedence and leaves the piercing count untouched. With 1 ricochet and 2
    // pierces left and another target listed, the copy flies off with 0 and 2, and its own hit
    // then pierces.
    const bool ricocheted = _ricochetLeft > 0 && Ricochet(shootData, damageType);
    if (piercing > 0 && !ricocheted) Pierce(shootData, {}, direction, damageType, target);
    SpawnSubProjectiles(shootData, nullptr, target);
    Effect(_vfxSet.hitVFX, _sfxSet.hitSFX);
    if (piercing <= 0 && !ricocheted) Effect(_vfxSet.destroyVFX, _sfxSet.destroySFX);
    if (!shootData.damageEffects.empty())
        RollOn(shootData.damageEffects, shootData.weaponLevel, *target);
    return true;
}

MultimodeProjectileWeapon* MultimodeProjectileWeapon::CopyAt(engine::SceneObject* object,
                                                             const MultimodeVfxDataProjectile& vfx,
                                                             const MultimodeSFXDataProjectile& sfx,
                                                             int weaponLevel) {
    return SetUpCopy<MultimodeProjectileWeapon>(object, "copy", "projectile", vfx, sfx,
                                                weaponLevel);
}

bool MultimodeProjectileWeapon::Ricochet(const MultimodeShootDataProjectile& shootData,
                                         const DamageType* damageType) {
    // The ricochet is spent even if no target is left, so a piercing copy made after a failed one
    // carries the lower count.
    --_ricochetLeft;
    if (!_targets) return false;
    // The shared list itself is pruned. The check for emptiness after it ensures that a copy is
    // made only when it has a target to fly at.
    std::erase_if(*_targets, [](const engine::Ref<Damageable>& e) { return !Hittable(e); });
    if (_targets->empty()) return false;
    const engine::Transform& self = transform();
    MultimodeProjectileWeapon* next =
        CopyAt(engine::SpawnCopy(sceneObject(), self.position(), self.rotation()), _vfxSet, _sfxSet,
               shootData.weaponLevel);
    if (!next) return false;
    MultimodeShootDataProjectile data = shootData;
    // The next direct shot measures its heading and distance from here, and Pierce() its travelled
    // length. As range is passed on unchanged, it counts afresh from each bounce.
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
    // A shot that has used up its range makes no copy, though the pierce is already spent.
    if (!(shootData.range > travelled)) return;
    MultimodeProjectileWeapon* next =
        CopyAt(engine::SpawnCopy(sceneObject(), self.position(), self.rotation()), _vfxSet, _sfxSet,
               shootData.weaponLevel);
    if (!next) return;
    next->transform().SetLocalScale(self.localScale());
    MultimodeShootDataProjectile data = shootData;
    data.fromPos = self.position();
    // With a range of 20 and 12 units travelled, the copy gets 8. Since fromPos moves along too,
    // the next pierce subtracts only the copy's own stretch.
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
    if (!ReleasesSubs(shootData)) return;
    // Sub-projectiles run this same class, so they are handed the sub sets in place of the main
    // ones and their hits need no case of their own.
    const MultimodeVfxDataProjectile vfx = _vfxSet.SubSet();
    const MultimodeSFXDataProjectile sfx = _sfxSet.SubSet();
    MultimodeShootDataProjectile data;
    const engine::Vector3 here = transform().position();
    FillSubShot(shootData, here, data);
    data.range = shootData.range;

    // Only the sub-projectiles that are shot are made: one made and left unshot would stand
    // in the scene for good.
    const auto make = [&](std::size_t i) {
        const engine::ObjectTemplate* prefab = SubTemplate(i);
        // The cast gives both returns the same type, which the deduction of the lambda's return
        // type requires.
        if (!prefab) return static_cast<MultimodeProjectileWeapon*>(nullptr);
        return CopyAt(engine::Spawn(*prefab, here, engine::Quaternion::Identity()), vfx, sfx,
                      shootData.weaponLevel);
    };
    ReleaseSubs(
        shootData, here, damageableToIgnore,
        [&](std::size_t i, const engine::Ref<Damageable>& target) {
            // Each sub-projectile gets a list of its own holding just this target, so its hit
            // takes nothing from the main shot's list.
            if (MultimodeProjectileWeapon* sub = make(i))
                sub->ShootToTarget(std::make_shared<DamageableList>(DamageableList{target}), data,
                                   damageType, true);
        },
        [&](std::size_t j, engine::Vector3 v) {
            // For v = (3, 4, 0) the length is 5 and the heading (0.6, 0, 0), so that
            // sub-projectile moves at 0.6 of the projectile speed.
            const float length = v.Magnitude();
            // Flattened but not renormalised: a heading with a vertical part is slower over
            // ground.
            const engine::Vector3 heading = length > kTinyLength
                                                ? engine::Vector3{v.x / length, 0.0f, v.z / length}
                                                : engine::Vector3::zero();
            if (MultimodeProjectileWeapon* sub = make(j))
                sub->ShootAlongDirection(heading, kSubProjectileDistance, data, {}, damageType,
                                         damageableToIgnore);
        });
}
