/*
 * Sends the shot along the shared lob and, once the arc completes, leaves the impact effect and a
 * lane-bound effect zone where it came down, then removes the shot without dealing a direct hit.
 */
#include "battle/projectiles/LobbedProjectile.hpp"

#include "battle/lanes/EffectZone.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tween.hpp"

void LobbedProjectile::OnInitialized() {
    if (!isForced && (!target || !effectZonePrefab)) {
        DestroySelf();
        return;
    }
    engine::Vector3 aim;
    // The guard above leaves either a forced point or an existing target, so aim is set on both
    // paths and the result needs no check.
    TryGetAimPoint(aim);
    _arcTween = Lob(aim, arcHeight, flightDuration).OnComplete([this] { Land(); });
}

void LobbedProjectile::Land() {
    if (_arrived || sceneObject().IsPendingDestroy()) return;
    _arrived = true;
    const engine::Vector3 position = transform().position();
    // The impact effect is left to itself.
    if (impactVFX) engine::Spawn(*impactVFX, position, engine::Quaternion::Identity());
    if (effectZonePrefab)
        if (engine::SceneObject* zone =
                engine::Spawn(*effectZonePrefab, position, engine::Quaternion::Identity()))
            if (auto* effectZone = zone->GetComponent<EffectZone>())
                effectZone->Initialize(laneFilter.Get());
    DestroySelf();
}

void LobbedProjectile::OnDestroy() {
    ProjectileBase::OnDestroy();
    // The arc's completion callback captures this, so the arc must not outlive the shot.
    _arcTween.Kill();
}
