#pragma once

#include <string>

#include "engine/render/Sprite.hpp"

// One kind of status effect (damage over time, slow, stun, knockback, instant kill). Only its
// identity counts: it pairs a configured effect with the component that carries it out and with
// the resistance entries.
class DamageEffect {
public:
    std::string name;
    const engine::Sprite* EffectIcon = nullptr;
    std::string EffectName;
};
