#include "framework/stats/Stat.hpp"

#include <cmath>
#include <limits>

#include "engine/core/Log.hpp"

namespace {

// Upgrades add the step in single precision, so the distance from the default can come out a
// hair short of a whole number of steps (0.5 + 0.2 is 0.99999994 steps). A thousandth of a step
// absorbs that, also after many upgrades, and never counts a real partial step as a level.
constexpr double kLevelTolerance = 1e-3;

}  // namespace

float Stat::GetCraftedCurrentValue(int mergedLevel) const {
    float value = currentValue;
    for (int level = 1; level < mergedLevel; ++level) value = value + value * changePctByEachMerge;
    return value;
}

void Stat::SetToDefault() {
    currentValue = defaultValue;
}

void Stat::SetValue(float value, bool save) {
    currentValue = value;
    if (save) OnUpdate.Raise(this);
}

int Stat::GetLevel() const {
    if (increaseByEachLevel == 0.0f) {
        engine::Log::Error("Stat " + name + " has no step per level; its level reads as 1.");
        return 1;
    }
    const double steps = (static_cast<double>(currentValue) - static_cast<double>(defaultValue)) /
                         static_cast<double>(increaseByEachLevel);
    if (!std::isfinite(steps)) {
        engine::Log::Error("Stat " + name + " has no finite level; its level reads as 1.");
        return 1;
    }
    const double level = std::floor(steps + kLevelTolerance) + 1.0;
    constexpr double kLowest = std::numeric_limits<int>::lowest();
    constexpr double kHighest = std::numeric_limits<int>::max();
    if (level < kLowest) return std::numeric_limits<int>::lowest();
    if (level > kHighest) return std::numeric_limits<int>::max();
    return static_cast<int>(level);
}

bool Stat::CanUpgrade() const {
    return GetLevel() < maxLevel;
}

void Stat::Upgrade() {
    currentValue += increaseByEachLevel;
    OnIncrease.Raise(this, increaseByEachLevel);
    OnUpdate.Raise(this);
}

void Stat::IncreaseByOne() {
    currentValue += 1.0f;
    OnIncrease.Raise(this, 1.0f);
}
