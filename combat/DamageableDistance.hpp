#pragma once

#include <vector>

#include "combat/Damageable.hpp"
#include "engine/core/Ref.hpp"

// The lists of targets that sensors, pickers and attackers hand around. Entries read as null
// once their object is destroyed.
using DamageableList = std::vector<engine::Ref<Damageable>>;

// A target with its squared distance from the point a sensor was asked about.
struct DamageableDistance {
    engine::Ref<Damageable> damageable;
    float sqDistance = 0.0f;
};
