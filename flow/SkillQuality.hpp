#pragma once

#include <string>

#include "engine/render/Sprite.hpp"

// The quality tier of a skill card: the panel and icon frame its face wears.
class SkillQuality {
public:
    std::string name;
    const engine::Sprite* backgroundPanel = nullptr;
    const engine::Sprite* itemIconBgFrame = nullptr;
};
