/*
 * Applies one area effect in a single pass over the colliders around a point. Each hit is first
 * filtered by damageability, forced target and lane, then the team comparison sends it down one of
 * two paths: damage followed by knockback, stun and burn for enemies, or invincibility and speed
 * for allies. The asset keeps no state between calls apart from the reused query buffer.
 */
#include "battle/attacks/AoeDamageEffect.hpp"

#include "battle/lanes/PvELane.hpp"
#include "battle/units/CombatUnit.hpp"
#include "battle/units/UnitMover2D.hpp"
#include "combat/DamageEffectDamageOverTime.hpp"
#include "combat/DamageEffectKnockback.hpp"
#include "combat/DamageEffectStun.hpp"
#include "combat/DamageEffectType.hpp"
#include "combat/Damageable.hpp"
#include "combat/ItemDamageSource.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/tween/Tween.hpp"

void AoeDamageEffect::Apply(engine::Vector3 origin, engine::Vector3 from,
                            const TeamData* sourceTeam, float damage, PvELane* laneFilter,
                            bool forceLaneKnockback, bool isPlayer, Damageable* forcedTarget,
                            const ItemDamageSource* source, const Damageable* leftOut) const {
    const int count = engine::Physics::OverlapSphereInto(origin, radius, _buffer, targetMask);
    // A hit can set off another area effect of this same asset (a death blast): work on a copy.
    const std::array<engine::Collider*, kBufferSize> hits = _buffer;
    // Only the first count entries belong to this query, so the rest of the array must not be
    // read.
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& object = hits[static_cast<std::size_t>(i)]->sceneObject();
        Damageable* damageable = object.GetComponent<Damageable>();
        // This comes before the team split, so an ally that cannot be damaged at the moment gets
        // no buffs either.
        if (!damageable || damageable == leftOut || !damageable->CanBeDamaged()) continue;
        // A forced target narrows the hits but does not add one: it still has to be inside the
        // sphere and on targetMask.
        if (forcedTarget && damageable != forcedTarget) continue;

        CombatUnit* unit = object.GetComponent<CombatUnit>();
        // Units off the filter lane are left out; the base and blockers are not lane units.
        bool horizontalLane = false;
        // Without a filter horizontalLane stays false, so a forced knockback then works along y.
        if (laneFilter && unit) {
            if (unit->AssignedLane() != laneFilter) continue;
            horizontalLane = laneFilter->IsHorizontalLane();
        }

        // Teams are compared by identity, so two separate team assets count as enemies even if
        // their contents match.
        if (damageable->TeamData() != sourceTeam) {
            // With an item source the damage goes through it, so that it can be booked to the
            // item; otherwise it is dealt directly.
            if (source)
                source->Hit(*damageable, damage, nullptr, sourceTeam, nullptr);
            else
                damageable->DoDamage(damage, nullptr, sourceTeam, nullptr, {}, false);
            // Inside this block the name now means the point the hindrances come from and hides
            // the item source parameter, so any use of the item has to come earlier.
            engine::Vector3 source = from;
            if (forceLaneKnockback) {
                // Pushed along the lane, away from the shooter's side.
                source = object.transform().position();
                // The point is placed one unit from the target itself and ignores from: a target
                // at (2, 4) in a vertical lane hit by the player gets (2, 3), and (2, 5) when hit
                // by the other side.
                const float step = isPlayer ? -1.0f : 1.0f;
                (horizontalLane ? source.x : source.y) += step;
            }
            // Each hindrance needs its own component on the target; a target without it just takes
            // the damage.
            if (applyKnockback)
                if (auto* knockback = object.GetComponent<DamageEffectKnockback>())
                    knockback->OnEffectApplied(source, knockbackForce, knockbackDuration,
                                               static_cast<const engine::ObjectTemplate*>(nullptr),
                                               nullptr, {}, {});
            // The effect type may be null: the stun is still applied for freezeDuration, only
            // without a visual. The burn below follows the same rule.
            if (applyFreeze)
                if (auto* stun = object.GetComponent<DamageEffectStun>())
                    stun->ApplyEffect(source, freezeDamageEffect, 1.0f, freezeDuration, 1,
                                      freezeDamageEffect ? freezeDamageEffect->effectVFX : nullptr,
                                      {}, {});
            if (applyBurn)
                if (auto* burn = object.GetComponent<DamageEffectDamageOverTime>())
                    burn->ApplyEffect(source, burnDamageEffect, 1.0f, burnDuration, 1,
                                      burnDamageEffect ? burnDamageEffect->effectVFX : nullptr, {},
                                      {});
            // Enemies end here, so everything below applies to the source's own team.
            continue;
        }

        if (applyInvincibility)
            damageable->SetInvincible(true, invincibilityDuration, invincibilityScaleMultiplier);
        if (applySpeed)
            if (auto* mover = object.GetComponent<UnitMover2D>()) {
                // Assigned, not multiplied, so a second area effect does not stack: two hits at
                // 1.5 still give 1.5.
                mover->speedBoostMultiplier = speedMultiplier;
                // Bound to the mover: a unit destroyed meanwhile is left alone.
                engine::Tween::InvokeLater(*mover, speedDuration, [](UnitMover2D& boosted) {
                    boosted.speedBoostMultiplier = 1.0f;
                });
            }
    }
}
