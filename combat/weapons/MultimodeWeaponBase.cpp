/*
 * Carries the work projectiles and throwables share: setup, rolling damage effects onto victims,
 * ranking nearby targets for sub-projectiles, and the explosion after a hit. Init has to come
 * before a shot, since the later steps read the team, effect sets and sensor it stores. Explode
 * drives the blast as a routine: after a frame it calls BlastOnce for a single hit, or BlastTick
 * repeatedly for a lasting one, and both pass victims to the damage source and then to RollOn.
 * Explosions of one weapon share the overlap buffer, which each scan fills and finishes reading
 * without suspending.
 */
#include "combat/weapons/MultimodeWeaponBase.hpp"

#include <algorithm>
#include <cmath>
#include <span>

#include "combat/DamageEffectController.hpp"
#include "combat/Damageable.hpp"
#include "combat/DamageableSensorBase.hpp"
#include "combat/WeaponDamageEffectController.hpp"
#include "combat/weapons/BulletFlight.hpp"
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
// Null for a null collider and for one whose object has no Damageable, such as scenery; both
// blasts skip those.
Damageable* VictimOf(engine::Collider* collider) {
    return collider ? collider->sceneObject().GetComponent<Damageable>() : nullptr;
}
}  // namespace

void MultimodeWeaponBase::Inject(engine::Resolver& resolver) {
    _soundManager = resolver.Resolve<SoundManager>();
}

void MultimodeWeaponBase::Init(float speed, const ::TeamData* teamData,
                               std::vector<const engine::ObjectTemplate*> subProjectiles,
                               const MultimodeVfxDataProjectile& vfx,
                               const MultimodeSFXDataProjectile& sfx,
                               const DamageElement* damageElement,
                               WeaponDamageEffectController* weaponDamageEffectController,
                               DamageableSensorBase* sensor) {
    // The controller and the sensor may be null: each use reads them through Get() and falls back,
    // to a multiplier of 1 or to no candidates.
    _projectileSpeed = speed;
    _teamData = teamData;
    _subProjectilePrefabs = std::move(subProjectiles);
    _vfxSet = vfx;
    _sfxSet = sfx;
    _damageElement = damageElement;
    _weaponDamageEffectController = weaponDamageEffectController;
    _sensor = sensor;
    // Room for the victims of one explosion, so its ticks do not grow the list.
    if (_endsWithExplosion) _affected.reserve(kExplosionBuffer);
}

// A neutral 1 when either side lacks its controller, so callers can multiply without a test:
// damage 40 stays 40.
float MultimodeWeaponBase::GetDamageMultiplier(const Damageable& target) const {
    const WeaponDamageEffectController* weapon = _weaponDamageEffectController.Get();
    const DamageEffectController* controller = target.damageEffectController.Get();
    if (!weapon || !controller) return 1.0f;
    return weapon->GetEffectMultiplier(controller, true);
}

void MultimodeWeaponBase::RollEffects(const std::vector<DamageEffectSet>& effects, int weaponLevel,
                                      DamageEffectController& target, engine::Vector3 from,
                                      const ::TeamData* teamData) {
    // Each entry rolls by itself, so one call can apply several effects or none.
    for (const DamageEffectSet& entry : effects) {
        const float roll = engine::Random::Value();
        // An entry without a possibility stat has chance 1. The roll passes when it equals the
        // chance: at 0.3, a roll of 0.3 applies the effect and 0.31 skips it.
        const float chance =
            entry.possibility ? entry.possibility->GetCraftedCurrentValue(weaponLevel) : 1.0f;
        if (roll > chance) continue;
        const DamageEffectType* type = entry.damageEffectType;
        if (!type) continue;
        // A stat the effect type lacks counts as 0 instead of stopping the effect, so a type
        // without a duration stat is still applied, with duration 0.
        const auto at = [weaponLevel](const Stat* stat) {
            return stat ? stat->GetCraftedCurrentValue(weaponLevel) : 0.0f;
        };
        target.DoDamageEffect(from, type, at(type->effectValueStat), at(type->effectDurationStat),
                              bullet_flight::Count(at(type->effectStackStat)), teamData);
    }
}

void MultimodeWeaponBase::Effect(const engine::ObjectTemplate* vfx, const engine::AudioClip* sfx) {
    const engine::Vector3 here = transform().position();
    if (vfx) engine::Spawn(*vfx, here, engine::Quaternion::Identity());
    Play(sfx, here);
}

void MultimodeWeaponBase::Play(const engine::AudioClip* sfx, engine::Vector3 at) {
    // Without a clip or a live sound manager this is silent, so callers pass their clips
    // unchecked.
    if (sfx)
        if (SoundManager* sound = _soundManager.Get()) sound->Play(sfx, at, 1.0f, 1.0f);
}

// A victim without an effect controller takes no effects, though the damage dealt to it before
// stands. The weapon's position at this moment is passed as the origin.
void MultimodeWeaponBase::RollOn(const std::vector<DamageEffectSet>& effects, int weaponLevel,
                                 Damageable& victim) {
    if (DamageEffectController* controller = victim.damageEffectController.Get())
        RollEffects(effects, weaponLevel, *controller, transform().position(), _teamData);
}

