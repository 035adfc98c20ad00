/*
 * Wraps the virtual overload for callers wanting a new list, mapping false to std::nullopt.
 */
#include "combat/AttackTargetBase.hpp"

std::optional<DamageableList> AttackTargetBase::GetDamageableTarget(
    Damageable* player, const DamageableList* damageables) const {
    DamageableList result;
    if (!GetDamageableTarget(player, damageables, result)) return std::nullopt;
    return result;
}
