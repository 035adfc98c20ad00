/*
 * Moves a boomerang leg by leg in a routine and deals its hits on the way. Both shoot methods
 * store the shot's data and end in Throw, which resets the leg state and starts the flight. Each
 * frame the flight moves, drops expired entries from the hit list, casts ahead and passes a new
 * damageable to OnProjectileHitDamageable. A hit can start an explosion and release
 * sub-boomerangs, which are set up here and fly through the same code. The shot data must be
 * stored before Throw, which reads its bounces and range.
 */
#include "combat/weapons/BoomerangWeapon.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "combat/Damageable.hpp"
#include "combat/weapons/BulletFlight.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace {
constexpr float kTinyLength = 0.00001f;
// Room for the hits of one leg before the list grows.
constexpr std::size_t kListedRoom = 16;

engine::Quaternion Facing(engine::Vector3 heading) {
    const engine::Vector3 flat{heading.x, 0.0f, heading.z};
    // A heading straight up or down, or none at all, leaves nothing to look along once flattened,
    // so the object keeps the identity rotation.
    if (flat.SqrMagnitude() < kTinyLength * kTinyLength) return engine::Quaternion::Identity();
    return engine::Quaternion::LookRotation(flat);
}
}  // namespace

void BoomerangWeapon::OnDestroy() {
    // An explosion over time cut short by the boomerang's end takes its effect objects along.
    EndLastingEffects();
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
    // An ignored damageable left by an earlier ShootTowardsTarget must not shield anyone from this
    // throw.
    _damageableToIgnore = nullptr;
    _shootData = shootData;
    _damageType = damageType;
    // The line is taken from the throw point in the data, not from where the object stands now.
    const engine::Vector3 to = (*first)->transform().position() - shootData.fromPos;
    const engine::Vector3 flat{to.x, 0.0f, to.z};
    const float length = flat.Magnitude();
    // A target right above or below the throw point gives a zero heading, and Throw then ends the
    // flight at once.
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
    // A stat of 2.7 gives 2 returns, and so three legs.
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
    // Two flight routines at once would both move the boomerang and both count down _bounceLeft.
    engine::StopRoutine(_flight);
    _flight = engine::StartRoutine(*this, CR_ShootTowardsTarget(heading, _shootData.range));
}