void MultimodeWeaponBase::FillSubShot(const MultimodeShootData& shootData, engine::Vector3 here,
                                      MultimodeShootData& sub) {
    // Moves the shot's sub-projectile values into the main slots of the next shot. What is not
    // assigned keeps the caller's value: a throwable passes fresh data, so its sub-throwables
    // start with ricochetLeft at 0.
    sub.fromPos = here;
    sub.weaponLevel = shootData.weaponLevel;
    sub.damage = shootData.subProjectileDamage;
    sub.damageEffects = shootData.subProjectileDamageEffects;
    sub.explosionDamage = shootData.subProjectileExplosionDamage;
    sub.explosionRange = shootData.subProjectileExplosionRange;
    sub.explosionEffects = shootData.subProjectileExplosionEffects;
    sub.damageOnHitMultiplier = shootData.subDamageOnHitMultiplier;
    sub.damageExplosionMultiplier = shootData.subDamageExplosionMultiplier;
}

void MultimodeWeaponBase::GatherNearest(engine::Vector3 here, const Damageable* ignore) {
    // The list is a reused member; clearing it first means a missing sensor leaves it empty, not
    // filled with the previous release's targets.
    _candidates.clear();
    if (DamageableSensorBase* sensor = _sensor.Get())
        for (const engine::Ref<Damageable>& entry : sensor->GetDamageables())
            if (entry && entry.Get() != ignore)
                _candidates.push_back(
                    {entry, (entry->transform().position() - here).SqrMagnitude()});
    // Squared distances rank the same as true ones and save the root. Equal distances keep the
    // sensor's order.
    std::stable_sort(_candidates.begin(), _candidates.end(),
                     [](const DamageableDistance& a, const DamageableDistance& b) {
                         return a.sqDistance < b.sqDistance;
                     });
}

// Sets are stored by count, starting at one: with three sets, count 3 gives index 2, the last.
// Count 4 is past the end and count 2.5 is not whole, so both give null.
const DirectionSets* MultimodeWeaponBase::DirectionSetFor(float count) const {
    const float index = count - 1.0f;
    if (index != std::floor(index) || index >= static_cast<float>(subProjectileDirections.size()))
        return nullptr;
    return &subProjectileDirections[static_cast<std::size_t>(index)];
}

engine::Ref<engine::SceneObject> MultimodeWeaponBase::ExplosionEffect(
    const engine::ObjectTemplate* vfx, engine::Vector3 at, float range) const {
    if (!vfx) return {};
    engine::SceneObject* made = engine::Spawn(*vfx, at, engine::Quaternion::Identity());
    // The range becomes a uniform scale: a range of 4 gives (4, 4, 4).
    if (made) made->transform().SetLocalScale(engine::Vector3::one() * range);
    return engine::Ref<engine::SceneObject>(made);
}

// Removes the visuals of timed explosions whose routine has not reached its own cleanup. Entries
// already destroyed read as null and are just dropped.
void MultimodeWeaponBase::EndLastingEffects() {
    for (const engine::Ref<engine::SceneObject>& effect : _lastingEffects)
        if (engine::SceneObject* made = effect.Get()) engine::Destroy(made);
    _lastingEffects.clear();
}

void MultimodeWeaponBase::BlastOnce(const MultimodeShootData& shootData, engine::Vector3 here,
                                    const engine::Ref<Damageable>& spared,
                                    const engine::ObjectTemplate* perVictim) {
    const std::span<engine::Collider*> buffer(_overlaps);
    const int found = engine::Physics::OverlapSphereInto(here, shootData.explosionRange, buffer);
    for (int i = 0; i < found; ++i) {
        Damageable* victim = VictimOf(buffer[i]);
        // Only the health damage is spared: the struck target still gets the per-victim visual and
        // the explosion effects below. With no struck target, the comparison is against null and
        // everyone found is hit.
        if (!victim) continue;
        // The struck target took the hit already; the blast spares its health.
        if (victim != spared.Get())
            _damageSource.Hit(*victim,
                              ExplosionMultiplier(shootData, *victim) * shootData.explosionDamage,
                              nullptr, _teamData, _damageElement, engine::Vector3::zero(), false);
        if (perVictim) {
            const engine::Transform& at = victim->transform();
            if (engine::SceneObject* made =
                    engine::Spawn(*perVictim, at.position(), engine::Quaternion::Identity()))
                made->transform().SetLocalScale(at.localScale());
        }
        if (!shootData.explosionEffects.empty())
            RollOn(shootData.explosionEffects, shootData.weaponLevel, *victim);
    }
}

