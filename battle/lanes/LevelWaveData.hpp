#pragma once

#include <string>
#include <vector>

#include "battle/lanes/Wave.hpp"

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

    // A copy of the wave's play fields whose unit weights are scaled to add up to 1 when their
    // sum is above 0 and more than 0.05 away from 1.
    static Wave NormalizeWave(const Wave& wave);

    // Authoring tools.
    // Numbers every wave by its place: index + 1.
    void OnValidate();
    // Replaces every wave by its normalised copy.
    void NormalizeWaves();
    // Spreads progressionPoints evenly over the waves, the remainder one each to the last waves.
    void ResetProgressor();
};
