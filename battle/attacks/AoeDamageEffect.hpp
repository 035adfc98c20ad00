#pragma once

#include <array>
#include <string>

#include "engine/math/Vector3.hpp"
#include "engine/physics/LayerMask.hpp"

class Damageable;
class DamageEffectType;
struct ItemDamageSource;
class PvELane;
class TeamData;

namespace engine {
class Collider;
}

// An area effect asset (radius, knockback, status effects) that attackers, projectiles and
// self-destructs apply around a point: it hurts and hinders the enemies inside and helps the
// allies (invincibility, speed).
class AoeDamageEffect {
public:
    static constexpr int kBufferSize = 10;

    std::string name;
    float radius = 1.5f;
    engine::LayerMask targetMask;
    bool applyKnockback = true;
    float knockbackForce = 1.0f;
    float knockbackDuration = 0.25f;
    bool applyFreeze = true;
    const DamageEffectType* freezeDamageEffect = nullptr;
    float freezeDuration = 2.0f;
    bool applyBurn = true;
    const DamageEffectType* burnDamageEffect = nullptr;
    float burnDuration = 2.0f;
    bool applyInvincibility = true;
    float invincibilityDuration = 5.0f;
    float invincibilityScaleMultiplier = 1.25f;
    bool applySpeed = true;
    // The ally mover's speedBoostMultiplier while the boost lasts.
    float speedMultiplier = 1.0f;
    float speedDuration = 5.0f;

    // Everything the sphere at origin finds on targetMask (the first kBufferSize colliders):
    // enemies of sourceTeam take the damage and the hindrances, allies the buffs. With a lane
    // filter, combat units of other lanes are left out; with a forced target, everyone else is.
    // `leftOut` is never touched: a self-destructing unit must not make itself invincible.
    void Apply(engine::Vector3 origin, engine::Vector3 from, const TeamData* sourceTeam,
               float damage, PvELane* laneFilter, bool forceLaneKnockback, bool isPlayer,
               Damageable* forcedTarget, const ItemDamageSource* source = nullptr,
               const Damageable* leftOut = nullptr) const;

private:
    // The query's reused buffer; the asset is shared, so only the query writes it.
    mutable std::array<engine::Collider*, kBufferSize> _buffer{};
};
