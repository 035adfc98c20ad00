#pragma once

#include <vector>

#include "battle/attacks/UnitAttackerRangedMultimode.hpp"
#include "engine/render/Sprite.hpp"

class AoeDamageEffect;
class Stat;

// A stat and the value an evolution step gives it.
struct StatData {
    Stat* stat = nullptr;
    float statValue = 0.0f;
};

// One evolution step of a unit: the stat values it sets, the emitters and self-destruct parts
// it adds to a multimode attacker, and the body sprite of an enemy forced to it.
struct EvolutionConfig {
    // The item evolution level at which the step applies.
    int unlockAtEvolutionLevel = 0;
    std::vector<StatData> statDatas;
    std::vector<RangedAttacker> rangedAttackers;
    std::vector<const AoeDamageEffect*> selfDestrucAoeDamageEffects;
    std::vector<RangedAttacker> selfDestrucRangedAttackers;
    const engine::Sprite* enemyUnitSpriteOverride = nullptr;
};
