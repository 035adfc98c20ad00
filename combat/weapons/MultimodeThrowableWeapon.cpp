#include "combat/weapons/MultimodeThrowableWeapon.hpp"

#include <string>
#include <utility>

#include "combat/Damageable.hpp"
#include "combat/weapons/BulletFlight.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Easing.hpp"
#include "engine/tween/Tween.hpp"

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
}  // namespace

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
        Land(shootData, target);
        return;
    }
    const float multiplier = shootData.damageOnHitMultiplier ? GetDamageMultiplier(*target) : 1.0f;
    _damageSource.Hit(*target, multiplier * shootData.damage, damageType, _teamData, _damageElement,
                      engine::Vector3::zero(), false);
    // The hit may have destroyed nothing yet, but keep the target by reference from here on.
    const engine::Ref<Damageable> struck(target);
    Land(shootData, struck);
    const bool ricocheted = _ricochetLeft > 0 && Ricochet(shootData, target, damageType);
    SpawnSubProjectiles(shootData, nullptr, struck.Get());
    Effect(_vfxSet.hitVFX, _sfxSet.hitSFX);
    if (!ricocheted) Effect(_vfxSet.destroyVFX, _sfxSet.destroySFX);
    if (shootData.damageEffects.empty()) return;
    if (Damageable* victim = struck.Get())
        RollOn(shootData.damageEffects, shootData.weaponLevel, *victim);
}

// The thrown object vanishes on landing; its explosion then removes it.
void MultimodeThrowableWeapon::Land(const MultimodeShootDataThrowable& shootData,
                                    engine::Ref<Damageable> target) {
    transform().SetLocalScale(engine::Vector3::zero());
    engine::StartRoutine(*this, Explode(shootData, std::move(target), nullptr));
}

MultimodeThrowableWeapon* MultimodeThrowableWeapon::CopyAt(engine::SceneObject* object,
                                                           const MultimodeVfxDataProjectile& vfx,
                                                           const MultimodeSFXDataProjectile& sfx) {
    return SetUpCopy<MultimodeThrowableWeapon>(object, "copy", "throwable", vfx, sfx);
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
    if (!ReleasesSubs(shootData)) return;
    const MultimodeVfxDataProjectile vfx = _vfxSet.SubSet();
    const MultimodeSFXDataProjectile sfx = _sfxSet.SubSet();
    MultimodeShootDataThrowable data;
    const engine::Vector3 here = transform().position();
    FillSubShot(shootData, here, data);

    // Only the sub-throwables that are thrown are made: one made and left unthrown would stand
    // in the scene for good.
    const auto make = [&](std::size_t i, engine::Vector3 heading) {
        const engine::ObjectTemplate* prefab = SubTemplate(i);
        if (!prefab) return static_cast<MultimodeThrowableWeapon*>(nullptr);
        return CopyAt(engine::Spawn(*prefab, here, FlatHeading(heading)), vfx, sfx);
    };
    ReleaseSubs(
        shootData, here, damageableToIgnore,
        [&](std::size_t i, const engine::Ref<Damageable>& target) {
            Damageable* candidate = target.Get();
            if (!candidate) return;
            if (MultimodeThrowableWeapon* sub = make(i, candidate->transform().position() - here))
                sub->ShootToTarget(DamageableList{target}, data, damageType);
        },
        [&](std::size_t j, engine::Vector3 offset) {
            if (MultimodeThrowableWeapon* sub = make(j, offset))
                sub->ShootAlongDirection(offset, data, damageType);
        });
}
