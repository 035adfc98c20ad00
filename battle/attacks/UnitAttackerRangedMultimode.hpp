#pragma once

#include <vector>

#include "battle/attacks/UnitAttackerBase.hpp"

class AoeDamageEffect;

// One bullet-pattern emitter of a multimode attacker and when it fires.
struct RangedAttacker {
    // Aim at a target of the unit's list (a random one, or the first) before each shot routine.
    bool targetFromSensor = false;
    bool randomTarget = false;
    // Fires on every n-th attack turn; below 2 means every turn.
    int shootPerAttackTurn = 0;
    // Factor on the damage of this emitter's bullets; 0 or below means 1.
    float projectileDamageMultiplier = 0.0f;
};

// The attacker of units that shoot bullet patterns, with an optional one-time self-destruct.
// Evolutions add emitters and self-destruct parts to it at run time.
class UnitAttackerRangedMultimode : public UnitAttackerBase {
public:
    // The self-destruct is armed; cleared when it fires.
    bool selfDestructOnTargetCollision = false;
    std::vector<const AoeDamageEffect*> selfDestrucAoeDamageEffects;
    std::vector<RangedAttacker> selfDestrucRangedAttackers;
    std::vector<RangedAttacker> rangedAttackers;

    void AddRangedAttacker(const RangedAttacker& attacker);
    // Only while the self-destruct is armed, once per effect.
    void AddSelfDestructEffect(const AoeDamageEffect* effect);
    // Only while the self-destruct is armed.
    void AddSelfDestructAttacker(const RangedAttacker& attacker);
    // Rebuilds the attack-turn counters after additions: one counter of 1 per emitter.
    void InitAttackers();

    const std::vector<int>& RangedAttackersCounter() const { return _rangedAttackersCounter; }

private:
    std::vector<int> _rangedAttackersCounter;
};
