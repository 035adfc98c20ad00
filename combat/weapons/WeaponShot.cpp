#include "combat/weapons/WeaponShot.hpp"

#include "combat/AttackerBase.hpp"
#include "combat/DamageableSensorBase.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"
#include "framework/stats/Stat.hpp"

namespace weapon_shot {

void GatherInRange(DamageableSensorBase* sensor, float range, DamageableList& candidates) {
    candidates.clear();
    if (!sensor) return;
    const float sqRange = range * range;
    for (const DamageableDistance& entry : sensor->GetDamageablesWithDistances(nullptr))
        if (entry.damageable && entry.sqDistance < sqRange) candidates.push_back(entry.damageable);
}

bool RollCritical(const Stat* critStat) {
    if (!critStat) return false;
    return engine::Random::Value() <= critStat->CurrentValue();
}

engine::Vector3 MuzzlePosition(const AttackerBase& attacker) {
    const engine::Transform* muzzle = attacker.MuzzlePoint();
    return muzzle ? muzzle->position() : attacker.transform().position();
}

}  // namespace weapon_shot
