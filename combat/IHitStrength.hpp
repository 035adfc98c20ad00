#pragma once

#include "engine/math/Gradient.hpp"

// The level's damage range as the damage numbers colour a hit by it.
class IHitStrength {
public:
    // Where dmg lies in the level's damage range, 0 to 1.
    virtual float GetDamageStrength(float dmg) const = 0;
    virtual const engine::Gradient& DmgColorGradient() const = 0;

protected:
    ~IHitStrength() = default;
};
