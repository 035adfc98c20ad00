#pragma once

#include <string>

#include "engine/render/Sprite.hpp"

// A rarity tier; item cards and resource buttons dress themselves with its sprites.
class ItemRarity {
public:
    std::string name;
    const engine::Sprite* frameSprite = nullptr;
    const engine::Sprite* backgroundSprite = nullptr;
    const engine::Sprite* fullScreenBackground = nullptr;
};
