/*
 * Sends one projectile for each attack and deals its damage when the flight ends, not on contact.
 * OnReadyToAttack schedules Launch after attackDelay; Launch places and turns the projectile, then
 * hands it to the curved or the straight flight. Both flights finish through the callback that
 * Arrival builds at launch. That callback holds its own copies and no pointer to this component,
 * so a shot in the air still lands after its shooter is gone.
 */
#include "battle/arena/EnemyRangedAttacker.hpp"

#include <vector>

#include "battle/arena/EnemyAttacker.hpp"
#include "battle/projectiles/ProjectileBase.hpp"
#include "combat/PlayerHealth.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/math/Easing.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/tween/Tween.hpp"

namespace {
constexpr float kMinLength = 0.00001f;
constexpr float kJitter = 0.05f;

// Gives zero for vectors too short to divide by their length, such as two points that coincide.
engine::Vector3 NormalizedOrZero(engine::Vector3 v) {
    const float length = v.Magnitude();
    return length < kMinLength ? engine::Vector3::zero() : v / length;
}
}  // namespace

engine::Vector3 EnemyRangedAttacker::AimPoint(engine::Vector3 basePosition) {
    // The offset follows the world axes, so turning the player does not move the aim point.
    return basePosition + engine::Vector3::up() + engine::Vector3::forward() * 0.25f;
}

void EnemyRangedAttacker::Inject(engine::Resolver& resolver) {
    _enemyAttacker = resolver.Resolve<EnemyAttacker>();
    _player = resolver.Resolve<PlayerHealth>();
}

void EnemyRangedAttacker::OnEnable() {
    engine::Component::OnEnable();
    if (EnemyAttacker* attacker = _enemyAttacker.Get())
        _subscriptions +=
            attacker->OnReadyToAttack.Connect(this, &EnemyRangedAttacker::OnReadyToAttack);
}

void EnemyRangedAttacker::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

void EnemyRangedAttacker::OnReadyToAttack() {
    engine::Log::Info("EnemyRangedAttacker.Attack Called");
    // Bound to this component: an enemy destroyed before the delay is over launches nothing. A
    // lambda without captures, not the member pointer, keeps the call off the heap.
    engine::Tween::InvokeLater(*this, attackDelay,
                               [](EnemyRangedAttacker& self) { self.Launch(); });
}

void EnemyRangedAttacker::Launch() {
    // Read after the delay, since either may have gone since the attack. The aim is taken now as
    // well, so the shot goes to where the player stands at launch.
    const EnemyAttacker* attacker = _enemyAttacker.Get();
    const PlayerHealth* player = _player.Get();
    if (!attacker || !player) return;
    if (!projectilePrefab) {
        engine::Log::Error("EnemyRangedAttacker: no projectile on '" + name() + "'.");
        return;
    }
    const engine::Transform* muzzle = attacker->MuzzlePoint();
    // Without a muzzle point the projectile starts at the attacker's own position.
    const engine::Vector3 m = muzzle ? muzzle->position() : attacker->transform().position();
    const engine::Vector3 t = AimPoint(player->transform().position());
    engine::SceneObject* projectile =
        engine::Spawn(*projectilePrefab, m, engine::Quaternion::Identity());
    if (!projectile) return;
    // The height difference is dropped, so the projectile stays level even when its path climbs or
    // falls.
    const engine::Vector3 look = NormalizedOrZero({t.x - m.x, 0.0f, t.z - m.z});
    projectile->transform().SetRotation(engine::Quaternion::LookRotation(look));
    projectile->SetActive(true);
    if (projectileStyle == ProjectileStyle::Linear)
        LaunchLinear(*projectile, m, t);
    else
        LaunchProjectile(*projectile, m, t);
}

void EnemyRangedAttacker::LaunchProjectile(engine::SceneObject& projectile, engine::Vector3 from,
                                           engine::Vector3 to) {
    // The apex is the midpoint raised by projectileJumpHeight: from (0, 1, 0) to (4, 1, 0) with a
    // height of 2 it is (2, 3, 0). The curve passes through it and ends at the target.
    const engine::Vector3 apex =
        (from + to) * 0.5f + engine::Vector3{0.0f, projectileJumpHeight, 0.0f};
    engine::PathOptions options;
    options.type = engine::PathType::CatmullRom;
    engine::Tween::Path(projectile.transform(), {apex, to}, projectileDuration, options)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete(Arrival(projectile, to));
}

void EnemyRangedAttacker::LaunchLinear(engine::SceneObject& projectile, engine::Vector3 from,
                                       engine::Vector3 to) {
    const engine::Vector3 u = NormalizedOrZero(to - from);
    // u has length one, so linearProjectileSpeed is the whole distance flown during
    // linearProjectileLifetime: 20 with a lifetime of 2 moves at 10 units a second. The target
    // sets only the direction, and the flight can end short of it or beyond it.
    engine::Vector3 end = projectile.transform().position() + u * linearProjectileSpeed;
    // Shifts the end by up to 0.05 on x and z, so shots along the same line do not all end on one
    // point; the height is kept.
    end.x += engine::Random::Range(-kJitter, kJitter);
    end.z += engine::Random::Range(-kJitter, kJitter);
    engine::Tween::Move(projectile.transform(), end, linearProjectileLifetime)
        .SetEase(engine::Ease::Linear)
        .OnComplete(Arrival(projectile, end));
}

std::function<void()> EnemyRangedAttacker::Arrival(engine::SceneObject& projectile,
                                                   engine::Vector3 end) const {
    const EnemyAttacker* attacker = _enemyAttacker.Get();
    // Multiplier and team are fixed at launch, so later changes on the attacker do not reach this
    // shot. A missing attacker counts as a multiplier of 1.
    const float amount = hitAmount * (attacker ? attacker->AttackMultiplier() : 1.0f);
    const TeamData* team = attacker ? attacker->TeamData() : nullptr;
    return [player = _player, shot = engine::Ref<engine::SceneObject>(&projectile), amount, team,
            vfx = impactVfxPrefab, end] {
        engine::SceneObject* flown = shot.Get();
        // A projectile destroyed during its flight deals no damage and shows no explosion.
        if (!flown) return;
        if (PlayerHealth* base = player.Get())
            base->ApplyCustomDamage(flown->transform().position(), amount, nullptr, team, nullptr);
        // The explosion and the removal do not depend on the player, so a shot whose target is
        // gone still ends properly. The projectile is destroyed last because its position is
        // needed for the damage.
        ProjectileBase::SpawnExplosion(vfx, end);
        engine::Destroy(flown);
    };
}
