#pragma once

#include <string>
#include <vector>

#include "framework/resources/ResourceData.hpp"

class BagItemData;
class ElementData;

// How the run inventory picks the items it offers.
enum class UnitPlacementBy { Unit = 0, Element = 1 };

// One wave's economy in the run inventory, and its override of the enemies' strength.
struct WaveEconomy {
    int silverCoinsEarning = 0;
    UnitPlacementBy unitPlacementBy = UnitPlacementBy::Unit;
    // The offer with Unit.
    std::vector<const BagItemData*> itemsToShow;
    // With Element, items of these elements are offered.
    std::vector<const ElementData*> elementsToPickFrom;
    // Enemies of this wave multiply their health by enemyHealthMultiplier and add
    // enemyAttackMultiplier to their attack multiplier.
    bool overrideEnemySettings = false;
    float enemyHealthMultiplier = 0.0f;
    float enemyAttackMultiplier = 0.0f;
};

// A level's economy for one attempt.
class LevelEconomy {
public:
    std::string name;
    // One per wave, by the active wave index.
    std::vector<WaveEconomy> waveEconomies;
    // Granted along with the level's rewards.
    std::vector<ResourceAmountData> hiddenResourcesToAdd;
};
