#pragma once

#include <string>

#include "engine/core/ObjectTemplate.hpp"
#include "engine/math/Color.hpp"
#include "engine/render/Sprite.hpp"

class DamageEffect;
class DamageElement;
class Stat;

// One configured status effect: its kind, its element, its visuals and overlay tint, and the
// stats the weapons read its value, duration and maximum stack from at their level.
class DamageEffectType {
public:
    std::string name;
    const engine::Sprite* damageEffectIcon = nullptr;
    const DamageEffect* effect = nullptr;
    const DamageElement* element = nullptr;
    // Shown on the weapon by the weapon attackers.
    const engine::ObjectTemplate* effectWeaponVFX = nullptr;
    // Shown on the target while the effect runs.
    const engine::ObjectTemplate* effectVFX = nullptr;
    // Start the overlay tint even when another tint is already showing.
    bool forceEffectTint = false;
    // An alpha of 0 means no tint.
    engine::Color effectOverlayTint{0.0f, 0.0f, 0.0f, 0.0f};
    float effectOverlayTextureWeight = 0.5f;
    // Skill cards rewrite these at run time, so they are not const.
    Stat* effectValueStat = nullptr;
    Stat* effectDurationStat = nullptr;
    // Its value truncated to an integer is the maximum stack.
    Stat* effectStackStat = nullptr;

    bool HasOverlayTint() const { return effectOverlayTint.a > 0.0f; }
};

// One entry of a weapon's effect list: the chance that a hit applies the effect (always without
// a stat) and the effect.
struct DamageEffectSet {
    Stat* possibility = nullptr;
    const DamageEffectType* damageEffectType = nullptr;
};
