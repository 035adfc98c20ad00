#pragma once

#include "engine/math/Vector3.hpp"

class DamageType;

// The values one shot of a projectile weapon carries, copied into every ricochet and pierce.
struct ShootData {
    // Where the shot's path starts: the bullet's position when it is shot.
    engine::Vector3 fromPos;
    float damage = 0.0f;
    // None for a normal hit.
    const DamageType* damageType = nullptr;
    // Counts as floats, as the stats give them; the bullet truncates them.
    float ricochetLeft = 0.0f;
    float piercingLeft = 0.0f;
};
