/*
 * Keeps a set of beams topped up to a stat-driven count and tracks which are alive. Both spawn
 * methods choose targets from the picked list, set the attack direction with AimAt and leave the
 * making of a beam to SpawnLaser. Each beam then runs by itself and reports its end to
 * OnLaserDestroyed, which frees its place so that OnUpdate can fill it again. The beam list and
 * the connection list are parallel and must change together.
 */
#include "combat/weapons/TargetedLaserAttacker.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemDamageSource.hpp"
#include "combat/weapons/BulletFlight.hpp"
#include "combat/weapons/TargetedLaserWeapon.hpp"
#include "combat/weapons/WeaponShot.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "framework/audio/SoundManager.hpp"

namespace {
constexpr const char* kKind = "TargetedLaserAttacker";
constexpr float kTinyLength = 0.00001f;
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// A vector of almost no length gives zero instead of a division by nearly nothing, so a target
// right at the muzzle yields no direction.
engine::Vector3 NormalizedOrZero(engine::Vector3 v) {
    const float length = v.Magnitude();
    return length > kTinyLength ? v / length : engine::Vector3::zero();
}
}  // namespace

void TargetedLaserAttacker::Inject(engine::Resolver& resolver) {
    ItemWeaponAttacker::Inject(resolver);
    _soundManager = resolver.Resolve<SoundManager>();
}

// Tops the beams up once ready; the ready flag is never cleared here, so this goes on every
// frame after the first cooldown.
void TargetedLaserAttacker::OnUpdate() {
    AttackerBase::OnUpdate();
    if (!IsAttackTime()) return;
    // One beam a frame at most: with a count of 3 and none alive, filling up takes at least three
    // frames. The size is cast so that the comparison stays signed. The count is tested first, so
    // a full set skips CanAttack.
    if (static_cast<int>(_activeLasers.size()) < LaserCount() && CanAttack())
        SpawnAdditionalLaser();
}

void TargetedLaserAttacker::ExecuteAttack() {
    AttackerBase::ExecuteAttack();
    SpawnInitialLasers();
}

// The stored direction runs from the muzzle towards the first target; callers get its opposite.
engine::Vector3 TargetedLaserAttacker::GetAttackDirection() const {
    return -_attackDirection;
}

int TargetedLaserAttacker::LaserCount() const {
    return bullet_flight::Count(At(concurrentLaserCountStat));
}

void TargetedLaserAttacker::SpawnAdditionalLaser() {
    const DamageableList& pick = GetTargetDamageables();
    Damageable* first = pick.empty() ? nullptr : pick.front().Get();
    if (!first) return;
    // The direction comes from the first pick even when the beam goes elsewhere: with A, B and C
    // picked and a beam on A, the new beam takes B while the attack direction is set towards A.
    for (const engine::Ref<Damageable>& entry : pick) {
        Damageable* candidate = entry.Get();
        if (!candidate) continue;
        const bool held = std::any_of(_activeLasers.begin(), _activeLasers.end(),
                                      [candidate](const engine::Ref<TargetedLaserWeapon>& laser) {
                                          return laser && laser->CurrentTarget() == candidate;
                                      });
        if (held) continue;
        AimAt(*first);
        SpawnLaser(*candidate);
        return;
    }
}

void TargetedLaserAttacker::SpawnInitialLasers() {
    const int count = LaserCount();
    const DamageableList& pick = GetTargetDamageables();
    if (pick.empty() || count <= 0) return;
    // By index: the pick is the attacker's own list, which no beam touches.
    for (std::size_t i = 0; i < pick.size() && static_cast<int>(i) < count; ++i) {
        // Both are looked up anew in each round, as a target may be gone by then. A lost entry
        // still uses up its place: a count of 3 over A, a lost one, B and C makes beams on A and B
        // only.
        Damageable* first = pick.front().Get();
        Damageable* target = pick[i].Get();
        if (!first || !target) continue;
        AimAt(*first);
        char text[96];
        std::snprintf(text, sizeof text, "Attack Direction: (%.2f, %.2f, %.2f)",
                      static_cast<double>(_attackDirection.x),
                      static_cast<double>(_attackDirection.y),
                      static_cast<double>(_attackDirection.z));
        engine::Log::Info(text);
        SpawnLaser(*target);
    }
}

void TargetedLaserAttacker::AimAt(const Damageable& first) {
    const engine::Vector3 toFirst =
        first.transform().position() - weapon_shot::MuzzlePosition(*this);
    _attackDirection = RotateVector(NormalizedOrZero(toFirst), kDirectionTurn);
}

void TargetedLaserAttacker::SpawnLaser(Damageable& target) {
    const engine::Vector3 at = weapon_shot::MuzzlePosition(*this);
    const engine::Vector3 direction = NormalizedOrZero(target.transform().position() - at);
    auto* laser =
        weapon_shot::SpawnBullet<TargetedLaserWeapon>(targetedLaserPrefab, at, kKind, *this);
    if (!laser) return;
    laser->Init(At(rangeStat), At(targetedLaserDurationStat), CreateShootData(direction, &target),
                CreateVfxData(), CreateSfxData(), sensor.Get(), _soundManager.Get(), this);
    laser->SetDamageSource(ItemDamageSource::For(_itemAttackerDataHolder.Get()));
    // Listening and listing come before StartLaser, so that OnLaserDestroyed finds the entry
    // however early the beam ends.
    _laserConnections.push_back(
        laser->OnDestroyed.Connect(this, &TargetedLaserAttacker::OnLaserDestroyed));
    _activeLasers.emplace_back(laser);
    laser->StartLaser(&target);
}

TargetedLaserShootData TargetedLaserAttacker::CreateShootData(engine::Vector3 direction,
                                                              Damageable* target) {
    TargetedLaserShootData data;
    // Worked out once per beam: a later change of damage or item level reaches only beams made
    // after it.
    data.damage = CalculateDamage();
    data.interval = damageInterval;
    data.direction = direction;
    data.damageEffects = GetDamageEffects();
    data.weaponLevel = ItemLevel();
    data.target = target;
    engine::Transform* muzzle = muzzlePoint.Get();
    data.muzzlePointTransform = muzzle ? muzzle : &transform();
    return data;
}

TargetedLaserVfxData TargetedLaserAttacker::CreateVfxData() const {
    return {laserStartVFX, laserBeamVFX, laserImpactVFX};
}

TargetedLaserSfxData TargetedLaserAttacker::CreateSfxData() const {
    return {laserStartSFX, laserBeamSFX, laserImpactSFX};
}

void TargetedLaserAttacker::OnLaserDestroyed(TargetedLaserWeapon* laser) {
    for (std::size_t i = 0; i < _activeLasers.size(); ++i) {
        // The beam is still being destroyed, so its entry still names it.
        if (_activeLasers[i].Get() != laser) continue;
        // The same index goes from both lists; erasing from one alone would pair the later beams
        // with the wrong connections.
        _activeLasers.erase(_activeLasers.begin() + static_cast<std::ptrdiff_t>(i));
        _laserConnections.erase(_laserConnections.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

// Turns x and z and leaves y, so the length is kept. By 90 degrees (1, 0, 0) becomes (0, 0, 1),
// and (0, 0, 1) becomes (-1, 0, 0).
engine::Vector3 TargetedLaserAttacker::RotateVector(engine::Vector3 refDir, float angleInDegrees) {
    const float a = angleInDegrees * kDegreesToRadians;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {refDir.x * c - refDir.z * s, refDir.y, refDir.x * s + refDir.z * c};
}
