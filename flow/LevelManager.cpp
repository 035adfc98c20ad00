#include "flow/LevelManager.hpp"

#include <cmath>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "framework/Stat.hpp"
#include "framework/StatsHolder.hpp"

void LevelManager::OnStart() {
    engine::Component::OnStart();
    SetDamageRange();
}

float LevelManager::GetDamageStrength(float dmg) const {
    const float min = _dmgRange.x;
    const float max = _dmgRange.y;
    if (min == max) return 0.0f;
    const float t = (dmg - min) / (max - min);
    // NaN (an infinite hit on an infinite range) reads as the weakest.
    if (!(t >= 0.0f)) return 0.0f;
    return t < 1.0f ? t : 1.0f;
}

void LevelManager::SetDamageRange() {
    StatsHolder* holder = damageStats.Get();
    double sum = 0.0;
    int count = 0;
    if (holder) {
        for (const Stat* stat : holder->Stats()) {
            if (!stat) continue;
            sum += stat->currentValue;
            ++count;
        }
    }
    // Without a stat there is no average: the range stays empty and every hit is the weakest.
    if (count == 0) {
        engine::Log::Warning("LevelManager on '" + gameObject().name() +
                             "' has no damage stats; every hit counts as the weakest.");
        return;
    }
    const double average = sum / count;
    if (!std::isfinite(static_cast<float>(average))) {
        engine::Log::Warning("LevelManager on '" + gameObject().name() +
                             "' has a damage average that is not finite; the range stays empty.");
        return;
    }
    _averageDmg = static_cast<float>(average);
    _dmgRange = {0.5f * _averageDmg, 1.5f * _averageDmg};
}
