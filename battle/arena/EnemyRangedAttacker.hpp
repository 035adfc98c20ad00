#pragma once

#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/math/Vector3.hpp"

class EnemyAttacker;
class PlayerHealth;

namespace engine {
struct ObjectTemplate;
class SceneObject;
}  // namespace engine

// The arena enemy's shot: attackDelay seconds after each attack of its EnemyAttacker it launches
// a projectile from the muzzle at the home base, either lobbed over an arc or straight ahead,
// and the projectile's arrival takes hitAmount times the attack multiplier from the base.
class EnemyRangedAttacker : public engine::Component {
public:
    enum class ProjectileStyle { Projectile = 0, Linear = 1 };

    // Editor-set.
    const engine::ObjectTemplate* projectilePrefab = nullptr;
    // A particle effect made where the flight ends.
    const engine::ObjectTemplate* impactVfxPrefab = nullptr;
    float projectileDuration = 0.5f;
    float projectileJumpHeight = 3.0f;
    float attackDelay = 0.2f;
    float hitAmount = 10.0f;
    ProjectileStyle projectileStyle = ProjectileStyle::Projectile;
    // With Linear: the distance flown (along the aim) in linearProjectileLifetime seconds.
    float linearProjectileSpeed = 10.0f;
    float linearProjectileLifetime = 2.0f;

    // Where the shots aim: above and just behind the base.
    static engine::Vector3 AimPoint(engine::Vector3 basePosition);

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;

    // Makes the projectile at the muzzle, facing the base, and sends it off in the set style.
    void Launch();
    void LaunchProjectile(engine::SceneObject& projectile, engine::Vector3 from,
                          engine::Vector3 to);
    void LaunchLinear(engine::SceneObject& projectile, engine::Vector3 from, engine::Vector3 to);

private:
    void OnReadyToAttack();
    // What the arrival needs, taken at launch, so that it never reaches back into this enemy.
    std::function<void()> Arrival(engine::SceneObject& projectile, engine::Vector3 end) const;

    engine::Ref<EnemyAttacker> _enemyAttacker;
    engine::Ref<PlayerHealth> _player;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
