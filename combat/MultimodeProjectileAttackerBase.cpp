/*
 * Runs one attack as a series of volleys: an immediate one, optional delayed extras and an
 * optional trail shot. AttackNow computes the headings, stores them through KeepDirections and
 * lets the subclass's ShootAmmo lay out each volley, with MainShot supplying the numbers and
 * MakeProjectile the objects. The volleys share an AttackRun, whose count of open volleys decides
 * when CloseRun may clear the critical flag. Delayed work goes through CallAfter and receives the
 * attacker as an argument.
 */
#include "combat/MultimodeProjectileAttackerBase.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemDamageSource.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/PlayerCombat.hpp"
#include "combat/WeaponDamageEffectController.hpp"
#include "combat/weapons/WeaponShot.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/math/MathUtil.hpp"

namespace {

constexpr float kTinyLength = 0.00001f;

template <class F>
void CallAfter(MultimodeProjectileAttackerBase& attacker, float delay, F call) {
    // A negative delay counts as 0, so the due time is never in the past.
    const float wait = delay > 0.0f ? delay : 0.0f;
    MultimodeAttackerBase::CallWhenDue(attacker, engine::Time::timePrecise() + wait, wait, true,
                                       std::move(call));
}

}  // namespace

void MultimodeProjectileAttackerBase::Inject(engine::Resolver& resolver) {
    ItemWeaponAttacker::Inject(resolver);
    // Only the pickers that measure from the player need it; they find nothing without one.
    _playerCombat = resolver.TryResolve<PlayerCombat>();
}

// Only x and z change. For example, (0, 2, 1) turned by 90 degrees becomes (-1, 2, 0).
engine::Vector3 MultimodeProjectileAttackerBase::RotateVector(engine::Vector3 refDir,
                                                              float angleInDegrees) {
    const float a = angleInDegrees * engine::kDeg2Rad;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {refDir.x * c - refDir.z * s, refDir.y, refDir.x * s + refDir.z * c};
}

engine::Vector3 MultimodeProjectileAttackerBase::TargetDirection(engine::Vector3 spawn,
                                                                 engine::Vector3 target) const {
    const engine::Vector3 toTarget = target - spawn;
    const float length = toTarget.Magnitude();
    // Points that practically coincide give a zero heading instead of a division by almost
    // nothing. Otherwise an offset of (3, 0, 4) has length 5 and gives (0.6, 0, 0.8).
    return length > kTinyLength ? toTarget / length : engine::Vector3::zero();
}

// Gives the attack a run of its own; callers that spread one attack over several spawn points use
// the other overload and close the run themselves.
void MultimodeProjectileAttackerBase::AttackNow(engine::Transform* spawnPoint,
                                                const DamageableList& damageables) {
    auto run = std::make_shared<AttackRun>();
    run->targets = std::make_shared<DamageableList>(damageables);
    AttackNow(spawnPoint, run);
    CloseRun(*run);
}

