#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Vector3.hpp"

class UnitData;

// A zone that hands out spawn points and tells movers walking toward it where to stop.
class SpawnZoneBase : public engine::Component {
public:
    // A world position in the zone; unitData may be null.
    virtual engine::Vector3 GetSpawnPosition(const UnitData* unitData, bool randomPosition) = 0;
    // How far from the zone a unit walking toward it stops.
    virtual float GetStoppingDistance() const = 0;

protected:
    SpawnZoneBase() = default;
};
