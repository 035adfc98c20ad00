#include "battle/attacks/UnitAttackerRangedMultimode.hpp"

#include <algorithm>

void UnitAttackerRangedMultimode::AddRangedAttacker(const RangedAttacker& attacker) {
    rangedAttackers.push_back(attacker);
}

void UnitAttackerRangedMultimode::AddSelfDestructEffect(const AoeDamageEffect* effect) {
    if (!selfDestructOnTargetCollision || !effect) return;
    if (std::find(selfDestrucAoeDamageEffects.begin(), selfDestrucAoeDamageEffects.end(), effect) !=
        selfDestrucAoeDamageEffects.end())
        return;
    selfDestrucAoeDamageEffects.push_back(effect);
}

void UnitAttackerRangedMultimode::AddSelfDestructAttacker(const RangedAttacker& attacker) {
    if (!selfDestructOnTargetCollision) return;
    selfDestrucRangedAttackers.push_back(attacker);
}

void UnitAttackerRangedMultimode::InitAttackers() {
    _rangedAttackersCounter.assign(rangedAttackers.size(), 1);
}