void MultimodeProjectileAttackerBase::AttackNow(engine::Transform* spawnPoint,
                                                const std::shared_ptr<AttackRun>& run) {
    const engine::Vector3 spawn = SpawnPosition(spawnPoint);
    SpawnEffect(spawn);
    MultimodeVfxDataProjectile vfx = MainVfx();
    vfx.explosionVFXPerEnemy = projectileExplosionVFXPerEnemy;
    const MultimodeSFXDataProjectile sfx = MainSfx();
    const int ammo = ammoCountStat ? bullet_flight::Count(At(ammoCountStat)) : 1;
    // An entry gone since the targets were picked is no target to aim at.
    Damageable* first = run->targets ? bullet_flight::FirstLive(*run->targets) : nullptr;
    // Leaving here uses no critical, so a set flag stays for a later attack.
    if (!first) return;

    const engine::Vector3 targetDir = TargetDirection(spawn, first->transform().position());
    const float spread = At(ammoSpreadAngleStat);
    // N projectiles have N - 1 gaps: 4 over 30 degrees stand 10 apart, starting at -15 and ending
    // at +15. The lower bound of 1 avoids dividing by zero for a single projectile.
    const float angleBetween = spread / static_cast<float>(std::max(ammo - 1, 1));
    const engine::Vector3 refDir = RotateVector(targetDir, -spread / 2.0f);
    // Must precede ShootAmmo, as a subclass may fly its projectiles along the stored direction
    // instead of the one passed in.
    KeepDirections(targetDir, refDir);

    if (ShootAmmo(spawn, run->targets, ammo, refDir, angleBetween, vfx, sfx, 1.0f))
        run->critUsed = true;
    const engine::Ref<engine::Transform> spawnRef(spawnPoint);
    const float extraFactor = additionalShootDamageMultiplier;
    for (int i = 1;
         additionalShootCountStat && i < bullet_flight::Count(At(additionalShootCountStat)) + 1;
         ++i) {
        // Counted when scheduled, not when fired, so the run cannot close while this volley is
        // pending. With a count of 2 and a delay of 0.2, volleys follow after 0.2 and 0.4 seconds.
        ++run->open;
        CallAfter(*this, additionalShootDelay * static_cast<float>(i),
                  [=](MultimodeProjectileAttackerBase& self) {
                      // The muzzle's position is read when the volley fires, so it leaves from
                      // where the muzzle is by then, while the heading stays that of the attack.
                      if (self.ShootAmmo(self.SpawnPosition(spawnRef.Get()), run->targets, ammo,
                                         refDir, angleBetween, vfx, sfx, extraFactor))
                          run->critUsed = true;
                      self.CloseRun(*run);
                  });
    }

    if (!trailProjectileCountStat) return;
    // Read now and captured, because the trail is not counted in the run and the flag may be
    // cleared before it fires.
    const bool isCrit = isNextAttackCrit;
    ItemsCombatManager* books = Books();
    float damage = books ? books->GetDamageRevised(At(damageStat)) : 0.0f;
    // A multiplier below 1 counts as 1, so a critical never weakens the shot. Revised damage of 40
    // with a multiplier of 2 gives 80, of which a trail multiplier of 0.5 passes on 40.
    if (isCrit) damage *= std::max(criticalDamageMultiplier, 1.0f);
    const int trail = bullet_flight::Count(At(trailProjectileCountStat));
    if (trail <= 0) return;
    // Set only once a trail is certain, so a count of 0 does not use up the critical.
    if (isCrit) run->critUsed = true;
    // Count, damage and critical state are fixed at the attack; the spread, trail effects and
    // trail multiplier are read when the shot fires.
    CallAfter(*this, trailShootDelay, [=](MultimodeProjectileAttackerBase& self) {
        const float trailSpread = self.At(self.trailProjectileSpreadAngleStat);
        const engine::Vector3 trailRef =
            RotateVector(self.TrailDirection(targetDir), -trailSpread / 2.0f);
        MultimodeVfxDataProjectile trailVfx = vfx;
        trailVfx.hitVFX = self.trailProjectileHitVFX;
        trailVfx.explosionVFX = self.trailProjectileExplosionVFX;
        trailVfx.destroyVFX = self.trailProjectileDestroyVFX;
        MultimodeSFXDataProjectile trailSfx = sfx;
        trailSfx.hitSFX = self.trailProjectileHitSFX;
        trailSfx.explosionSFX = self.trailProjectileExplosionSFX;
        trailSfx.destroySFX = self.trailProjectileDestroySFX;
        self.ShootTrail(self.SpawnPosition(spawnRef.Get()), trail, trailRef,
                        trailSpread / static_cast<float>(std::max(trail - 1, 1)), trailVfx,
                        trailSfx, self.trailShootDamageMultiplier * damage, isCrit);
    });
}

// The run starts at 1 for the attacking call itself. With two extra volleys it reaches 3, the
// caller's close leaves 2, and the second delayed volley brings it to 0. A flag that no volley
// used stays set.
void MultimodeProjectileAttackerBase::CloseRun(AttackRun& run) {
    if (--run.open > 0) return;
    if (run.critUsed) isNextAttackCrit = false;
}

