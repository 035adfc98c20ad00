#pragma once

#include "combat/IHitStrength.hpp"

class LevelSetting;
class LevelVisualData;
class SpawnZoneBase;

// The running level as its units read it: the level's setting, the world's enemy look, the
// player units' landing zone and the damage range of the hit numbers.
class ILevelRunState : public IHitStrength {
public:
    // Null when no level is loaded.
    virtual LevelSetting* CurrentLevelSetting() const = 0;
    virtual const LevelVisualData* CurrentLevelVisualData() const = 0;
    virtual SpawnZoneBase* PlayerUnitSpawnZone() const = 0;

protected:
    ~ILevelRunState() = default;
};
