#include "combat/MultimodeProjectileAttackerBase.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "combat/AttackTargetBase.hpp"
#include "combat/DamageableSensorBase.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemDamageSource.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/PlayerCombat.hpp"
#include "combat/WeaponDamageEffectController.hpp"
#include "combat/weapons/WeaponShot.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/math/MathUtil.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/stats/Stat.hpp"

namespace {

constexpr float kTinyLength = 0.00001f;
// Scaled seconds a due time may be missed by, for frame times that do not add up exactly.
constexpr double kDueSlack = 1e-6;

// Runs call(attacker) once the game clock reaches `due`. A call made during a frame's updates
// is stepped with that whole frame's time and can wake a frame early; it then waits for the
// rest. Bound to the attacker: once it is destroyed the call never comes, nor in the rest of
// the frame in which it was destroyed.
template <class F>
void CallWhenDue(MultimodeProjectileAttackerBase& attacker, double due, float delay, F call) {
    engine::Tween::InvokeLater(attacker, delay,
                               [due, call](MultimodeProjectileAttackerBase& self) mutable {
                                   if (self.sceneObject().IsPendingDestroy()) return;
                                   const double left = due - engine::Time::timePrecise();
                                   if (left > kDueSlack)
                                       CallWhenDue(self, due, static_cast<float>(left), call);
                                   else
                                       call(self);
                               });
}

template <class F>
void CallAfter(MultimodeProjectileAttackerBase& attacker, float delay, F call) {
    const float wait = delay > 0.0f ? delay : 0.0f;
    CallWhenDue(attacker, engine::Time::timePrecise() + wait, wait, std::move(call));
}

float CurrentOrZero(const Stat* stat) {
    return stat ? stat->CurrentValue() : 0.0f;
}

}  // namespace

void MultimodeProjectileAttackerBase::Inject(engine::Resolver& resolver) {
    AttackerBase::Inject(resolver);
    // Only the pickers that measure from the player need it; they find nothing without one.
    _playerCombat = resolver.TryResolve<PlayerCombat>();
    _itemAttackerDataHolder = resolver.Resolve<::ItemAttackerDataHolder>();
}

void MultimodeProjectileAttackerBase::OnStart() {
    AttackerBase::OnStart();
    if (!weaponDamageEffectController)
        weaponDamageEffectController = GetComponent<WeaponDamageEffectController>();
}

void MultimodeProjectileAttackerBase::OnUpdate() {
    AttackerBase::OnUpdate();
    if (IsAttackTime() && CanAttack()) Attack();
}

