#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Gradient.hpp"
#include "engine/math/Vector2.hpp"

class StatsHolder;

// The battle's level run controller. The level start sets the level's damage range from the
// average of its damage stats; hit feedback places a hit within that range.
class LevelManager : public engine::Component {
public:
    // Editor-set: the damage stats averaged when the level starts.
    engine::Ref<StatsHolder> damageStats;
    // Editor-set: the colour of damage numbers by hit strength.
    engine::Gradient dmgColorGradient;

    void OnStart() override;

    const engine::Gradient& DmgColorGradient() const { return dmgColorGradient; }
    // Where dmg lies in the level's damage range, 0 to 1; 0 when the range is empty.
    float GetDamageStrength(float dmg) const;

private:
    void SetDamageRange();

    float _averageDmg = 0.0f;
    // x the lower end, y the upper end.
    engine::Vector2 _dmgRange;
};
