#pragma once

#include <vector>

#include "battle/lanes/LaneLaser.hpp"

class UnitData;

// An enemy kind a wave's budget is spent on, with its relative weight.
struct UnitWeight {
    const UnitData* unitData = nullptr;
    float weight = 0.0f;
};

// A unit every wave places, at a fraction of the spawn order (0 first, 1 last).
struct ForcedUnit {
    const UnitData* unitData = nullptr;
    float nSpawnTime = 0.0f;
};

// One wave of a level. Its index is its place in the level's list; waveNumber is that + 1.
struct Wave {
    int waveNumber = 0;
    float wavePower = 10.0f;
    std::vector<LaneLaser> ActiveLaneLasers{
        {0, {0.2f, 0.35f, 0.5f}}, {1, {0.2f, 0.35f, 0.5f}}, {2, {0.2f, 0.35f, 0.5f}}};
    // Carried by the record; the spawner does not read it.
    std::vector<int> activeLaneLaserIndexes{0, 1, 2};
    bool randomLanePick = true;
    int randomLaneCount = 1;
    std::vector<float> randomLaneWeights;
    // A weight <= 0 takes its lane out of the wave.
    std::vector<float> laneWeights;
    std::vector<UnitWeight> unitWeights;
    bool hasForcedUnits = false;
    std::vector<ForcedUnit> forcedUnits;

    // A new wave that takes over the play fields of another (power, unit weights, forced
    // units, each entry copied); every other field keeps the defaults of a new wave.
    static Wave CopyPlayFields(const Wave& other) {
        Wave copy;
        copy.wavePower = other.wavePower;
        copy.unitWeights = other.unitWeights;
        copy.hasForcedUnits = other.hasForcedUnits;
        copy.forcedUnits = other.forcedUnits;
        return copy;
    }
};
