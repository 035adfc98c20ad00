#pragma once

#include <string>

#include "engine/render/Sprite.hpp"

// An element a hit carries; only its identity counts, matched against resistance entries.
class DamageElement {
public:
    std::string name;
    const engine::Sprite* ElementIcon = nullptr;
    std::string ElementName;
};
