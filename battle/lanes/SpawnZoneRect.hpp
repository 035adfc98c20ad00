#pragma once

#include "battle/lanes/SpawnZoneBase.hpp"

// A box centred on the zone's position. Random points keep their distance from the previous
// one, so that units spawned one after the other do not stack.
class SpawnZoneRect : public SpawnZoneBase {
public:
    // Full extent of the box on each world axis.
    engine::Vector3 size;
    float stoppingDistance = 0.0f;

    engine::Vector3 Size() const { return size; }

    engine::Vector3 GetSpawnPosition(const UnitData* unitData, bool randomPosition) override;
    float GetStoppingDistance() const override { return stoppingDistance; }

private:
    // The offset from the centre handed out by the previous call.
    engine::Vector3 _lastSpawnPosition;
};
