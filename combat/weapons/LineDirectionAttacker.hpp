#pragma once

#include "combat/AttackerBase.hpp"
#include "engine/core/ObjectTemplate.hpp"

class Damageable;
class Stat;

// Sends an object straight along world forward in the line of the first damageable its sensor
// lists: from the target's x at the muzzle's height and depth, `moveDistance` units at `speed`.
// It deals no damage itself; the sent object's template carries what hurts (a SensorAttacker).
class LineDirectionAttacker : public AttackerBase {
public:
    // Editor-set.
    const engine::ObjectTemplate* attackerPrefab = nullptr;
    // Units per second.
    float speed = 10.0f;
    float moveDistance = 10.0f;
    // Shown in the editor; the attacker does not read it.
    const Stat* criticalChane = nullptr;

    void OnUpdate() override;
    void Attack() override;
    void AttackTarget(Damageable& target);
};
