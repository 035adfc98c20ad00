#pragma once

#include "combat/ItemDamageSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/TweenHandle.hpp"

class AoeDamageEffect;
class Damageable;
class PvELane;
class TeamData;

// A shot of a lane unit or tower. The attacker makes it from a template and hands it its damage
// and targeting data once; from then on the shot flies, hits and removes itself.
class ProjectileBase : public engine::Component {
public:
    // The attacker makes the projectile its child, so it moves with the attacker.
    bool moveWithAttacker = false;
    // The attacker makes the projectile a child of the target.
    bool moveWithTarget = false;
    // None for shots at a point and for emitter bullets.
    engine::Ref<Damageable> target;
    // Already multiplied by the attacker.
    float damage = 0.0f;
    const TeamData* sourceTeam = nullptr;
    // The attacker's item, copied in when it makes the shot.
    ItemDamageSource damageSource;
    // Fly to forcedTargetPosition instead of the target's position.
    bool isForced = false;
    // Area knockback pushes along the lane.
    bool forceLaneKnockback = false;
    // The player side's shot: sets the direction of the lane knockback.
    bool isPlayer = false;
    engine::Vector3 forcedTargetPosition;
    // Seconds of presence of a beam.
    float lifeTime = 0.0f;
    // Area effects and effect zones reach only the combat units of this lane.
    engine::Ref<PvELane> laneFilter;

    // Stores the values and starts the kind's behaviour.
    virtual void Initialize(Damageable* target, float damage, const TeamData* sourceTeam,
                            bool forced, engine::Vector3 targetPos, float lifetime,
                            PvELane* lanefilter, bool forcelaneknockback, bool isplayer);
    virtual void OnInitialized() {}

    // Makes a particle effect at the position, without rotation, and removes it once its cycle
    // and its longest-lived particles are over. Null without a template.
    static engine::SceneObject* SpawnExplosion(const engine::ObjectTemplate* vfx,
                                               engine::Vector3 position);

protected:
    ProjectileBase() = default;

    // Where a tween-driven shot flies: the forced point, or the target where it stands now.
    // False for a shot that is neither forced nor has a target.
    bool TryGetAimPoint(engine::Vector3& aim) const;

    // The common end of the straight, homing and lobbed-area shots: the direct hit on a target
    // that still exists, the area effect, the explosion and the removal. Lands once.
    void Arrive(const AoeDamageEffect* aoeDamageEffect, const engine::ObjectTemplate* explosionVFX,
                Damageable* forcedAreaTarget);
    // A delayed removal 1.02 x the flight time after launch, in case the flight never ends.
    void ArmSafetyNet(float flightTime);
    // The lobbed kinds' flight: rotation reset, a smooth curve over a point arcHeight above the
    // middle of the way down to the aim point, with one spin about the local z axis.
    engine::TweenSequence Lob(engine::Vector3 aim, float arcHeight, float flightDuration);
    // Destroys the object once.
    void DestroySelf();

    bool _arrived = false;
};
