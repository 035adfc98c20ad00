#pragma once

#include <vector>

// One lane laser a wave switches on: which laser, and the multipliers one of which it draws
// each time it is switched on (none: 0).
struct LaneLaser {
    int laserIndex = 0;
    std::vector<float> damageMultiplier;
};
