#pragma once

#include <string>

#include "engine/math/Color.hpp"
#include "engine/render/Sprite.hpp"

// The enemies' default look in a world; their hit feedback starts from it.
class LevelVisualData {
public:
    std::string name;
    engine::Color defaultEnemyOverlayTint = engine::Color::clear();
    float defaultEnemyHue = 0.0f;
    float defaultEnemySaturation = 1.0f;
    float defaultEnemyBrightness = 0.0f;
    float defaultEnemyContrast = 0.0f;
    // The image laid over the enemies' sprites.
    const engine::Sprite* defaultEnemyOverlayTexture = nullptr;
    float defaultEnemyOverlayTextureWeight = 1.0f;
};
