#pragma once

#include <string>

#include "engine/render/Sprite.hpp"

// A kind of hit (a critical hit, for one), passed through to the hit feedback untouched.
class DamageType {
public:
    std::string name;
    const engine::Sprite* damageIcon = nullptr;
};
