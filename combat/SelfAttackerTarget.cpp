/*
 * Rebuilds the result on each call, so entries from an earlier request never linger beside the
 * player.
 */
#include "combat/SelfAttackerTarget.hpp"

bool SelfAttackerTarget::GetDamageableTarget(Damageable* player,
                                             const DamageableList* /*damageables*/,
                                             DamageableList& result) const {
    result.clear();
    if (player) result.emplace_back(player);
    return true;
}
