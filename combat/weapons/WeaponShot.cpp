/*
 * Holds the range tests, the critical roll and the muzzle lookup that weapon attackers share. The
 * range tests read the distances from the sensor on each call, and the functions keep no state
 * between calls.
 */
#include "combat/weapons/WeaponShot.hpp"

#include "combat/AttackerBase.hpp"
#include "combat/DamageableSensorBase.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"
#include "framework/stats/Stat.hpp"

namespace weapon_shot {

void GatherInRange(DamageableSensorBase* sensor, float range, DamageableList& candidates,
                   const engine::Transform* origin) {
    // Cleared before the sensor check, so a reused list never keeps targets from an earlier call.
    candidates.clear();
    if (!sensor) return;
    // A range of 17 gives 289: a target at squared distance 288 counts, one at exactly 289 does
    // not.
    const float sqRange = range * range;
    for (const DamageableDistance& entry : sensor->GetDamageablesWithDistances(origin))
        if (entry.damageable && entry.sqDistance < sqRange) candidates.push_back(entry.damageable);
}

bool AnyInRange(DamageableSensorBase* sensor, float range, const engine::Transform* origin) {
    if (!sensor) return false;
    const float sqRange = range * range;
    for (const DamageableDistance& entry : sensor->GetDamageablesWithDistances(origin))
        if (entry.damageable && entry.sqDistance < sqRange) return true;
    return false;
}

bool RollCritical(const Stat* critStat) {
    if (!critStat) return false;
    // A stat of 0.15 passes about 15 draws in 100; a stat of 1 passes every draw.
    return engine::Random::Value() <= critStat->CurrentValue();
}

engine::Vector3 MuzzlePosition(const AttackerBase& attacker) {
    return MuzzleOrSelf(attacker).position();
}

const engine::Transform& MuzzleOrSelf(const AttackerBase& attacker) {
    const engine::Transform* muzzle = attacker.MuzzlePoint();
    return muzzle ? *muzzle : attacker.transform();
}

}  // namespace weapon_shot
