#pragma once

#include <cmath>
#include <string>

#include "combat/DamageType.hpp"
#include "combat/IHitStrength.hpp"
#include "engine/core/Log.hpp"
#include "engine/math/Vector3.hpp"
#include "framework/pooling/FloatingImageTextSpawner.hpp"

// The enemies' damage number: the hit as a whole number, coloured by its strength in the
// level's damage range, with the damage type's icon when it has one.
namespace damage_number {

// The text of a hit: rounded down to a whole number.
inline std::string Text(float dmg) {
    const double whole = std::floor(static_cast<double>(dmg));
    if (!(whole > -9.0e18 && whole < 9.0e18)) return "0";
    return std::to_string(static_cast<long long>(whole));
}

inline void Show(FloatingImageTextSpawner* floating, const IHitStrength* levelManager,
                 engine::Vector3 position, const DamageType* damageType, float dmg,
                 const std::string& owner) {
    if (!floating || !levelManager) {
        engine::Log::Warning("Hit feedback on '" + owner +
                             "' has no popup spawner or level manager; no damage number shown.");
        return;
    }
    const float strength = levelManager->GetDamageStrength(dmg);
    const engine::Color color = levelManager->DmgColorGradient().Evaluate(strength);
    floating->Spawn(position, Text(dmg), damageType ? damageType->damageIcon : nullptr, color,
                    strength);
}

}  // namespace damage_number