void MultimodeProjectileAttackerBase::ShootTrail(engine::Vector3 spawnPoint, int ammoCounter,
                                                 engine::Vector3 refDir, float angleBetween,
                                                 const MultimodeVfxDataProjectile& vfx,
                                                 const MultimodeSFXDataProjectile& sfx,
                                                 float damage, bool isCrit) {
    if (ammoCounter <= 0) return;
    ItemsCombatManager* books = Books();
    if (!books) return;
    MultimodeShootDataProjectile data;
    data.fromPos = spawnPoint;
    data.weaponLevel = ItemLevel();
    data.damage = books->GetDamageRevised(damage);
    data.range = At(rangeStat);
    data.damageEffects = trailProjectileDamageEffects;
    data.explosionDamage = At(trailProjectileExplosionOnHitDamageStat);
    data.explosionRange = At(trailProjectileExplosionOnHitRangeStat);
    data.explosionEffects = trailProjectileExplosionEffects;
    data.damageOnHitMultiplier = weaponTrailDamageOnHitMultiplier;
    data.damageExplosionMultiplier = weaponTrailDamageExplosionMultiplier;
    // Uses the state passed in, as the member flag may already belong to another attack.
    const DamageType* damageType = isCrit ? critDamageType : nullptr;
    for (int i = 0; i < ammoCounter; ++i) {
        MultimodeProjectileWeapon* projectile =
            MakeProjectile(multimodeTrailProjectilePrefab, spawnPoint, {}, vfx, sfx);
        // The template is the same on each pass, so the remaining projectiles are given up too.
        if (!projectile) return;
        const engine::Vector3 direction =
            ammoCounter == 1 ? refDir : RotateVector(refDir, static_cast<float>(i) * angleBetween);
        projectile->ShootAlongDirection(direction, data.range, data, {}, damageType, nullptr);
    }
}

bool MultimodeProjectileAttackerBase::PickTargets(const DamageableList* candidates,
                                                  DamageableList& picked) const {
    // Cleared before the checks, so a false result also means an empty list. For the same reason,
    // `picked` must not be the list that `candidates` points to.
    picked.clear();
    const AttackTargetBase* picker = Picker();
    if (!picker || !Books()) return false;
    PickFrom(*picker, _playerCombat.Get(), candidates, picked);
    return true;
}

engine::Vector3 MultimodeProjectileAttackerBase::SpawnPosition(
    const engine::Transform* spawnPoint) const {
    return spawnPoint ? spawnPoint->position() : transform().position();
}

// Fills `data` and `damageType` only on success. The factors multiply: revised damage of 50, a
// critical multiplier of 2 and a volley multiplier of 0.5 give 50.
bool MultimodeProjectileAttackerBase::MainShot(engine::Vector3 spawn, float damageMultiplier,
                                               MultimodeShootDataProjectile& data,
                                               const DamageType*& damageType) const {
    const ItemsCombatManager* books = Books();
    if (!books) return false;
    float damage = books->GetDamageRevised(At(damageStat));
    // A copy, so the critical effects appended below do not build up in the editor's list.
    data.damageEffects = normalDamageEffects;
    damageType = nullptr;
    if (isNextAttackCrit) {
        damage *= std::max(criticalDamageMultiplier, 1.0f);
        damageType = critDamageType;
        data.damageEffects.insert(data.damageEffects.end(), critDamageEffects.begin(),
                                  critDamageEffects.end());
    }
    FillShot(data, spawn, damage * damageMultiplier);
    data.range = At(rangeStat);
    data.ricochetLeft = At(ricochetStat);
    data.piercingLeft = At(piercingStat);
    return true;
}

MultimodeProjectileWeapon* MultimodeProjectileAttackerBase::MakeProjectile(
    const engine::ObjectTemplate* prefab, engine::Vector3 at,
    std::vector<const engine::ObjectTemplate*> subs, const MultimodeVfxDataProjectile& vfx,
    const MultimodeSFXDataProjectile& sfx) {
    auto* projectile =
        weapon_shot::SpawnBullet<MultimodeProjectileWeapon>(prefab, at, KindName(), *this);
    // Callers must handle null: a volley may stop there or go on with its next template.
    if (!projectile) return nullptr;
    projectile->Init(projectileSpeed, teamData, std::move(subs), vfx, sfx, damageElementType,
                     weaponDamageEffectController.Get(), sensor.Get(), ItemLevel());
    projectile->SetDamageSource(ItemDamageSource::For(_itemAttackerDataHolder.Get()));
    return projectile;
}