engine::Routine BoomerangWeapon::CR_ShootTowardsTarget(engine::Vector3 direction, float distance) {
    float travelled = 0.0f;
    // The heading may be shorter than 1, so the ground speed is its length times the projectile
    // speed: 0.8 at speed 10 covers 8 units a second. Measuring with it keeps a leg as long as the
    // range whatever the heading's length.
    const float pace = direction.Magnitude() * _projectileSpeed;
    for (;;) {
        const float step = engine::Time::deltaTime();
        engine::Transform& self = transform();
        self.SetPosition(self.position() + direction * (_projectileSpeed * step));
        travelled += pace * step;
        // Runs before the cast, so a damageable whose timeout ends in this frame can be hit again
        // in it.
        Delist();
        Damageable* met =
            bullet_flight::CastAhead(self.position(), direction, projectileSensorRadius);
        if (met && met != _damageableToIgnore.Get() && !IsListed(met)) {
            // Listed before the hit is tried, so a damageable that cannot be damaged just now also
            // waits for the timeout or the next leg.
            _targets.push_back(
                {engine::Ref<Damageable>(met), engine::Time::timePrecise() + hitDelistingTimeout});
            OnProjectileHitDamageable(met, _damageType);
        }
        // What a frame flies beyond the leg is not taken back: with a range of 5 and steps of 2
        // the turn comes at 6, and the next leg starts there.
        if (travelled >= distance) {
            travelled = 0.0f;
            // Falls below 0 only after the last leg. With 1 return the first leg leaves 0 and the
            // boomerang flies back; the second leaves -1 and the flight ends.
            --_bounceLeft;
            direction = direction * -1.0f;
            // The way back may hit the same damageables again without waiting for their timeout.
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
        // An entry whose object is gone goes too, since it can no longer match anything the cast
        // meets.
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
    // Kept apart from the roll itself: a critical roll with a multiplier of 1 deals plain damage
    // without the damage type, yet still brings the critical effects below.
    const bool multiplied = critical && data.critMultiplier > 1.0f;
    const float damage = multiplied ? data.damage * data.critMultiplier : data.damage;
    const float multiplier = data.damageOnHitMultiplier ? GetDamageMultiplier(*target) : 1.0f;
    // Held by reference from here: the hit may end the target.
    const engine::Ref<Damageable> struck(target);
    // The factors multiply: 10 damage with a critical multiplier of 2 and an on-hit multiplier of
    // 1.5 deals 30.
    _damageSource.Hit(*target, damage * multiplier, multiplied ? damageType : nullptr, _teamData,
                      _damageElement, engine::Vector3::zero(), false);
    // Only an explosion that can do something is started.
    if (data.explosionDamage > 0.0f && data.explosionRange > 0.0f)
        engine::StartRoutine(*this, Explode(data, struck, nullptr));
    // The sub-boomerangs get no damage type, so their multiplied hits carry none either. If the
    // hit has ended the target, there is nothing left for them to ignore.
    SpawnSubProjectiles(data, nullptr, struck.Get());
    Effect(_vfxSet.hitVFX, _sfxSet.hitSFX);
    // Looked up again after the hit, because effects can only be rolled on a target that still
    // exists.
    Damageable* victim = struck.Get();
    if (!victim) return;
    if (!data.damageEffects.empty()) RollOn(data.damageEffects, data.weaponLevel, *victim);
    // A critical roll brings its effects even when the multiplier adds no damage.
    if (critical && !data.critDamageEffects.empty())
        RollOn(data.critDamageEffects, data.weaponLevel, *victim);
}

BoomerangWeapon* BoomerangWeapon::MakeSub(const engine::ObjectTemplate* prefab, engine::Vector3 at,
                                          engine::Vector3 facing,
                                          const MultimodeVfxDataProjectile& vfx,
                                          const MultimodeSFXDataProjectile& sfx) {
    if (!prefab) return nullptr;
    return SetUpCopy<BoomerangWeapon>(engine::Spawn(*prefab, at, Facing(facing)), "sub-projectile",
                                      "boomerang", vfx, sfx);
}

void BoomerangWeapon::SpawnSubProjectiles(const MultimodeShootDataBoomerang& shootData,
                                          const DamageType* damageType,
                                          Damageable* damageableToIgnore) {
    // Without templates there is nothing to release.
    if (!ReleasesSubs(shootData)) return;
    const MultimodeVfxDataProjectile vfx = _vfxSet.SubSet();
    const MultimodeSFXDataProjectile sfx = _sfxSet.SubSet();
    const engine::Vector3 here = transform().position();
    MultimodeShootDataBoomerang data;
    FillSubShot(shootData, here, data);
    // One leg of the main range: it hits what lies on its way and does not come back.
    data.range = shootData.range;
    data.bounceLeft = 0.0f;

    // The first callback sends a sub-boomerang at a damageable, the second along a direction. Both
    // share the one data block filled above.
    ReleaseSubs(
        shootData, here, damageableToIgnore,
        [&](std::size_t i, const engine::Ref<Damageable>& target) {
            const engine::Ref<Damageable> candidate = target;
            if (!candidate) return;
            if (BoomerangWeapon* sub = MakeSub(SubTemplate(i), here,
                                               candidate->transform().position() - here, vfx, sfx))
                sub->ShootToTarget(DamageableList{candidate}, data, damageType);
        },
        [&](std::size_t j, engine::Vector3 v) {
            // A vector of (0, 3, 4) has length 5 and becomes the heading (0, 0, 0.8), which flies
            // at 0.8 of the speed. One pointing straight up becomes zero, and Throw ends that
            // sub-boomerang at once.
            const float length = v.Magnitude();
            // Normalised in space, then flattened: a tilted direction is slower over ground.
            const engine::Vector3 heading = length > kTinyLength
                                                ? engine::Vector3{v.x / length, 0.0f, v.z / length}
                                                : engine::Vector3::zero();
            if (BoomerangWeapon* sub = MakeSub(SubTemplate(j), here, heading, vfx, sfx))
                sub->ShootTowardsTarget(heading, data, damageType, damageableToIgnore);
        });
}
