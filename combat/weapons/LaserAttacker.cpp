/*
 * When the cooldown and the range check allow, the first picked target gives a heading, and a beam
 * object is spawned at the muzzle with everything it needs packed into plain data sets. From then
 * on the beam runs by itself, and this attacker keeps only the heading.
 */
#include "combat/weapons/LaserAttacker.hpp"

#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemDamageSource.hpp"
#include "combat/weapons/LaserWeapon.hpp"
#include "combat/weapons/WeaponShot.hpp"
#include "engine/core/Transform.hpp"
#include "framework/audio/SoundManager.hpp"

namespace {
constexpr const char* kKind = "LaserAttacker";
}  // namespace

void LaserAttacker::Inject(engine::Resolver& resolver) {
    _soundManager = resolver.Resolve<SoundManager>();
    ItemWeaponAttacker::Inject(resolver);
}

void LaserAttacker::OnUpdate() {
    AttackerBase::OnUpdate();
    if (IsAttackTime() && CanAttack()) Attack();
}

void LaserAttacker::ExecuteAttack() {
    AttackerBase::ExecuteAttack();
    const DamageableList& picked = GetTargetDamageables();
    // Only the first pick matters: it aims the beam, and whatever else stands on the line is found
    // by the beam's own ray.
    Damageable* target = picked.empty() ? nullptr : picked.front().Get();
    if (!target) return;
    const engine::Vector3 from = weapon_shot::MuzzlePosition(*this);
    // An offset of (3, 4, 0) normalizes to (0.6, 0.8, 0) and is flattened to (0.6, 0, 0).
    engine::Vector3 heading = (target->transform().position() - from).Normalized();
    // Flat, but kept at the length the climb left it.
    heading.y = 0.0f;
    _direction = heading;

    auto* laser = weapon_shot::SpawnBullet<LaserWeapon>(laserWeaponPrefab, from, kKind, *this);
    if (!laser) return;
    // A template without a side of its own fights for the attacker's.
    if (!laser->TeamData()) laser->SetTeamData(teamData);
    laser->Init(At(laserRangeStat), At(laserDurationStat), CreateShootData(heading),
                CreateVfxData(), CreateSfxData(), _soundManager.Get());
    // Must precede the start, whose first tick already deals damage booked to this source.
    laser->SetDamageSource(ItemDamageSource::For(_itemAttackerDataHolder.Get()));
    laser->StartLaser(heading);
}

LaserShootData LaserAttacker::CreateShootData(engine::Vector3 direction) const {
    LaserShootData data;
    // Worked out once per shot, so a level gained while the beam burns does not change it.
    data.damage = CalculateDamage();
    data.interval = damageInterval;
    data.direction = direction;
    data.damageEffects = GetDamageEffects();
    data.weaponLevel = ItemLevel();
    data.muzzlePointTransform = muzzlePoint;
    return data;
}

LaserVfxData LaserAttacker::CreateVfxData() const {
    return {laserStartVFX, laserBeamVFX, laserImpactVFX};
}

LaserSfxData LaserAttacker::CreateSfxData() const {
    return {laserStartSFX, laserBeamSFX, laserImpactSFX};
}
