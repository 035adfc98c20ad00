#pragma once

#include <string>

#include "engine/core/Event.hpp"
#include "engine/render/Sprite.hpp"

// One tunable number of the game (a weapon's damage, a unit's cooldown, a talent's bonus). A
// shared asset: a current value set at run time is seen by every user of the stat.
class Stat {
public:
    std::string name;
    const engine::Sprite* statPreview = nullptr;
    float defaultValue = 0.0f;
    float currentValue = 0.0f;
    std::string shortLabel;
    float increaseByEachLevel = 1.0f;
    int maxLevel = 10;
    float changePctByEachMerge = 0.2f;
    // The value was set for keeping; a stats holder asks its saver to write.
    engine::Event<Stat*> OnUpdate;
    // The value grew by the given amount.
    engine::Event<Stat*, float> OnIncrease;

    const engine::Sprite* StatPreview() const { return statPreview; }
    float DefaultValue() const { return defaultValue; }
    float CurrentValue() const { return currentValue; }

    // The value for an item of that merge level: each level above 1 compounds the merge growth.
    float GetCraftedCurrentValue(int mergedLevel) const;
    void SetToDefault();
    void SetValue(float value, bool save);
    // Upgrades bought so far + 1.
    int GetLevel() const;
    bool CanUpgrade() const;
    void Upgrade();
    void IncreaseByOne();
};
