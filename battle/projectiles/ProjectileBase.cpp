/*
 * Holds the launch, flight and landing steps that the projectile kinds share. Initialize stores
 * the attacker's values and hands over to the kind's OnInitialized, which reads an aim point and
 * starts a tween or its own clock. Tween-driven kinds that strike directly finish in Arrive, with
 * ArmSafetyNet as a fallback that only removes the shot. The _arrived flag and the pending-destroy
 * check keep a landing from running twice.
 */
#include "battle/projectiles/ProjectileBase.hpp"

#include "battle/attacks/AoeDamageEffect.hpp"
#include "battle/lanes/PvELane.hpp"
#include "combat/Damageable.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/tween/Tween.hpp"

void ProjectileBase::Initialize(Damageable* target, float damage, const TeamData* sourceTeam,
                                bool forced, engine::Vector3 targetPos, float lifetime,
                                PvELane* lanefilter, bool forcelaneknockback, bool isplayer) {
    this->target = engine::Ref<Damageable>(target);
    this->damage = damage;
    this->sourceTeam = sourceTeam;
    isForced = forced;
    forcedTargetPosition = targetPos;
    lifeTime = lifetime;
    laneFilter = engine::Ref<PvELane>(lanefilter);
    forceLaneKnockback = forcelaneknockback;
    isPlayer = isplayer;
    // Must stay last: the overrides read the fields stored above, and may already request the
    // shot's removal when there is nothing to aim at.
    OnInitialized();
}

engine::SceneObject* ProjectileBase::SpawnExplosion(const engine::ObjectTemplate* vfx,
                                                    engine::Vector3 position) {
    if (!vfx) return nullptr;
    engine::SceneObject* effect = engine::Spawn(*vfx, position, engine::Quaternion::Identity());
    if (!effect) return nullptr;
    float life = 0.0f;
    // A duration of 2 and a start lifetime of 0.5 keep the effect for 2.5 seconds. Without a
    // particle system the delay stays 0, so the effect is not left behind in the scene.
    if (auto* particles = effect->GetComponentInChildren<engine::ParticleSystem>())
        life = particles->main.duration + particles->main.startLifetime;
    engine::Destroy(effect, life);
    return effect;
}

// A forced point wins even when a target is set. The position is read once, so a flight built on
// it does not follow a moving target, and aim is left untouched when the result is false.
bool ProjectileBase::TryGetAimPoint(engine::Vector3& aim) const {
    if (isForced) {
        aim = forcedTargetPosition;
        return true;
    }
    if (Damageable* aimed = target.Get()) {
        aim = aimed->transform().position();
        return true;
    }
    return false;
}

void ProjectileBase::Arrive(const AoeDamageEffect* aoeDamageEffect,
                            const engine::ObjectTemplate* explosionVFX,
                            Damageable* forcedAreaTarget) {
    // A flight that ends twice in one update (a zero-length move and its safety net) hits once.
    if (_arrived || sceneObject().IsPendingDestroy()) return;
    // Set before any damage goes out, so a landing triggered again from within the hit or the area
    // effect stops at the check above.
    _arrived = true;
    const engine::Vector3 position = transform().position();
    // There is no distance test: a target that moved away after launch is still hit, and one that
    // no longer exists is skipped while the area effect and explosion go ahead.
    if (Damageable* hit = target.Get())
        damageSource.Hit(*hit, damage, nullptr, sourceTeam, nullptr, position, false);
    if (aoeDamageEffect)
        aoeDamageEffect->Apply(position, position, sourceTeam, damage, laneFilter.Get(),
                               forceLaneKnockback, isPlayer, forcedAreaTarget, &damageSource);
    SpawnExplosion(explosionVFX, position);
    DestroySelf();
}

void ProjectileBase::ArmSafetyNet(float flightTime) {
    engine::Tween::InvokeLater(*this, 1.02f * flightTime,
                               [](ProjectileBase& self) { self.DestroySelf(); });
}

engine::TweenSequence ProjectileBase::Lob(engine::Vector3 aim, float arcHeight,
                                          float flightDuration) {
    engine::Transform& self = transform();
    self.SetRotation(engine::Quaternion::Identity());
    const engine::Vector3 start = self.position();
    // From (0, 0, 0) to (10, 0, 0) with arcHeight 3 this gives (5, 3, 0). A Catmull-Rom curve
    // passes through its points, so the shot really reaches that height.
    const engine::Vector3 mid =
        start + (aim - start) * 0.5f + engine::Vector3{0.0f, arcHeight, 0.0f};
    engine::PathOptions path;
    path.type = engine::PathType::CatmullRom;
    // Join runs the spin alongside the path over the same duration. The spin is relative and
    // starts from the rotation reset above, so a full turn ends upright. Callers add their own
    // completion step to the returned sequence.
    return engine::Tween::Sequence()
        .Append(engine::Tween::Path(self, {mid, aim}, flightDuration, path)
                    .SetEase(engine::Ease::InOutQuad))
        .Join(engine::Tween::LocalRotate(self, {0.0f, 0.0f, -360.0f}, flightDuration,
                                         engine::RotateMode::EulerAngles)
                  .SetRelative(true)
                  .SetEase(engine::Ease::Linear))
        .SetOwner(sceneObject());
}

void ProjectileBase::DestroySelf() {
    if (sceneObject().IsPendingDestroy()) return;
    engine::Destroy(&sceneObject());
}