bool MultimodeProjectileAttackerBase::CanAttack() {
    _damageables.clear();
    DamageableSensorBase* targets = sensor.Get();
    if (!targets) return false;
    const float range = StatAt(rangeStat);
    const float sqRange = range * range;
    for (const DamageableDistance& entry : targets->GetDamageablesWithDistances(RangeOrigin()))
        if (entry.damageable && entry.sqDistance < sqRange)
            _damageables.push_back(entry.damageable);
    return !_damageables.empty();
}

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
    return length > kTinyLength ? toTarget / length : engine::Vector3::zero();
}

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
    if (projectileSpawnVFX)
        engine::Spawn(*projectileSpawnVFX, spawn, engine::Quaternion::Identity());
    const MultimodeVfxDataProjectile vfx = MainVfx();
    const MultimodeSFXDataProjectile sfx = MainSfx();
    const int ammo = ammoCountStat ? bullet_flight::Count(StatAt(ammoCountStat)) : 1;
    // An entry gone since the targets were picked is no target to aim at.
    Damageable* first = run->targets ? bullet_flight::FirstLive(*run->targets) : nullptr;
    if (!first) return;

    const engine::Vector3 targetDir = TargetDirection(spawn, first->transform().position());
    const float spread = StatAt(ammoSpreadAngleStat);
    const float angleBetween = spread / static_cast<float>(std::max(ammo - 1, 1));
    const engine::Vector3 refDir = RotateVector(targetDir, -spread / 2.0f);
    KeepDirections(targetDir, refDir);

    if (ShootAmmo(spawn, run->targets, ammo, refDir, angleBetween, vfx, sfx, 1.0f))
        run->critUsed = true;
    const engine::Ref<engine::Transform> spawnRef(spawnPoint);
    const float extraFactor = additionalShootDamageMultiplier;
    for (int i = 1;
         additionalShootCountStat && i < bullet_flight::Count(StatAt(additionalShootCountStat)) + 1;
         ++i) {
        ++run->open;
        CallAfter(*this, additionalShootDelay * static_cast<float>(i),
                  [=](MultimodeProjectileAttackerBase& self) {
                      if (self.ShootAmmo(self.SpawnPosition(spawnRef.Get()), run->targets, ammo,
                                         refDir, angleBetween, vfx, sfx, extraFactor))
                          run->critUsed = true;
                      self.CloseRun(*run);
                  });
    }

    if (!trailProjectileCountStat) return;
    const bool isCrit = isNextAttackCrit;
    ItemsCombatManager* books = Books();
    float damage = books ? books->GetDamageRevised(StatAt(damageStat)) : 0.0f;
    if (isCrit) damage *= std::max(criticalDamageMultiplier, 1.0f);
    const int trail = bullet_flight::Count(StatAt(trailProjectileCountStat));
    if (trail <= 0) return;
    if (isCrit) run->critUsed = true;
    CallAfter(*this, trailShootDelay, [=](MultimodeProjectileAttackerBase& self) {
        const float trailSpread = self.StatAt(self.trailProjectileSpreadAngleStat);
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
    data.range = StatAt(rangeStat);
    data.damageEffects = trailProjectileDamageEffects;
    data.explosionDamage = StatAt(trailProjectileExplosionOnHitDamageStat);
    data.explosionRange = StatAt(trailProjectileExplosionOnHitRangeStat);
    data.explosionEffects = trailProjectileExplosionEffects;
    data.damageOnHitMultiplier = weaponTrailDamageOnHitMultiplier;
    data.damageExplosionMultiplier = weaponTrailDamageExplosionMultiplier;
    const DamageType* damageType = isCrit ? critDamageType : nullptr;
    for (int i = 0; i < ammoCounter; ++i) {
        MultimodeProjectileWeapon* projectile =
            MakeProjectile(multimodeTrailProjectilePrefab, spawnPoint, {}, vfx, sfx);
        if (!projectile) return;
        const engine::Vector3 direction =
            ammoCounter == 1 ? refDir : RotateVector(refDir, static_cast<float>(i) * angleBetween);
        projectile->ShootAlongDirection(direction, data.range, data, {}, damageType, nullptr);
    }
}

bool MultimodeProjectileAttackerBase::PickTargets(const DamageableList* candidates,
                                                  DamageableList& picked) const {
    picked.clear();
    const ::ItemAttackerDataHolder* holder = _itemAttackerDataHolder.Get();
    const BagItemData* item = holder ? holder->BagItemData() : nullptr;
    const BagItemTypeData* itemType = item ? item->itemType : nullptr;
    if (!itemType || !itemType->targetType || !holder->ItemsCombatManager()) return false;
    const PlayerCombat* player = _playerCombat.Get();
    itemType->targetType->GetDamageableTarget(player ? player->Damageable() : nullptr, candidates,
                                              picked);
    return true;
}

int MultimodeProjectileAttackerBase::ItemLevel() const {
    const ::ItemAttackerDataHolder* holder = _itemAttackerDataHolder.Get();
    return holder ? holder->ItemLevel() : 1;
}

ItemsCombatManager* MultimodeProjectileAttackerBase::Books() const {
    const ::ItemAttackerDataHolder* holder = _itemAttackerDataHolder.Get();
    return holder ? holder->ItemsCombatManager() : nullptr;
}

float MultimodeProjectileAttackerBase::StatAt(const Stat* stat, float absent) const {
    return stat ? stat->GetCraftedCurrentValue(ItemLevel()) : absent;
}

engine::Vector3 MultimodeProjectileAttackerBase::SpawnPosition(
    const engine::Transform* spawnPoint) const {
    return spawnPoint ? spawnPoint->position() : transform().position();
}

bool MultimodeProjectileAttackerBase::MainShot(engine::Vector3 spawn, float damageMultiplier,
                                               MultimodeShootDataProjectile& data,
                                               const DamageType*& damageType) const {
    const ItemsCombatManager* books = Books();
    if (!books) return false;
    float damage = books->GetDamageRevised(StatAt(damageStat));
    data.damageEffects = normalDamageEffects;
    damageType = nullptr;
    if (isNextAttackCrit) {
        damage *= std::max(criticalDamageMultiplier, 1.0f);
        damageType = critDamageType;
        data.damageEffects.insert(data.damageEffects.end(), critDamageEffects.begin(),
                                  critDamageEffects.end());
    }
    data.fromPos = spawn;
    data.weaponLevel = ItemLevel();
    data.damage = damage * damageMultiplier;
    data.range = StatAt(rangeStat);
    data.ricochetLeft = StatAt(ricochetStat);
    data.piercingLeft = StatAt(piercingStat);
    // Explosions and sub-projectiles deal their stats as they are.
    data.explosionDamage = StatAt(explosionOnHitDamageStat);
    data.explosionRange = StatAt(explosionOnHitRangeStat);
    data.explosionDamageDuration = StatAt(explosionOnHitDurartionStat);
    data.explosionEffects = explosionDamageEffects;
    data.subProjectileCount = StatAt(subProjectileOnHitCountStat);
    data.subProjectileDamage = StatAt(subProjectileOnHitDamageStat);
    data.subProjectileExplosionDamage = StatAt(subProjectileExplosionOnHitDamageStat);
    data.subProjectileExplosionRange = StatAt(subProjectileExplosionOnHitRangeStat);
    data.subProjectileDamageEffects = subProjectileDamageEffects;
    data.subProjectileExplosionEffects = subProjectileExplosionEffects;
    data.damageOnHitMultiplier = weaponDamageOnHitMultiplier;
    data.damageExplosionMultiplier = weaponDamageExplosionMultiplier;
    data.subDamageOnHitMultiplier = weaponSubDamageOnHitMultiplier;
    data.subDamageExplosionMultiplier = weaponSubDamageExplosionMultiplier;
    data.subTargetClosestEnemies = subProjectileTargetClosestEnemies;
    return true;
}

MultimodeProjectileWeapon* MultimodeProjectileAttackerBase::MakeProjectile(
    const engine::ObjectTemplate* prefab, engine::Vector3 at,
    std::vector<const engine::ObjectTemplate*> subs, const MultimodeVfxDataProjectile& vfx,
    const MultimodeSFXDataProjectile& sfx) {
    auto* projectile =
        weapon_shot::SpawnBullet<MultimodeProjectileWeapon>(prefab, at, KindName(), *this);
    if (!projectile) return nullptr;
    projectile->Init(projectileSpeed, teamData, std::move(subs), vfx, sfx, damageElementType,
                     weaponDamageEffectController.Get(), sensor.Get(), ItemLevel());
    projectile->SetDamageSource(ItemDamageSource::For(_itemAttackerDataHolder.Get()));
    return projectile;
}

void MultimodeProjectileAttackerBase::AddEffectMarkers(
    MultimodeProjectileWeapon& projectile) const {
    engine::Transform& carrier = projectile.transform();
    for (const DamageEffectSet& entry : normalDamageEffects) {
        if (entry.possibility && !(entry.possibility->CurrentValue() > 0.0f)) continue;
        const DamageEffectType* type = entry.damageEffectType;
        if (!type || !type->effectWeaponVFX) continue;
        if (!(CurrentOrZero(type->effectValueStat) > 0.0f) ||
            !(CurrentOrZero(type->effectDurationStat) > 0.0f))
            continue;
        engine::Spawn(*type->effectWeaponVFX, carrier.position(), engine::Quaternion::Identity(),
                      &carrier);
    }
}

MultimodeVfxDataProjectile MultimodeProjectileAttackerBase::MainVfx() const {
    MultimodeVfxDataProjectile vfx;
    vfx.hitVFX = projectileHitVFX;
    vfx.explosionVFX = projectileExplosionVFX;
    vfx.explosionVFXTimed = projectileExplosionVFXTimed;
    vfx.explosionVFXPerEnemy = projectileExplosionVFXPerEnemy;
    vfx.destroyVFX = projectileDestroyVFX;
    vfx.subHitVFX = subProjectileHitVFX;
    vfx.subExplosionVFX = subProjectileExplosionVFX;
    vfx.subDestroyVFX = subProjectileDestroyVFX;
    return vfx;
}

MultimodeSFXDataProjectile MultimodeProjectileAttackerBase::MainSfx() const {
    MultimodeSFXDataProjectile sfx;
    sfx.hitSFX = projectileHitSFX;
    sfx.explosionSFX = projectileExplosionSFX;
    sfx.explosionSFXTimed = projectileExplosionSFXTimed;
    sfx.destroySFX = projectileDestroySFX;
    sfx.subHitSFX = subProjectileHitSFX;
    sfx.subExplosionSFX = subProjectileExplosionSFX;
    sfx.subDestroySFX = subProjectileDestroySFX;
    return sfx;
}
