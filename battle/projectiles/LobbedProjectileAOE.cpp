/*
 * Picks one of two flights at launch, a jump in the target's space or the shared world-space lob,
 * and ends both in the common arrival.
 */
#include "battle/projectiles/LobbedProjectileAOE.hpp"

#include "combat/Damageable.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tween.hpp"

void LobbedProjectileAOE::OnInitialized() {
    engine::Vector3 aim;
    if (!TryGetAimPoint(aim)) {
        DestroySelf();
        return;
    }
    // The target is looked up on landing, not at launch, so the lock passes null if the target was
    // lost during the flight.
    auto land = [this] {
        Arrive(aoeDamageEffect, explosionVFX, forceTargetLock ? target.Get() : nullptr);
    };
    engine::Transform& self = transform();
    const Damageable* aimed = target.Get();
    // The flag alone is not enough: the jump uses local coordinates, so the shot must really be a
    // child of its target.
    if (moveWithTarget && aimed && self.parent() == &aimed->transform()) {
        // One jump onto the target's origin, in its space, so the landing follows the target.
        const engine::Vector3 start = self.localPosition();
        const float height = arcHeight;
        engine::Transform* moved = &self;
        _arcTween = engine::Tween::Value(0.0f, 1.0f, flightDuration,
                                         [moved, start, height](float p) {
                                             engine::Vector3 local = start * (1.0f - p);
                                             // 4p(1 - p) is 0 at both ends and 1 halfway. From (4,
                                             // 0, 0) with arcHeight 3 the shot is at (2, 3, 0) for
                                             // p = 0.5 and at the target's origin for p = 1.
                                             local.y += height * 4.0f * p * (1.0f - p);
                                             moved->SetLocalPosition(local);
                                         })
                        .SetEase(engine::Ease::InOutQuad)
                        .SetOwner(sceneObject())
                        .OnComplete(land);
    } else {
        _arcTween = Lob(aim, arcHeight, flightDuration).OnComplete(land);
    }
    ArmSafetyNet(flightDuration);
}

void LobbedProjectileAOE::OnDestroy() {
    ProjectileBase::OnDestroy();
    _arcTween.Kill();
}
