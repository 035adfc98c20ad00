#pragma once

#include "combat/AttackerBase.hpp"
#include "combat/weapons/LobbedShell.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class DamageableSensorBase;
class Stat;

// Lobs a shell at the first damageable its own sensor lists, whenever the cycle makes it ready
// (it has no range of its own), and blasts a sphere where that damageable stood at the launch.
class ProjectilePointAttacker : public AttackerBase {
public:
    // Editor-set. This attacker's own sensor and muzzle stand in for the inherited ones, which
    // it never reads (an item holder's SetSensor does not reach it).
    engine::Ref<DamageableSensorBase> sensor;
    const engine::ObjectTemplate* bulletPrefab = nullptr;
    // Seconds the shell takes along its path.
    float duration = 10.0f;
    const Stat* damageStat = nullptr;
    const Stat* damageRadiusStat = nullptr;
    engine::Ref<engine::Transform> muzzlePoint;
    engine::Ref<engine::Transform> sphereIndicator;

    void OnUpdate() override;
    void Attack() override;

private:
    void ShellArrived(engine::SceneObject& shell, engine::Vector3 targetPoint);
    void Explode(engine::Vector3 targetPoint);

    lobbed_shell::BlastBuffer _blastColliders{};
};