// One pass of a lasting explosion. Unlike the single blast it spares no struck target, and damage
// and visuals repeat on every pass, while effects are rolled once per victim, tracked in
// `affected`.
void MultimodeWeaponBase::BlastTick(const MultimodeShootData& shootData, float tickDamage,
                                    DamageableList& affected,
                                    const engine::ObjectTemplate* perVictim) {
    const std::span<engine::Collider*> buffer(_overlaps);
    // The zone moves with the weapon.
    const int found = engine::Physics::OverlapSphereInto(transform().position(),
                                                         shootData.explosionRange, buffer);
    for (int i = 0; i < found; ++i) {
        Damageable* victim = VictimOf(buffer[i]);
        if (!victim) continue;
        _damageSource.Hit(*victim, ExplosionMultiplier(shootData, *victim) * tickDamage, nullptr,
                          _teamData, _damageElement, engine::Vector3::zero(), false);
        if (perVictim) {
            const engine::Transform& at = victim->transform();
            if (engine::SceneObject* made =
                    engine::Spawn(*perVictim, at.position(), engine::Quaternion::Identity()))
                made->transform().SetLocalScale(at.localScale());
        }
        // A victim is recorded before its effects are rolled, so a failed roll is not tried again
        // on later ticks, and leaving and re-entering the zone brings no new roll.
        if (std::any_of(affected.begin(), affected.end(),
                        [victim](const engine::Ref<Damageable>& e) { return e.Get() == victim; }))
            continue;
        affected.emplace_back(victim);
        if (!shootData.explosionEffects.empty())
            RollOn(shootData.explosionEffects, shootData.weaponLevel, *victim);
    }
}

// The shot data is taken by value because the routine outlives the call that starts it; its copy
// stays valid across the waits.
engine::Routine MultimodeWeaponBase::Explode(MultimodeShootData shootData,
                                             engine::Ref<Damageable> target,
                                             const engine::ObjectTemplate* perVictimVFX) {
    const bool endsWeapon = _endsWithExplosion;
    // This wait lets the rest of the landing run first: a throwable starts the routine before it
    // makes its ricochet copy and sub-throwables, and both need it still in the scene.
    co_await engine::NextFrame();
    // Without damage or range there is no blast, visual or sound, but a weapon that ends with its
    // explosion must still be removed here. The negated test also catches NaN.
    if (!(shootData.explosionDamage > 0.0f) || !(shootData.explosionRange > 0.0f)) {
        if (!endsWeapon) co_return;
        co_await engine::NextFrame();
        engine::Destroy(&sceneObject());
        co_return;
    }
    const engine::Vector3 here = transform().position();
    const float range = shootData.explosionRange;
    const engine::Ref<engine::SceneObject> explosion =
        ExplosionEffect(_vfxSet.explosionVFX, here, range);
    Play(_sfxSet.explosionSFX, here);

    // No duration means a single blast. Its visual is neither tracked nor destroyed here, unlike
    // those of a lasting explosion.
    if (!(shootData.explosionDamageDuration > 0.0f)) {
        BlastOnce(shootData, here, target, perVictimVFX);
        if (!endsWeapon) co_return;
        co_await engine::NextFrame();
        engine::Destroy(&sceneObject());
        co_return;
    }

    // The lasting visual is placed at height 0 below the blast, whatever height the weapon is at.
    const engine::Ref<engine::SceneObject> zone =
        ExplosionEffect(_vfxSet.explosionVFXTimed, {here.x, 0.0f, here.z}, range);
    // A weapon that flies on may go before this routine finishes, so its visuals are also listed
    // for EndLastingEffects.
    if (!endsWeapon)
        for (const engine::Ref<engine::SceneObject>& made : {explosion, zone})
            if (made) _lastingEffects.push_back(made);
    Play(_sfxSet.explosionSFXTimed, here);
    const double endTime = engine::Time::timePrecise() + shootData.explosionDamageDuration;
    // For a lasting explosion the damage is a rate per second: 20 with an interval of 0.5 gives 10
    // per tick.
    const float tickDamage = shootData.explosionDamage * areaDamageOverTimeScanInterval;
    // A weapon that flies on may run several at once, each with its own victims.
    DamageableList own;
    if (!endsWeapon) own.reserve(kExplosionBuffer);
    // A weapon ending here reuses its member list with the room reserved in Init. The local list
    // lives in the routine itself, so this reference holds across the waits.
    DamageableList& affected = endsWeapon ? _affected : own;
    affected.clear();
    // The first tick comes at once. With duration 2 and interval 0.5, ticks fall at about 0, 0.5,
    // 1 and 1.5; a fifth comes only if the last wait ends no later than 2.
    while (engine::Time::timePrecise() <= endTime) {
        BlastTick(shootData, tickDamage, affected, perVictimVFX);
        co_await engine::WaitForSeconds(areaDamageOverTimeScanInterval);
    }
    // Only this explosion's visuals and dead entries leave the list; those of other explosions
    // still running stay tracked.
    if (!endsWeapon)
        std::erase_if(_lastingEffects, [&](const engine::Ref<engine::SceneObject>& e) {
            return !e || e == explosion || e == zone;
        });
    if (engine::SceneObject* made = explosion.Get()) engine::Destroy(made);
    if (engine::SceneObject* made = zone.Get()) engine::Destroy(made);
    if (!endsWeapon) co_return;
    co_await engine::NextFrame();
    engine::Destroy(&sceneObject());
}
