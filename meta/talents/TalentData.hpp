#pragma once

#include <vector>

#include "engine/render/Sprite.hpp"

class ResourceData;
class Stat;

// One talent: the stat it raises, by how much, and its price.
struct TalentData {
    Stat* stat = nullptr;
    float changeBy = 0.0f;
    const ResourceData* requiredResource = nullptr;
    float requiredAmount = 0.0f;
    // Shown while the talent is not bought.
    const engine::Sprite* inactiveStatIcon = nullptr;
    // Set at run time: the next talent of its chain.
    bool isNext = false;
};

// One row of the tree; exactly three talents are used.
struct TalentRowData {
    std::vector<TalentData> talents;
};
