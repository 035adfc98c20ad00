#pragma once

#include <string>
#include <vector>

#include "battle/Wave.hpp"

// The skill progress points of a level and how many each wave hands out.
struct WaveProgressor {
    int progressionPoints = 15;
    // Wave i hands out waveBasedPoints[i]; a wave beyond the list hands out none.
    std::vector<int> waveBasedPoints;
};

// A level's waves, in play order.
class LevelWaveData {
public:
    std::string name;
    WaveProgressor waveProgressor;
    std::vector<Wave> waves;
};
