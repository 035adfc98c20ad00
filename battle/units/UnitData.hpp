#pragma once

#include <string>

#include "battle/units/CombatUnit.hpp"
#include "engine/render/Sprite.hpp"
#include "framework/IEnemyCardInfo.hpp"

// One kind of unit, player or enemy, shared by waves, level settings, items and the enemy
// information cards.
class UnitData : public IEnemyCardInfo {
public:
    std::string name;
    const CombatUnitTemplate* combatUnit = nullptr;
    const engine::Sprite* unitIcon = nullptr;
    std::string unitName;
    std::string unitDescription;
    // A box spawn zone places this unit at its centre.
    bool focusedUnit = false;
    // The evolution level the wave spawner gives the unit.
    int forcedEnemyevolutionLevel = 0;
    // The warning icon on the boss lane when this unit is a wave's forced unit.
    const engine::Sprite* unitLaneIndicator = nullptr;

    const std::string& UnitName() const override { return unitName; }
    const std::string& UnitDescription() const override { return unitDescription; }
    const engine::Sprite* UnitIcon() const override { return unitIcon; }
};
